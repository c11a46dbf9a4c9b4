/*
 * Checks the sprite files against the names in the content catalogue, in both directions: each
 * name has to load as a picture, and each file in the Sprite folder has to be named. LoadRgba
 * brings the images into one pixel format, so Pixel can read them without regard to how they were
 * stored. The collection pictures are also compared in pairs, where the plain version has to be
 * grey, keep the outline and still look different from the filled one.
 */
#include "content/Catalog.hpp"
#include "engine/assets/Resources.hpp"

#include <SDL_image.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace spritz::content {
namespace {

struct SurfaceCloser {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceCloser>;

// Built on first use and then shared, so the content folder is set up once for these tests.
const engine::Resources& Content() {
    static const engine::Resources resources(SPRITZ_TEST_CONTENT_DIR);
    return resources;
}

// The sprite as RGBA bytes, whatever format the PNG was stored in.
Surface LoadRgba(std::string_view name) {
    const auto path = Content().PathOf(name);
    if (!path) {
        return nullptr;
    }
    // The loaded surface is only an intermediate step and is freed on return; the caller owns the
    // converted copy.
    Surface loaded(IMG_Load(path->string().c_str()));
    if (!loaded) {
        return nullptr;
    }
    // The format name gives the order within a 32-bit value. On a little-endian machine the bytes
    // in memory are then red, green, blue, alpha, the order Pixel reads them in.
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ABGR8888, 0));
}

struct Rgba {
    Uint8 r, g, b, a;
};
Rgba Pixel(const SDL_Surface* surface, int x, int y) {
    // Rows are reached by the pitch, their length in bytes, which may be larger than four times
    // the width. The coordinates are not checked, so callers stay within w and h.
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
}

// The spread of the channels relative to the brightest one: 200, 180, 160 gives 40 / 200 = 0.2.
// Black returns 0 to avoid dividing by zero.
double Saturation(Rgba p) {
    const int high = std::max({p.r, p.g, p.b});
    const int low = std::min({p.r, p.g, p.b});
    return high == 0 ? 0.0 : static_cast<double>(high - low) / high;
}

// Joins the single sprites, the tool pictures and both versions of the collection pictures.
// Duplicates are kept, because the catalogue test finds them by comparing this list's length with
// a set.
std::vector<std::string_view> EverySpriteName() {
    std::vector<std::string_view> names(kSprites.begin(), kSprites.end());
    names.insert(names.end(), kToolPictures.begin(), kToolPictures.end());
    for (const auto& picture : kGroupPictures) {
        names.insert(names.end(), {picture.plain, picture.filled});
    }
    for (const auto& picture : kDailyPictures) {
        names.insert(names.end(), {picture.plain, picture.filled});
    }
    for (const auto& picture : kHolidayPictures) {
        names.insert(names.end(), {picture.plain, picture.filled});
    }
    return names;
}

TEST(Sprites, EverySpriteTheGameNamesLoadsAsARoundedImageOnTransparency) {
    for (const auto name : EverySpriteName()) {
        const Surface sprite = LoadRgba(name);
        ASSERT_TRUE(sprite) << name << ": " << IMG_GetError();
        EXPECT_GE(sprite->w, 64) << name;
        EXPECT_GE(sprite->h, 48) << name;
        // Rounded shapes leave the corners clear.
        for (const auto& [x, y] :
             {std::pair{0, 0}, {sprite->w - 1, 0}, {0, sprite->h - 1}, {sprite->w - 1, sprite->h - 1}}) {
            EXPECT_EQ(Pixel(sprite.get(), x, y).a, 0) << name << " corner " << x << "," << y;
        }
        long visible = 0;
        for (int y = 0; y < sprite->h; ++y) {
            for (int x = 0; x < sprite->w; ++x) {
                // Faint pixels such as a soft shadow do not count as visible. A sprite of 64 by 48
                // needs more than 3072 / 20 = 153 visible ones.
                visible += Pixel(sprite.get(), x, y).a > 100 ? 1 : 0;
            }
        }
        EXPECT_GT(visible, static_cast<long>(sprite->w) * sprite->h / 20) << name << " is almost empty";
    }
}

TEST(Sprites, PlainCollectionPicturesAreGreyVersionsOfTheFilledOnes) {
    std::vector<CollectionPicture> pictures(kGroupPictures.begin(), kGroupPictures.end());
    pictures.insert(pictures.end(), kDailyPictures.begin(), kDailyPictures.end());
    pictures.insert(pictures.end(), kHolidayPictures.begin(), kHolidayPictures.end());
    for (const auto& picture : pictures) {
        const Surface plain = LoadRgba(picture.plain);
        const Surface filled = LoadRgba(picture.filled);
        ASSERT_TRUE(plain && filled) << picture.filled;
        ASSERT_EQ(plain->w, filled->w) << picture.filled;
        ASSERT_EQ(plain->h, filled->h) << picture.filled;
        long body = 0, colourful = 0, differing = 0, outlineMismatch = 0;
        for (int y = 0; y < plain->h; ++y) {
            for (int x = 0; x < plain->w; ++x) {
                const Rgba p = Pixel(plain.get(), x, y), f = Pixel(filled.get(), x, y);
                // Counted before solid pixels are singled out, so shadows and soft edges belong to
                // the outline too. Alpha may differ by up to 8.
                outlineMismatch += std::abs(p.a - f.a) > 8 ? 1 : 0;
                if (p.a < 250) {
                    continue;
                }
                ++body;
                colourful += Saturation(p) > 0.3 ? 1 : 0;
                // The channel that differs most decides, so a change in a single channel is enough
                // to count.
                differing +=
                    std::max({std::abs(p.r - f.r), std::abs(p.g - f.g), std::abs(p.b - f.b)}) > 24 ? 1 : 0;
            }
        }
        ASSERT_GT(body, 0) << picture.plain;
        // The limits scale with the solid area: for 10000 solid pixels, fewer than 200 may be
        // colourful, more than 2000 have to differ and fewer than 100 may break the outline.
        EXPECT_LT(colourful, body / 50) << picture.plain << " is not grey";
        EXPECT_GT(differing, body / 5) << picture.filled << " looks like its plain version";
        EXPECT_LT(outlineMismatch, body / 100)
            << picture.filled << " has another outline than its plain version";
    }
}

TEST(Sprites, TheCatalogueNamesEverySpriteTheBuildDraws) {
    std::set<std::string> named;
    for (const auto name : EverySpriteName()) {
        named.emplace(name);
    }
    // The set drops repeated names, so the two sizes agree only when no name occurs twice.
    EXPECT_EQ(named.size(), EverySpriteName().size()) << "a sprite is named twice";
    for (const auto& entry : std::filesystem::directory_iterator(Content().Root() / "Sprite")) {
        // Turns a file back into its resource name by dropping the extension: IconKey.png becomes
        // Sprite/IconKey.
        EXPECT_TRUE(named.contains("Sprite/" + entry.path().stem().string()))
            << entry.path().filename() << " is drawn but not in content/Catalog.hpp";
    }
}

TEST(Sprites, AMissingSpriteIsReportedNotLoaded) {
    // No file matches the name, so LoadRgba returns null before it tries to decode anything.
    EXPECT_FALSE(LoadRgba("Sprite/NoSuchSprite"));
}

} // namespace
} // namespace spritz::content

/*
 * Tests the pictures drawn from collection displays and tools, in two stages. Plain coloured boxes
 * first go through the drawing code, and the resulting pixels are measured for framing, shading,
 * shadow and outline. Then the shipped images are read from the content folder and compared with
 * fresh drawings made from the shipped catalogue, which is loaded once and shared by those tests.
 * Comparisons with shipped files allow for small rounding differences, while two drawings in one
 * run must match exactly.
 */
#include "content/Catalog.hpp"
#include "game/level/LevelCatalog.hpp"
#include "tools/levelgen/CollectionPicture.hpp"
#include "tools/levelgen/Pictures.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace levelgen {
namespace {

using engine::Vec3;
using engine::Vec4;
using spritz::LevelImage;

constexpr int kSize = 160;

// Takes half the size along each axis. The bits of a corner's number choose the signs of x, y and
// z in that order: corner 5, binary 101, is at +x, -y, +z. The index list relies on this
// numbering.
engine::Mesh Box(Vec3 half) {
    engine::Mesh mesh;
    for (int corner = 0; corner < 8; ++corner) {
        mesh.positions.push_back(
            {corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y, corner & 4 ? half.z : -half.z});
    }
    // Two triangles per face, by corner bits.
    mesh.indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                    2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    // Works from the triangles, so it has to follow both the positions and the indices.
    mesh.RecalculateNormals();
    return mesh;
}

// The draw keeps a pointer to the mesh, so the mesh must outlive it. The tests pass the fixture's
// box, which lives as long as the test does.
spritz::PreviewDraw Draw(const engine::Mesh& mesh, Vec3 position, Vec4 tint) {
    spritz::PreviewDraw draw;
    draw.mesh = &mesh;
    draw.world = glm::translate(engine::Mat4(1.0f), position);
    draw.material.tint = tint;
    return draw;
}

const Vec4 kRed{0.9f, 0.15f, 0.1f, 1.0f};
const Vec4 kBlue{0.1f, 0.3f, 0.95f, 1.0f};

int Alpha(const LevelImage& image, int x, int y) {
    return image.At(x, y)[3];
}

// The spread of the channels relative to the brightest: 200, 150, 100 gives 100 / 200 = 0.5, and a
// pure grey gives 0. Black is handled apart, as it would divide by zero.
double Saturation(const std::uint8_t* p) {
    const int high = std::max({p[0], p[1], p[2]});
    const int low = std::min({p[0], p[1], p[2]});
    return high == 0 ? 0.0 : static_cast<double>(high - low) / high;
}

// The box of the fully covered pixels: left, right, bottom, top.
std::array<int, 4> Body(const LevelImage& image) {
    // Starts inside out, so that the first covered pixel sets all four sides. If no pixel is
    // covered, right stays at -1, below left, and the callers can tell.
    std::array<int, 4> box{image.width, -1, image.height, -1};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // The threshold keeps the half-transparent shadow and the softened edge pixels out of
            // the box. Row 0 is the lowest row, so the smallest y is the bottom.
            if (Alpha(image, x, y) > 250) {
                box = {std::min(box[0], x), std::max(box[1], x), std::min(box[2], y), std::max(box[3], y)};
            }
        }
    }
    return box;
}

class CollectionPicture : public ::testing::Test {
  protected:
    engine::Mesh box = Box({0.5f, 0.4f, 0.5f});
};

TEST_F(CollectionPicture, TheObjectsFillThePictureOnTransparency) {
    // The box stands away from the origin on purpose: a camera fixed on the origin would fail the
    // centring check below.
    const PicturePair picture = DrawCollectionPicture({Draw(box, {2.0f, 1.0f, 0.0f}, kRed)}, kSize);
    ASSERT_EQ(picture.filled.width, kSize);
    ASSERT_EQ(picture.filled.height, kSize);
    for (const auto& [x, y] : {std::pair{0, 0}, {kSize - 1, 0}, {0, kSize - 1}, {kSize - 1, kSize - 1}}) {
        EXPECT_EQ(Alpha(picture.filled, x, y), 0) << x << "," << y;
    }
    // Framed wherever the object stands: centred across, and as large as the margins allow.
    const auto [left, right, bottom, top] = Body(picture.filled);
    ASSERT_GE(right, left);
    // Compares the left margin with the right one: left 12 and right 147 leave 12 on both sides.
    // Up to 3 pixels of difference pass.
    EXPECT_NEAR(left, kSize - 1 - right, 3);
    // The larger side of the body must span more than 128 of the 160 pixels.
    EXPECT_GT(std::max(right - left, top - bottom), kSize * 8 / 10);
    // Room is left below for the shadow.
    EXPECT_GT(bottom, kSize - 1 - top);
    // In the object's own colour, shaded: not one flat tone.
    long reddish = 0, body = 0;
    int darkest = 255, lightest = 0;
    for (int y = bottom; y <= top; ++y) {
        for (int x = left; x <= right; ++x) {
            const std::uint8_t* p = picture.filled.At(x, y);
            if (p[3] > 250) {
                ++body;
                // Red has to lead both other channels by more than 40, so a grey or washed-out
                // pixel does not count. A tenth of the body may miss this, which leaves room for
                // highlights and dark edges.
                reddish += p[0] > p[1] + 40 && p[0] > p[2] + 40 ? 1 : 0;
                darkest = std::min<int>(darkest, p[0]);
                lightest = std::max<int>(lightest, p[0]);
            }
        }
    }
    EXPECT_GT(reddish, body * 9 / 10);
    EXPECT_GT(lightest - darkest, 30) << "no shading";
}

TEST_F(CollectionPicture, ASoftShadowFallsBelowTheObjects) {
    const PicturePair picture = DrawCollectionPicture({Draw(box, {0.0f, 0.0f, 0.0f}, kRed)}, kSize);
    const auto [left, right, bottom, top] = Body(picture.filled);
    const int middle = (left + right) / 2;
    // Four rows under the lowest solid row, in the middle column, so the sample is clear of the
    // box but still within its shadow.
    const std::uint8_t* below = picture.filled.At(middle, bottom - 4);
    EXPECT_GT(below[3], 10);
    EXPECT_LT(below[3], 100) << "the shadow is soft";
    // The box itself is red, so a pixel with more blue than red cannot be its colour spilling over
    // the edge.
    EXPECT_GT(below[2], below[0]) << "in the UI's blue-black shadow colour";
    EXPECT_LT(Alpha(picture.filled, middle, top + 4), below[3]) << "the shadow falls down";
}

TEST_F(CollectionPicture, ThePlainVersionIsAGreySilhouetteWithTheSameOutline) {
    // Two strongly different tints, so that a plain version which merely dulled one of them would
    // still be caught by the other.
    const PicturePair picture = DrawCollectionPicture(
        {Draw(box, {-1.0f, 0.0f, 0.0f}, kRed), Draw(box, {1.0f, 0.0f, 0.0f}, kBlue)}, kSize);
    ASSERT_EQ(picture.plain.width, picture.filled.width);
    ASSERT_EQ(picture.plain.height, picture.filled.height);
    long body = 0, grey = 0, differing = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const std::uint8_t* plain = picture.plain.At(x, y);
            const std::uint8_t* filled = picture.filled.At(x, y);
            // Alpha must be equal at every pixel, shadow and soft edges included, so that one
            // version can replace the other without its outline moving.
            ASSERT_EQ(plain[3], filled[3]) << x << "," << y;
            if (plain[3] > 250) {
                ++body;
                // A slightly tinted grey such as 100, 110, 120 passes with 20 / 120, about 0.17.
                // The tints themselves are far above the limit: the red one is at about 0.89.
                grey += Saturation(plain) < 0.25 ? 1 : 0;
                differing += std::abs(plain[0] - filled[0]) + std::abs(plain[2] - filled[2]) > 60 ? 1 : 0;
            }
        }
    }
    // Guards the two checks below, which would mean little over a few pixels; at least a tenth of
    // the 25600 must be solid.
    ASSERT_GT(body, kSize * kSize / 10);
    EXPECT_EQ(grey, body);
    EXPECT_GT(differing, body * 9 / 10);
}

TEST_F(CollectionPicture, EveryObjectOfTheDisplayIsInThePicture) {
    const PicturePair picture = DrawCollectionPicture(
        {Draw(box, {-3.0f, 0.0f, 0.0f}, kRed), Draw(box, {3.0f, 0.5f, 1.0f}, kBlue)}, kSize);
    long redOnTheLeft = 0, blueOnTheRight = 0, misplaced = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const std::uint8_t* p = picture.filled.At(x, y);
            // Leaves out the shadow, which is bluish and could otherwise be counted as the blue
            // box on the wrong side.
            if (p[3] < 250) {
                continue;
            }
            // A pixel with neither colour ahead by more than 40 is neither red nor blue and adds
            // to no count.
            const bool red = p[0] > p[2] + 40, blue = p[2] > p[0] + 40;
            // The camera looks along +z, so +x is on the right.
            redOnTheLeft += red && x < kSize / 2 ? 1 : 0;
            blueOnTheRight += blue && x >= kSize / 2 ? 1 : 0;
            misplaced += (red && x >= kSize / 2) || (blue && x < kSize / 2) ? 1 : 0;
        }
    }
    EXPECT_GT(redOnTheLeft, 100);
    EXPECT_GT(blueOnTheRight, 100);
    // Zero is a fair demand because the boxes are far apart: their facing sides are at x = -2.5
    // and 2.5, so neither comes near the middle column.
    EXPECT_EQ(misplaced, 0);
}

TEST_F(CollectionPicture, TheSameObjectsGiveTheSamePicture) {
    const std::vector<spritz::PreviewDraw> draws = {Draw(box, {0.3f, 0.0f, 0.2f}, kBlue)};
    const PicturePair first = DrawCollectionPicture(draws, kSize);
    const PicturePair second = DrawCollectionPicture(draws, kSize);
    // Compared byte for byte, without the tolerance used for shipped files: nothing may carry over
    // from the first drawing to the second.
    EXPECT_EQ(first.filled.pixels, second.filled.pixels);
    EXPECT_EQ(first.plain.pixels, second.plain.pixels);
}

// The shipped pictures, against the displays of the shipped catalogue.
class ShippedPictures : public ::testing::Test {
  protected:
    static std::filesystem::path Content() { return SPRITZ_TEST_CONTENT_DIR; }

    static const spritz::LevelCatalog& Catalog() {
        // Loaded on the first call and kept for the rest of the process. A failed load is reported
        // once, in the test that asked first, and leaves an empty catalogue, so the later size
        // checks fail rather than each test loading it again.
        static const spritz::LevelCatalog catalog = [] {
            engine::AssetErrors errors;
            std::optional<spritz::LevelCatalog> loaded =
                spritz::LoadLevelCatalog(Content() / "levels" / "catalog.json", errors);
            EXPECT_TRUE(loaded) << (errors.empty() ? "" : errors.front().ToString());
            return loaded ? std::move(*loaded) : spritz::LevelCatalog{};
        }();
        return catalog;
    }

    static std::optional<LevelImage> Shipped(std::string_view sprite) {
        const auto file = Content() / (std::string(sprite) + ".png");
        engine::AssetErrors errors;
        return spritz::ReadLevelImage(file, file.string(), "", errors);
    }

    // Pixels whose alpha or colour differs by more than rounding.
    static long Differences(const LevelImage& a, const LevelImage& b) {
        // Walks both images four bytes at a time and counts a pixel once, however many of its
        // channels differ. Values of 100 and 102 count as equal, 100 and 103 do not. The walk ends
        // with the shorter image, so a difference in size does not show in the result.
        long count = 0;
        for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); i += 4) {
            bool differs = false;
            for (std::size_t c = 0; c < 4; ++c) {
                differs = differs || std::abs(a.pixels[i + c] - b.pixels[i + c]) > 2;
            }
            count += differs ? 1 : 0;
        }
        return count;
    }

    // A failed ASSERT returns from this helper only, so the caller still goes on to the next
    // picture. The sprite name is added to each message because one test makes several of these
    // calls.
    static void ExpectDrawnFrom(const std::vector<spritz::DisplayItem>& display,
                                const spritz::content::CollectionPicture& names) {
        const std::optional<PicturePair> drawn = DrawDisplayPicture(Catalog(), display);
        ASSERT_TRUE(drawn) << names.filled;
        const std::optional<LevelImage> filled = Shipped(names.filled);
        const std::optional<LevelImage> plain = Shipped(names.plain);
        ASSERT_TRUE(filled && plain) << names.filled;
        ASSERT_EQ(filled->width, kPictureSize) << names.filled;
        ASSERT_EQ(filled->height, kPictureSize) << names.filled;
        // Less than one pixel in a thousand may differ; a picture 500 pixels square would have to
        // stay under 250.
        EXPECT_LT(Differences(*filled, drawn->filled), kPictureSize * kPictureSize / 1000) << names.filled;
        EXPECT_LT(Differences(*plain, drawn->plain), kPictureSize * kPictureSize / 1000) << names.plain;
    }
};

// Drawing a picture again is slow under the sanitizers, so this checks the
// first and the last of each kind: a picture drawn from another display, or
// names shifted against the catalogue, shows there. (Every picture's pixels
// and outline are checked by the sprite tests.)
TEST_F(ShippedPictures, EachPictureIsTheDisplayOfItsOwnCollectionDrawn) {
    // Names and displays are paired by index, so the lengths must agree before any pair is
    // compared. This also stops the test on an empty catalogue, where size() - 1 would wrap
    // around.
    ASSERT_EQ(Catalog().groups.size(), spritz::content::kGroupPictures.size());
    ASSERT_EQ(Catalog().daily.size(), spritz::content::kDailyPictures.size());
    ASSERT_EQ(Catalog().holiday.size(), spritz::content::kHolidayPictures.size());
    for (const std::size_t i : {std::size_t{0}, Catalog().groups.size() - 1}) {
        ExpectDrawnFrom(Catalog().groups[i].display, spritz::content::kGroupPictures[i]);
    }
    for (const std::size_t i : {std::size_t{0}, Catalog().daily.size() - 1}) {
        ExpectDrawnFrom(Catalog().daily[i].display, spritz::content::kDailyPictures[i]);
    }
    ExpectDrawnFrom(Catalog().holiday.front().display, spritz::content::kHolidayPictures.front());
}

TEST_F(ShippedPictures, AnObjectThatDoesNotLoadIsLeftOutAndAnEmptyDisplayHasNoPicture) {
    // A copy, since the catalogue is shared with the other tests and must not change.
    std::vector<spritz::DisplayItem> display = Catalog().daily.front().display;
    ASSERT_FALSE(display.empty());
    spritz::DisplayItem missing = display.front();
    missing.level = "daily/no_such_level/level.json";
    // With its only object unloadable, the display has nothing to draw, and the result is empty
    // rather than a blank picture.
    EXPECT_FALSE(DrawDisplayPicture(Catalog(), {missing}));
    display.push_back(missing);
    const std::optional<PicturePair> picture = DrawDisplayPicture(Catalog(), display);
    ASSERT_TRUE(picture);
    const std::optional<LevelImage> shipped = Shipped(spritz::content::kDailyPictures.front().filled);
    ASSERT_TRUE(shipped);
    // The shipped picture was drawn without the extra item, so matching it shows that the missing
    // object altered neither the content nor the framing.
    EXPECT_LT(Differences(*shipped, picture->filled), kPictureSize * kPictureSize / 1000);
}

// A shop tile, a prize card and the upgrade show the tool the player gets:
// the nozzle that sprays in play and turns in the shop's preview.
TEST_F(ShippedPictures, EachToolPictureIsItsOwnModelDrawn) {
    using spritz::content::kToolPictures;
    ASSERT_EQ(Catalog().tools.size(), kToolPictures.size());
    for (const std::size_t id : {std::size_t{0}, std::size_t{9}, kToolPictures.size() - 1}) {
        const std::optional<LevelImage> drawn = DrawToolPicture(Catalog(), static_cast<int>(id));
        const std::optional<LevelImage> shipped = Shipped(kToolPictures[id]);
        ASSERT_TRUE(drawn && shipped) << kToolPictures[id];
        ASSERT_EQ(shipped->width, kToolPictureSize) << kToolPictures[id];
        ASSERT_EQ(shipped->height, kToolPictureSize) << kToolPictures[id];
        EXPECT_LT(Differences(*shipped, *drawn), kToolPictureSize * kToolPictureSize / 1000)
            << kToolPictures[id];
    }
    // The size is the first id past the end; it must give no picture.
    EXPECT_FALSE(DrawToolPicture(Catalog(), static_cast<int>(kToolPictures.size())));
}

// Every tool is told apart from every other at a glance: their pictures
// differ over a good part of what either covers.
TEST_F(ShippedPictures, NoTwoToolsLookAlike) {
    using spritz::content::kToolPictures;
    std::vector<LevelImage> pictures;
    for (const std::string_view name : kToolPictures) {
        std::optional<LevelImage> picture = Shipped(name);
        ASSERT_TRUE(picture) << name;
        // The loops below use one index for two images, which is valid only if all have the same
        // number of bytes.
        ASSERT_EQ(picture->pixels.size(), std::size_t{kToolPictureSize * kToolPictureSize * 4}) << name;
        pictures.push_back(std::move(*picture));
    }
    for (std::size_t a = 0; a < pictures.size(); ++a) {
        // Starting after a compares each pair once and no picture with itself: 4 tools make 6
        // pairs.
        for (std::size_t b = a + 1; b < pictures.size(); ++b) {
            long covered = 0, unlike = 0;
            for (std::size_t i = 0; i < pictures[a].pixels.size(); i += 4) {
                const std::uint8_t* p = &pictures[a].pixels[i];
                const std::uint8_t* q = &pictures[b].pixels[i];
                // A pixel is skipped only if both tools are faint there. Where just one of them is
                // solid the outlines differ, and that has to count.
                if (p[3] < 200 && q[3] < 200) {
                    continue;
                }
                ++covered;
                // Adds up the four channel differences: 200, 100, 50 against 180, 60, 10 at equal
                // alpha gives 20 + 40 + 40 = 100, just enough to count as unlike.
                const int apart = std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) +
                                  std::abs(p[3] - q[3]);
                unlike += apart > 90 ? 1 : 0;
            }
            // Over 5000 covered pixels, more than 1000 must be unlike. Two blank pictures fail as
            // well, since 0 is not greater than 0.
            EXPECT_GT(unlike, covered / 5) << kToolPictures[a] << " looks like " << kToolPictures[b];
        }
    }
}

TEST(Pictures, AMissingCatalogueIsAnErrorNamingIt) {
    // Neither path exists, and the message has to name the catalogue, not the sprite folder.
    const std::string failure = WritePictures("/no/such/levels/catalog.json", "/no/such/sprites");
    EXPECT_NE(failure.find("/no/such/levels/catalog.json"), std::string::npos) << failure;
}

} // namespace
} // namespace levelgen

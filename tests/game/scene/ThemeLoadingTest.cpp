#include "content/Catalog.hpp"
#include "engine/assets/Resources.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/scene/Theme.hpp"
#include "tests/engine/sdk/LogCapture.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace spritz {
namespace {

std::shared_ptr<const engine::Resources> ShippedResources() {
    return std::make_shared<const engine::Resources>(SPRITZ_TEST_CONTENT_DIR);
}

// A theme that reads every sprite on the spot, as the game once did.
std::unique_ptr<Theme> EagerTheme() {
    setenv("SPRITZ_EAGER_ASSETS", "1", 1);
    auto theme = std::make_unique<Theme>(ShippedResources(), "EN");
    unsetenv("SPRITZ_EAGER_ASSETS");
    return theme;
}

void ExpectSameSprite(const std::shared_ptr<const engine::Sprite>& decoded,
                      const std::shared_ptr<const engine::Sprite>& eager) {
    ASSERT_EQ(decoded == nullptr, eager == nullptr);
    if (eager == nullptr) {
        return;
    }
    EXPECT_EQ(decoded->name, eager->name);
    EXPECT_EQ(decoded->pixels.x, eager->pixels.x);
    EXPECT_EQ(decoded->pixels.y, eager->pixels.y);
    EXPECT_EQ(decoded->pixels.width, eager->pixels.width);
    EXPECT_EQ(decoded->pixels.height, eager->pixels.height);
    EXPECT_EQ(decoded->border, eager->border);
    ASSERT_NE(decoded->texture, nullptr);
    ASSERT_NE(eager->texture, nullptr);
    EXPECT_EQ(decoded->texture->name(), eager->texture->name());
    EXPECT_TRUE(decoded->texture->GetPixels32() == eager->texture->GetPixels32());
}

// Sprites decoded on worker threads, handed out before their pixels came,
// end up as the ones read on the spot: pixels, size, borders and the cut of
// the collection pictures.
TEST(ThemeLoading, SpritesDecodedAheadMatchTheOnesReadOnTheSpot) {
    const auto eager = EagerTheme();
    Theme decoding(ShippedResources(), "EN");
    std::vector<std::pair<std::shared_ptr<const engine::Sprite>, std::shared_ptr<const engine::Sprite>>>
        pairs;
    for (const char* name : {"Sprite/Coin", "Sprite/IconKey"}) {
        pairs.emplace_back(decoding.Sprite(name), eager->Sprite(name));
    }
    pairs.emplace_back(decoding.PanelSprite(), eager->PanelSprite());
    pairs.emplace_back(decoding.ButtonSprite(ButtonColour::Green), eager->ButtonSprite(ButtonColour::Green));
    for (const content::CollectionPicture& picture : content::kGroupPictures) {
        const auto [plain, filled] = decoding.PictureSprites(picture.plain, picture.filled);
        const auto [eagerPlain, eagerFilled] = eager->PictureSprites(picture.plain, picture.filled);
        pairs.emplace_back(plain, eagerPlain);
        pairs.emplace_back(filled, eagerFilled);
    }
    decoding.FinishLoading();
    for (const auto& [decoded, read] : pairs) {
        SCOPED_TRACE(read != nullptr ? read->name : "missing");
        ExpectSameSprite(decoded, read);
    }
    // A collection picture is cut to what it draws, not left whole.
    const auto [plain, filled] =
        decoding.PictureSprites(content::kGroupPictures[0].plain, content::kGroupPictures[0].filled);
    ASSERT_NE(filled, nullptr);
    EXPECT_LT(filled->pixels.width * filled->pixels.height,
              static_cast<float>(filled->texture->width() * filled->texture->height()));
}

// A builder that packs sprites into one texture reads their pixels while the
// others are still decoding: the read waits for that sprite's own file.
TEST(ThemeLoading, ASpriteReadBeforeLoadingFinishesHasItsPixelsAtOnce) {
    const auto eager = EagerTheme();
    Theme decoding(ShippedResources(), "EN");
    decoding.Sprite("Sprite/Coin");
    const auto lid = decoding.Sprite("Sprite/GiftLid");
    ExpectSameSprite(lid, eager->Sprite("Sprite/GiftLid"));
}

// A picture whose plain drawing was asked for on its own first is measured
// here instead of by a worker, and cut the same.
TEST(ThemeLoading, APictureAskedForAsAPlainSpriteFirstIsCutTheSame) {
    const auto eager = EagerTheme();
    Theme decoding(ShippedResources(), "EN");
    const content::CollectionPicture& picture = content::kGroupPictures[0];
    decoding.Sprite(picture.plain);
    const auto [plain, filled] = decoding.PictureSprites(picture.plain, picture.filled);
    decoding.FinishLoading();
    const auto [eagerPlain, eagerFilled] = eager->PictureSprites(picture.plain, picture.filled);
    ExpectSameSprite(plain, eagerPlain);
    ExpectSameSprite(filled, eagerFilled);
}

// Sprites nothing draws take their pixels in after the first frame, a
// frame's share at a time, so memory settles early; drawn or not, none is
// left waiting.
TEST(ThemeLoading, AfterLoadingUndrawnSpritesTakeTheirPixelsInOverTheNextFrames) {
    engine::Runtime runtime;
    std::vector<std::shared_ptr<const engine::Sprite>> sprites;
    {
        const Theme theme(ShippedResources(), "EN");
        sprites = {theme.PanelSprite(), theme.Sprite("Sprite/Coin"), theme.Sprite("Sprite/IconKey"),
                   theme.ButtonSprite(ButtonColour::Green), theme.Sprite("Sprite/Ribbon")};
        for (const auto& sprite : sprites) {
            ASSERT_NE(sprite, nullptr);
            EXPECT_TRUE(sprite->texture->pixelsPending());
        }
        theme.FinishLoading();
    }
    const auto pending = [&sprites] {
        return std::count_if(sprites.begin(), sprites.end(),
                             [](const auto& sprite) { return sprite->texture->pixelsPending(); });
    };
    EXPECT_EQ(pending(), static_cast<long>(sprites.size())) << "nothing is taken in before the next frame";
    int frames = 0;
    long afterFirstTakeIn = -1;
    while (pending() > 0 && frames < 2000) {
        runtime.Step(1.0f / 60.0f);
        if (afterFirstTakeIn < 0 && pending() < static_cast<long>(sprites.size())) {
            afterFirstTakeIn = pending();
            // The card (decoded first) is more than a frame's share: it comes in alone.
            EXPECT_FALSE(sprites[0]->texture->pixelsPending());
        }
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(pending(), 0);
    EXPECT_EQ(afterFirstTakeIn, static_cast<long>(sprites.size()) - 1);
    const auto eager = EagerTheme();
    ExpectSameSprite(sprites[0], eager->PanelSprite());
}

TEST(ThemeLoading, AMissingSpriteIsLoggedAndLeftOutAsBefore) {
    test_support::LogCapture log;
    Theme decoding(ShippedResources(), "EN");
    EXPECT_EQ(decoding.Sprite("Sprite/NoSuchSprite"), nullptr);
    decoding.FinishLoading();
    EXPECT_TRUE(log.Contains("Sprite/NoSuchSprite"));
}

} // namespace
} // namespace spritz

/*
 * Checks the geometry of the game's popups without drawing a frame: how sprites are trimmed, how
 * large a ribbon title may be, and where the parts of each card lie. The layout fixtures size a
 * canvas to 1080 by 1920, switch it off and let the game's own builders fill it, so a change in a
 * builder shows up here directly. The tests then walk the object tree and compare screen
 * rectangles; some rules are about parentage, which decides what fades together, and others about
 * position.
 */
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"
#include "game/scene/MetaPopupsBuilder.hpp"
#include "game/scene/PanelBuilders.hpp"
#include "game/scene/ResultPopupBuilder.hpp"
#include "game/scene/Theme.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/PopupResult.hpp"
#include "game/ui/UIPopup.hpp"
#include "tests/support/UiRects.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace spritz {
namespace {

using SpriteRef = std::shared_ptr<const engine::Sprite>;

// A sprite over a transparent texture with one visible block.
SpriteRef SpriteWithBlock(int width, int height, engine::UiRect block, engine::UiRect area = {}) {
    // The block's far edges are exclusive: {4, 10, 20, 8} fills x 4 to 23 and y 10 to 17. A block
    // of zero size paints nothing and leaves the texture wholly transparent.
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    for (int y = static_cast<int>(block.y); y < static_cast<int>(block.max().y); ++y) {
        for (int x = static_cast<int>(block.x); x < static_cast<int>(block.max().x); ++x) {
            texture->SetPixel32(x, y, engine::Color32{200, 40, 40, 255});
        }
    }
    auto sprite = engine::Sprite::FromTexture(std::move(texture));
    // An area without width, the default, leaves the sprite covering its whole texture. Otherwise
    // the sprite is narrowed to that part, as an entry of an atlas would be.
    if (area.width > 0.0f) {
        sprite->pixels = area;
    }
    return sprite;
}

// Sprites handed over in one call, with the area expected for each at the same index. Both are in
// pixels of the texture, also for an atlas entry: one that starts at x 32 with its block at x 40
// expects 40, not 8.
struct TrimCase {
    const char* name;
    std::vector<SpriteRef> sprites;
    std::vector<engine::UiRect> expected; // pixels after trimming; {} for a null entry
};

class TrimmedTogetherTest : public ::testing::TestWithParam<TrimCase> {};

// The sprites of one call get the union of their visible blocks, so drawings that replace one
// another keep their place and scale. Blocks from (8, 8) to (12, 12) and from (2, 6) to (22, 10)
// join into (2, 6) to (22, 12), which is {2, 6, 20, 6} for both.
TEST_P(TrimmedTogetherTest, CutsEverySpriteToTheAreaAnyOfThemDraws) {
    const TrimCase& c = GetParam();
    const std::vector<SpriteRef> trimmed = TrimmedTogether(c.sprites);
    // Stops the test on a mismatch, because the loop uses one index for the input, the result and
    // the expectation. A null entry therefore has to keep its slot instead of being dropped.
    ASSERT_EQ(trimmed.size(), c.expected.size());
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        if (c.sprites[i] == nullptr) {
            EXPECT_EQ(trimmed[i], nullptr) << i;
            continue;
        }
        ASSERT_NE(trimmed[i], nullptr) << i;
        EXPECT_EQ(trimmed[i]->pixels, c.expected[i]) << i;
        EXPECT_EQ(trimmed[i]->texture, c.sprites[i]->texture) << "the texture is shared, not copied";
    }
}

// The prefix is left empty, and the function at the end takes each test's name from its case.
// GoogleTest wants these names unique and made of letters, digits or underscores, so a new case
// needs such a name.
INSTANTIATE_TEST_SUITE_P(
    , TrimmedTogetherTest,
    ::testing::Values(
        TrimCase{"MarginAllAround", {SpriteWithBlock(32, 32, {4, 10, 20, 8})}, {{4, 10, 20, 8}}},
        // A plain drawing smaller than its filled one: both take the larger area.
        TrimCase{"TwoDrawingsShareOneArea",
                 {SpriteWithBlock(32, 32, {8, 8, 4, 4}), SpriteWithBlock(32, 32, {2, 6, 20, 4})},
                 {{2, 6, 20, 6}, {2, 6, 20, 6}}},
        TrimCase{"NothingVisibleStaysWhole", {SpriteWithBlock(16, 16, {0, 0, 0, 0})}, {{0, 0, 16, 16}}},
        TrimCase{"NullStaysNull", {nullptr, SpriteWithBlock(16, 16, {1, 1, 2, 2})}, {{}, {1, 1, 2, 2}}},
        // An atlas entry: the block outside the entry is not its own.
        TrimCase{"AtlasEntryMeasuredFromItsCorner",
                 {SpriteWithBlock(64, 32, {40, 4, 8, 8}, {32, 0, 32, 32})},
                 {{40, 4, 8, 8}}}),
    [](const auto& test) { return std::string{test.param.name}; });

// A title with the range its size must fall in. Equal bounds pin the size: short titles stay at
// exactly 72, while "Spray Upgrade" may land anywhere from 52 to 56.
struct TitleCase {
    const char* text;
    int atMost;  // the size it may take
    int atLeast; // the size it keeps
};

class RibbonTitleTest : public ::testing::TestWithParam<TitleCase> {};

// The upper bound keeps a long title on its line; the lower one catches a size that shrinks more
// than it needs to.
TEST_P(RibbonTitleTest, LongTitlesShrinkToStayOnOneLine) {
    const int size = RibbonTitleSize(GetParam().text);
    EXPECT_LE(size, GetParam().atMost);
    EXPECT_GE(size, GetParam().atLeast);
}

// The last case ends in a byte that in UTF-8 announces two more, yet the string stops there, so
// code that trusts the announced length would run past the terminator.
INSTANTIATE_TEST_SUITE_P(
    , RibbonTitleTest,
    ::testing::Values(TitleCase{"Shop", 72, 72}, TitleCase{"Settings", 72, 72},
                      TitleCase{"Spray Upgrade", 56, 52}, TitleCase{"Collection Unlocked!", 46, 44},
                      // Eight full-width glyphs take as much room as twelve Latin ones,
                      // and keep clear of the band's ends.
                      TitleCase{"\xE3\x82\xB3\xE3\x83\xAC\xE3\x82\xAF\xE3\x82\xB7\xE3\x83"
                                "\xA7\xE3\x83\xB3\xE8\xA7\xA3\xE7\xA6\x81",
                                58, 56},
                      TitleCase{"\xE3\x82\xB3\xE3\x83\xAC\xE3\x82\xAF\xE3\x82\xB7\xE3\x83"
                                "\xA7\xE3\x83\xB3\xE3\x81\x8C\xE8\xA7\xA3\xE7\xA6\x81"
                                "\xE3\x81\x95\xE3\x82\x8C\xE3\x81\x9F\xEF\xBC\x81",
                                48, 44},
                      // A broken byte sequence is measured, not read past its end.
                      TitleCase{"Key\xE3", 72, 72}));

// The result popup as the game builds it, without content.
class ResultLayoutTest : public ::testing::Test {
  protected:
    // The canvas gets its size first, since the rectangles read later depend on it, and is
    // switched off before anything is added. It stays off throughout, which is why the searches
    // below pass true to reach inactive objects.
    void SetUp() override {
        engine::RectOf(canvas).SetSizeDelta({1080.0f, 1920.0f});
        canvas.SetActive(false);
        playScene = &canvas.AddComponent<PlayScene>();
        BuildResultPopup(canvas, theme, *playScene);
        result = playScene->m_PopupResult;
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
        // use result and panel without checking them again.
        ASSERT_NE(result, nullptr);
        panel = &engine::RectOf(*result->m_Normal);
    }
    // Asks about parentage, not position: a part can hang under the card's transform and still lie
    // outside its rectangle, as the row of buttons does.
    bool OnCard(const engine::GameObject* object) const {
        return object != nullptr && object->transform().IsChildOf(panel->transform());
    }

    // The runtime is declared first because canvas is a reference into its scene: members are
    // initialised in this order and destroyed in reverse.
    engine::Runtime runtime;
    engine::GameObject& canvas = runtime.scene().CreateObject("Canvas");
    Theme theme{nullptr, "EN"};
    PlayScene* playScene = nullptr;
    PopupResult* result = nullptr;
    engine::RectTransform* panel = nullptr;
};

TEST_F(ResultLayoutTest, TheCardStaysOpaqueWhileWhatIsOnItFadesIn) {
    ASSERT_NE(result->m_GroupNormal, nullptr);
    // The fading group must be an object below the card and not the card itself, or its alpha
    // would take the card's own image along.
    EXPECT_NE(&result->m_GroupNormal->gameObject(), result->m_Normal);
    EXPECT_NE(result->m_Normal->GetComponent<engine::Image>(), nullptr) << "the card is the normal panel";
    EXPECT_TRUE(result->m_GroupNormal->transform().IsChildOf(panel->transform()));
    for (const engine::GameObject* content :
         {result->m_Key, result->m_ButtonSetting, &result->m_TextLevel->gameObject()}) {
        EXPECT_TRUE(content->transform().IsChildOf(result->m_GroupNormal->transform())) << content->name();
    }
}

// Nothing of the result lies over the HUD's top rows: the keys and the next
// button on the card, the shop, settings and collections in a row under it.
TEST_F(ResultLayoutTest, KeysSitOnTheCardAndItsButtonsInARowUnderIt) {
    const engine::UiRect card = panel->ScreenRect();
    const auto area = [](engine::GameObject* part) { return engine::RectOf(*part).ScreenRect(); };
    std::vector<engine::GameObject*> onCard = {result->m_Key};
    onCard.insert(onCard.end(), result->m_Keys.begin(), result->m_Keys.end());
    for (engine::Button* button : result->m_Normal->GetComponentsInChildren<engine::Button>(true)) {
        if (button->gameObject().CompareTag("Primary")) {
            onCard.push_back(&button->gameObject());
        }
    }
    // One key row, three keys and one button tagged Primary make five. Without this count a lost
    // tag or an empty key list would only shorten the loop below, and the test would still pass.
    ASSERT_EQ(onCard.size(), 5u) << "the key row, three keys and the next button";
    for (engine::GameObject* part : onCard) {
        // With upright rectangles, having both the lowest and the highest corner inside means the
        // whole part is inside.
        EXPECT_TRUE(card.Contains(area(part).min()) && card.Contains(area(part).max())) << part->name();
    }
    std::vector<engine::GameObject*> row = result->m_Buttons;
    row.push_back(result->m_ButtonSetting);
    for (std::size_t i = 0; i < row.size(); ++i) {
        ASSERT_TRUE(OnCard(row[i])) << row[i]->name() << " fades with the card";
        // Screen y grows upwards, so a part lies under the card when its top edge is below the
        // card's bottom edge.
        EXPECT_LT(area(row[i]).max().y, card.min().y) << row[i]->name();
        // Starting at i + 1 compares each pair once and never a button with itself. The comparison
        // is strict, so two buttons whose edges just touch count as not apart.
        for (std::size_t j = i + 1; j < row.size(); ++j) {
            const bool apart =
                area(row[i]).max().x < area(row[j]).min().x || area(row[j]).max().x < area(row[i]).min().x;
            EXPECT_TRUE(apart) << row[i]->name() << " / " << row[j]->name();
        }
    }
}

using test_support::Inside;
using test_support::Overlap;

// Every card the player meets between levels, built as the game builds them
// (without content, so each sprite takes its fallback size).
class CardLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::RectOf(canvas).SetSizeDelta({1080.0f, 1920.0f});
        canvas.SetActive(false);
        auto& playScene = canvas.AddComponent<PlayScene>();
        BuildMetaPopups(canvas, theme, playScene, nullptr);
        BuildSettingsPanel(canvas, theme);
        BuildPausePanel(canvas, theme);
        BuildRatePrompt(canvas, theme);
    }
    // What is drawn on a card besides its buttons: pictures, keys, texts.
    static std::vector<engine::GameObject*> Drawn(engine::GameObject& panel) {
        // Collects the graphics that have to keep clear of the buttons. Left out are the panel's
        // own background, which lies behind every button, objects named "Shine", and whatever
        // belongs to a button or a ribbon. The names are matched literally, so renaming such an
        // object in a builder brings it into the checks.
        std::vector<engine::GameObject*> drawn;
        for (engine::Graphic* graphic : panel.GetComponentsInChildren<engine::Graphic>(true)) {
            engine::GameObject& object = graphic->gameObject();
            const bool decoration = &object == &panel || object.name() == "Shine";
            bool onButtonOrRibbon = false;
            // Climbs from the object itself up to the panel, which is not looked at, so an icon
            // nested several levels inside a button is still recognised as part of it.
            for (engine::Transform* at = &object.transform(); at != nullptr && at != &panel.transform();
                 at = at->parent()) {
                onButtonOrRibbon = onButtonOrRibbon ||
                                   at->gameObject().GetComponent<engine::Button>() != nullptr ||
                                   at->gameObject().name() == "Ribbon";
            }
            if (!decoration && !onButtonOrRibbon) {
                drawn.push_back(&object);
            }
        }
        return drawn;
    }

    engine::Runtime runtime;
    engine::GameObject& canvas = runtime.scene().CreateObject("Canvas");
    Theme theme{nullptr, "EN"};
};

TEST_F(CardLayoutTest, NothingOnACardCoversItsButtonsOrLeavesTheCard) {
    int cards = 0;
    for (UIPopup* popup : canvas.GetComponentsInChildren<UIPopup>(true)) {
        // A popup without a child called "Panel" has no card to measure and is passed over without
        // being counted.
        engine::GameObject* panel = popup->gameObject().transform().Find("Panel") != nullptr
                                        ? &popup->gameObject().transform().Find("Panel")->gameObject()
                                        : nullptr;
        if (panel == nullptr) {
            continue;
        }
        ++cards;
        const std::string name = popup->gameObject().name();
        const engine::UiRect card = engine::RectOf(*panel).ScreenRect();
        const auto buttons = panel->GetComponentsInChildren<engine::Button>(true);
        for (engine::GameObject* drawn : Drawn(*panel)) {
            const engine::UiRect area = engine::RectOf(*drawn).ScreenRect();
            EXPECT_TRUE(Inside(area, card)) << name << "/" << drawn->name();
            // A row groups its background with its own control.
            const engine::Transform* group = drawn->transform().parent();
            // A graphic placed directly on the panel is held against every button. One inside a
            // group is excused only from buttons under that same parent: a row's background may
            // lie behind its own switch, but not behind the button of another row.
            for (engine::Button* button : buttons) {
                const bool sameRow = group != &panel->transform() && button->transform().IsChildOf(*group);
                if (!sameRow) {
                    EXPECT_FALSE(Overlap(area, engine::RectOf(button->gameObject()).ScreenRect()))
                        << name << "/" << drawn->name() << " under " << button->gameObject().name();
                }
            }
        }
    }
    // Guards the skip above: a card whose panel is renamed or no longer built would otherwise go
    // unchecked without a failure. Adding a popup with a panel means raising this number.
    EXPECT_EQ(cards, 11)
        << "chest, gift, upgrade, shop, collections, preview, daily, holiday, settings, pause, "
           "rate: one is missing its card or a new one joined";
}

} // namespace
} // namespace spritz

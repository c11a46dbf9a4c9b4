#include "content/Catalog.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiRenderer.hpp"
#include "game/core/KeyString.hpp"
#include "game/gameplay/NozzleView.hpp"
#include "game/meta/InventoryPreview.hpp"
#include "game/meta/PopupInventory.hpp"
#include "game/meta/PopupInventoryPreview.hpp"
#include "game/meta/PopupShop.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/PopupResult.hpp"
#include "game/ui/UIPopup.hpp"
#include "tests/game/scene/DrawnScreen.hpp"
#include "tests/game/scene/ObjectOnScreen.hpp"
#include "tests/game/scene/PlaySceneHarness.hpp"
#include "tests/game/scene/ScreenSheet.hpp"
#include "tests/game/scene/TextContrast.hpp"
#include "tests/support/UiRects.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace spritz {
namespace {

struct Shape {
    const char* name;
    int width;
    int height;
    int slot; // its place on a sheet of the shapes
};

// What is drawn visibly, in drawing order.
std::vector<engine::Graphic*> Drawn(const engine::Canvas& canvas) {
    std::vector<engine::Graphic*> drawn = canvas.GraphicsInDrawOrder();
    std::erase_if(drawn, [](const engine::Graphic* graphic) { return graphic->DrawColor().a < 0.02f; });
    return drawn;
}

using test_support::Inside;
using test_support::Overlap;

bool Below(const engine::Transform& object, const engine::Transform& root) {
    return &object == &root || object.IsChildOf(root);
}

// Text is read at 3:1 against what is behind it, or better.
constexpr float kLeastContrast = 3.0f;

// SPRITZ_SCREEN_SHOTS=DIR keeps a picture of every screen the walk draws, for a look.
std::filesystem::path ShotsFolder() {
    const char* folder = std::getenv("SPRITZ_SCREEN_SHOTS");
    return folder != nullptr ? std::filesystem::path{folder} : std::filesystem::path{};
}

// The play scene built headless at each screen size, every popup opened on
// it in turn, as a player would meet it.
class ScreenShapes : public PlaySceneTest, public ::testing::WithParamInterface<Shape> {
  protected:
    void SetUp() override { BuildAt(GetParam().width, GetParam().height); }
    void BuildAt(int width, int height) {
        engine::Screen::SetSize(width, height);
        Build();
        Seconds(0.5f);
        canvas = PlayScene::Instance()->gameObject().GetComponent<engine::Canvas>();
        hud = &PlayScene::Instance()->GetPopup(PopupName::PopupIngame)->gameObject();
    }
    void TearDown() override {
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }

    engine::UiRect ScreenRect() const {
        return {0.0f, 0.0f, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    }

    // The lowest edge of the HUD's top rows (level, progress, buttons, keys).
    float HudBottom() const {
        float bottom = static_cast<float>(GetParam().height);
        for (const char* part :
             {"ButtonPause", "ButtonSetting", "LevelBadge", "ProgressBar", "ProgressBadge", "Keys"}) {
            const engine::Transform* found = hud->transform().Find(part);
            EXPECT_NE(found, nullptr) << part;
            if (found != nullptr) {
                bottom = std::min(bottom, engine::RectOf(found->gameObject()).ScreenRect().y);
            }
        }
        return bottom;
    }

    // The labels of `top` as drawn (rasterised at the screen's scale) lie
    // within their rectangles and within the button or pill they sit on.
    void ExpectLabelsFit(const std::string& what, const engine::GameObject& top) {
        engine::UiRenderer ui;
        ui.BuildBatches(runtime->scene());
        const float scale = canvas->scaleFactor();
        for (engine::Graphic* graphic : Drawn(*canvas)) {
            auto* label = dynamic_cast<engine::Text*>(graphic);
            if (label == nullptr || label->text().empty() || !Below(label->transform(), top.transform())) {
                continue;
            }
            const engine::Vec2 size = label->renderedSize() * scale;
            const engine::UiRect own = label->rectTransform().ScreenRect();
            // A line's height holds the font's leading above and below the glyphs: a fifth of it may stick
            // out.
            const float leading = 0.2f * static_cast<float>(label->fontSize()) * scale;
            std::vector<std::pair<const char*, engine::UiRect>> frames = {{"its rectangle", own}};
            const engine::Transform* parent = label->transform().parent();
            if (parent != nullptr && parent->gameObject().GetComponent<engine::Image>() != nullptr &&
                parent->gameObject().GetComponent<engine::Image>()->sprite() != nullptr) {
                frames.emplace_back("what it sits on", engine::RectOf(parent->gameObject()).ScreenRect());
            }
            for (const auto& [name, frame] : frames) {
                EXPECT_LE(size.x, frame.width + 1.0f)
                    << what << ": " << label->gameObject().name() << " \"" << label->text() << "\" is "
                    << size.x << " px wide in " << name << " of " << frame.width;
                EXPECT_LE(size.y, frame.height + 2.0f * leading)
                    << what << ": " << label->gameObject().name() << " \"" << label->text() << "\" is "
                    << size.y << " px tall in " << name << " of " << frame.height;
            }
        }
    }

    // With SPRITZ_SCREEN_SHOTS set, the screen as drawn goes on its sheet of shapes.
    void KeepShot(const std::string& what) {
        DrawnScreen* drawn = DrawnScreen::Get();
        const std::filesystem::path shots = ShotsFolder();
        if (drawn == nullptr || shots.empty()) {
            return;
        }
        const std::string language = context.language.empty() ? "EN" : context.language;
        ScreenSheets::Instance().Add(shots / (what + "_" + language + ".png"), GetParam().slot,
                                     drawn->Draw(runtime->scene()), GetParam().width, GetParam().height);
    }

    // Every label of the top screen drawn as a player sees it reads against
    // what is drawn behind it (measured from the pixels: GL through SDL's
    // offscreen driver; without GL this part is left out).
    void ExpectTextsRead(const std::string& what, const engine::GameObject& top) {
        DrawnScreen* drawn = DrawnScreen::Get();
        if (drawn == nullptr) {
            return;
        }
        KeepShot(what);
        std::vector<engine::Text*> labels;
        for (engine::Graphic* graphic : Drawn(*canvas)) {
            auto* label = dynamic_cast<engine::Text*>(graphic);
            if (label != nullptr && !label->text().empty() && label->DrawColor().a > 0.9f &&
                Below(label->transform(), top.transform())) {
                labels.push_back(label);
            }
        }
        for (const TextContrast& read : MeasureTextContrast(*drawn, runtime->scene(), labels)) {
            EXPECT_GE(read.ratio, kLeastContrast)
                << what << ": " << read.label->gameObject().name() << " \"" << read.label->text()
                << "\" reads at " << read.ratio << ":1 (" << read.solidPixels << " glyph pixels)";
        }
    }

    // Everything drawn is on screen, nothing is drawn over a button of the
    // top screen (`top`) that is not part of it, and nothing of a popup
    // (save what covers the whole screen, the dim behind a card) lies over
    // the HUD's buttons.
    void ExpectFits(const std::string& what, const engine::GameObject& top) {
        canvas->Refresh();
        const engine::UiRect screen = ScreenRect();
        const std::vector<engine::Graphic*> drawn = Drawn(*canvas);
        std::vector<engine::Button*> hudButtons;
        for (engine::Button* button : hud->GetComponentsInChildren<engine::Button>()) {
            hudButtons.push_back(button);
        }
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const engine::GameObject& object = drawn[i]->gameObject();
            const engine::UiRect area = drawn[i]->rectTransform().ScreenRect();
            EXPECT_TRUE(Inside(area, screen, 1.0f))
                << what << ": " << object.name() << " leaves the screen at (" << area.x << ", " << area.y
                << ") size " << area.width << " x " << area.height;
            const bool wholeScreen = area.width >= screen.width - 1.0f && area.height >= screen.height - 1.0f;
            if (!wholeScreen && !Below(object.transform(), hud->transform())) {
                for (engine::Button* button : hudButtons) {
                    EXPECT_FALSE(Overlap(area, engine::RectOf(button->gameObject()).ScreenRect()))
                        << what << ": " << object.name() << " over the HUD's " << button->gameObject().name();
                }
            }
            // A backdrop that closes a screen catches a tap anywhere around its card.
            const auto* button = object.GetComponent<engine::Button>();
            if (button == nullptr || !button->isActiveAndEnabled() || wholeScreen ||
                !Below(object.transform(), top.transform())) {
                continue;
            }
            for (std::size_t j = i + 1; j < drawn.size(); ++j) {
                const engine::GameObject& above = drawn[j]->gameObject();
                if (!Below(above.transform(), object.transform()) &&
                    Overlap(area, drawn[j]->rectTransform().ScreenRect())) {
                    ADD_FAILURE() << what << ": " << above.name() << " is drawn over the button "
                                  << object.name();
                }
            }
        }
        // The HUD's hint talks to a player looking at the game, not through a popup's dim.
        if (&top != hud) {
            for (const engine::Graphic* drawnGraphic : drawn) {
                EXPECT_FALSE(Below(drawnGraphic->transform(), *hud->transform().Find("Tutorial")))
                    << what << ": the HUD's " << drawnGraphic->gameObject().name() << " shows behind it";
            }
        }
        ExpectCardFillsTheHeight(what, top);
        ExpectTextsRead(what, top);
    }

    // On a wide screen a full screen's card (half the 1920 units of the
    // layout or more: a small question card may stay small) is sized by the
    // screen's height, not lost in the middle of it.
    void ExpectCardFillsTheHeight(const std::string& what, const engine::GameObject& top) const {
        const engine::Transform* panel = top.transform().Find("Panel");
        if (GetParam().width <= GetParam().height || panel == nullptr ||
            !panel->gameObject().activeInHierarchy()) {
            return;
        }
        const auto* card = panel->gameObject().GetComponent<engine::Graphic>();
        if (card == nullptr || card->DrawColor().a < 0.02f) {
            return; // a frame without a card of its own (the collection preview's display)
        }
        if (engine::RectOf(panel->gameObject()).rect().height < 960.0f) {
            return;
        }
        EXPECT_GE(engine::RectOf(panel->gameObject()).ScreenRect().height,
                  0.5f * static_cast<float>(GetParam().height))
            << what << ": the card takes less than half the screen's height";
    }

    using Check = std::function<void(const std::string& what, const engine::GameObject& top)>;

    // After the collection's fill: the normal card with its row under it,
    // then the reward of a finished daily collection.
    void WalkResultLayouts(PopupResult& result, const Check& check) {
        Seconds(2.5f);
        result.OnCloseBlack();
        Seconds(1.5f);
        ASSERT_TRUE(result.m_Normal->activeInHierarchy());
        check("PopupResult-normal", result.gameObject());
        for (engine::GameObject* shown : {result.m_Purple, result.m_DailyCompleted, result.m_Diamond}) {
            shown->SetActive(true);
        }
        for (engine::GameObject* hidden : {result.m_Normal, result.m_Black, result.m_NewCollection}) {
            hidden->SetActive(false);
        }
        Frames(1);
        check("PopupResult-daily", result.gameObject());
    }

    // Every popup but the HUD opened in turn, at rest, `check`ed; the result in each of its layouts.
    void WalkEveryPopup(const Check& check) {
        int walked = 0;
        for (UIPopup* popup : std::vector<UIPopup*>(PlayScene::Instance()->m_ListUIPopup)) {
            if (popup->m_PopUpName == PopupName::PopupIngame) {
                continue;
            }
            PlayScene::Instance()->ShowPopup(popup->m_PopUpName, false);
            Seconds(1.0f); // at rest, what it shows on opening flown in
            check(popup->gameObject().name(), popup->gameObject());
            if (popup->m_PopUpName == PopupName::PopupResult) {
                WalkResultLayouts(*PlayScene::Instance()->m_PopupResult, check);
            }
            CloseAllButTheHud();
            ++walked;
        }
        EXPECT_GE(walked, 17) << "every popup but the HUD";
    }

    void ExpectHudAndObjectFit() {
        ExpectFits("HUD", *hud);
        const ScreenArea object = ObjectOnScreen(*game().m_CurrentLevelObject);
        EXPECT_LE(object.centre.y + object.half.y, HudBottom()) << "the object's top is under the HUD";
        EXPECT_GE(object.centre.y - object.half.y, 0.0f) << "the object's foot is below the screen";
        // Across, the box around the turning object is wider than the object
        // itself (at 540 x 960 it overhangs the screen by a tenth): centred, and
        // never much wider than that.
        const float width = static_cast<float>(GetParam().width);
        EXPECT_NEAR(object.centre.x, width * 0.5f, width * 0.05f);
        EXPECT_LE(2.0f * object.half.x, 1.25f * width);
        // Nor is it lost in the free area.
        EXPECT_GT(2.0f * object.half.y, 0.25f * HudBottom());
    }

    void CloseAllButTheHud() {
        for (int round = 0; round < 4 && PlayScene::Instance()->m_ListPopupOpening.size() > 1; ++round) {
            const std::vector<UIPopup*> open = PlayScene::Instance()->m_ListPopupOpening;
            for (auto it = open.rbegin(); it != open.rend(); ++it) {
                if ((*it)->m_PopUpName != PopupName::PopupIngame) {
                    PlayScene::Instance()->HidePopup((*it)->m_PopUpName);
                }
            }
            Seconds(0.5f);
        }
        std::string open;
        for (const UIPopup* popup : PlayScene::Instance()->m_ListPopupOpening) {
            open += popup->gameObject().name() + " ";
        }
        EXPECT_EQ(PlayScene::Instance()->m_ListPopupOpening.size(), 1u) << open;
    }

    engine::Canvas* canvas = nullptr;
    engine::GameObject* hud = nullptr;
};

TEST_P(ScreenShapes, TheHudFitsAndTheObjectTurnsInTheFreeAreaUnderIt) {
    ExpectHudAndObjectFit();
}

// A desktop window dragged to this shape while a level is played.
TEST_P(ScreenShapes, AWindowResizedToThisShapeFitsAsWell) {
    BuildAt(1920, 1080);
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    Frames(2);
    ExpectHudAndObjectFit();
}

TEST_P(ScreenShapes, EveryPopupFitsTheScreenWithItsButtonsInReach) {
    WalkEveryPopup([this](const std::string& what, const engine::GameObject& top) { ExpectFits(what, top); });
}

// Every label of every screen within its frame (its rectangle, and the
// button or pill it sits on) in each language, with the language's own texts.
TEST_P(ScreenShapes, EveryLabelFitsItsFrameInEveryLanguage) {
    for (const content::Language& language : content::kLanguages) {
        context.language = std::string{language.code};
        BuildAt(GetParam().width, GetParam().height);
        WalkEveryPopup([&](const std::string& what, const engine::GameObject& top) {
            ExpectLabelsFit(what + " in " + context.language, top);
            if (context.language == "JP") {
                KeepShot(what);
            }
        });
    }
}

// From the level that brings the daily and holiday buttons, a player rubbing
// the whole object: the nozzle and its jet never pass under any of the HUD's
// elements (the cheers pop over the play on purpose and go), and every HUD
// element is whole on screen.
TEST_P(ScreenShapes, TheNozzleAndItsJetStayClearOfTheHudWhileSpraying) {
    engine::Prefs::SetInt(KeyString::KEY_PLAYER_LEVEL, 9);
    BuildAt(GetParam().width, GetParam().height);
    Seconds(3.0f); // the entry buttons come with the managers' first check
    ASSERT_TRUE(hud->transform().Find("ButtonDaily")->gameObject().activeInHierarchy());
    ASSERT_TRUE(hud->transform().Find("ButtonHoliday")->gameObject().activeInHierarchy());
    const ScreenArea object = ObjectOnScreen(*game().m_CurrentLevelObject);
    const float pad = 0.02f * static_cast<float>(std::min(GetParam().width, GetParam().height));
    int looked = 0;
    for (int frame = 0; frame < 240; ++frame) {
        const float seconds = static_cast<float>(frame) / 60.0f;
        const engine::Vec2 at = RubbingFinger(object, seconds, 1.0f, 1.0f);
        Frames(1, [&](int) {
            if (frame == 0) {
                engine::Input::PressPointer(at);
            } else {
                engine::Input::MovePointer(at);
            }
        });
        // The stream, and its view, are on while the finger sprays.
        const NozzleView* nozzle = runtime->scene().FindObjectOfType<NozzleView>();
        if (frame % 4 != 3 || nozzle == nullptr || !nozzle->m_View->gameObject().activeInHierarchy()) {
            continue;
        }
        ++looked;
        canvas->Refresh();
        if (looked == 4) {
            KeepShot("HUD-spraying");
        }
        // Grip, mouth and the jet to where it lands, as the play camera shows them.
        const engine::Vec3 mouth = nozzle->m_View->position();
        const engine::Vec3 along = nozzle->m_View->forward();
        std::vector<engine::Vec2> points;
        for (float t = -nozzle->m_Length; t <= nozzle->m_Reach; t += 0.05f) {
            points.emplace_back(engine::Camera::main()->WorldToScreenPoint(mouth + along * t));
        }
        for (engine::Graphic* graphic : Drawn(*canvas)) {
            const engine::GameObject& element = graphic->gameObject();
            if (!Below(element.transform(), hud->transform()) || element.name().starts_with("Cheer")) {
                continue;
            }
            const engine::UiRect area = graphic->rectTransform().ScreenRect();
            EXPECT_TRUE(Inside(area, ScreenRect(), 1.0f)) << element.name() << " is cut by the screen's edge";
            for (const engine::Vec2 point : points) {
                if (Overlap(area, {point.x - pad, point.y - pad, 2.0f * pad, 2.0f * pad})) {
                    ADD_FAILURE() << "frame " << frame << ": the nozzle or its jet at (" << point.x << ", "
                                  << point.y << ") is under the HUD's " << element.name();
                    break;
                }
            }
        }
        if (HasFailure()) {
            break;
        }
    }
    Frames(1, [](int) { engine::Input::ReleasePointer({0.0f, 0.0f}); });
    EXPECT_GE(looked, 4) << "the nozzle was on while the finger was down";
}

// While the shop slides to its next page, the pages' tiles are drawn
// within the card, not beside it on a wide screen.
TEST_P(ScreenShapes, TheShopsPagesSlideWithinTheCard) {
    PlayScene::Instance()->ShowPopup(PopupName::PopupShop, false);
    Seconds(1.0f);
    PopupShop& shop = *PlayScene::Instance()->m_PopupShop;
    shop.OnNext();
    Frames(6); // about half of the slide
    const engine::UiRect card = engine::RectOf(shop.transform().Find("Panel")->gameObject()).ScreenRect();
    const engine::UiRect pages = engine::RectOf(*shop.m_Pages).ScreenRect();
    const float slack = 0.05f * card.width; // the card's soft shadow
    engine::UiRenderer ui;
    int quads = 0;
    for (const engine::UiBatch& batch : ui.BuildBatches(runtime->scene())) {
        for (std::size_t i = 0; i + 3 < batch.quads.size(); i += 4) {
            const engine::Vec2 low = batch.quads[i].position;
            const engine::Vec2 high = batch.quads[i + 3].position;
            if (high.x - low.x >= ScreenRect().width - 1.0f || high.y < pages.y || low.y > pages.max().y) {
                continue; // the dim over the game, or above or under the pages' band
            }
            ++quads;
            EXPECT_TRUE(low.x >= card.x - slack && high.x <= card.max().x + slack)
                << "a quad from x " << low.x << " to " << high.x << " beside the card (" << card.x << " to "
                << card.max().x << ")";
        }
    }
    EXPECT_GT(quads, 9) << "the tiles were drawn";
}

// The bonus level's picture of gems stands out from the pale sky behind it:
// the gems' pixels against the same pixels drawn without them.
TEST_P(ScreenShapes, TheBonusLevelsGemsStandOutFromTheSky) {
    DrawnScreen* drawn = DrawnScreen::Get();
    if (drawn == nullptr) {
        GTEST_SKIP() << "no GL to draw with";
    }
    engine::Prefs::SetInt(KeyString::KEY_PLAYER_LEVEL, 11); // the first bonus level
    BuildAt(GetParam().width, GetParam().height);
    KeepShot("BonusLevel");
    std::vector<engine::MeshRenderer*> gems;
    for (engine::MeshRenderer* mesh :
         game().m_CurrentLevelObject->GetComponentsInChildren<engine::MeshRenderer>()) {
        if (mesh->gameObject().name() == "Gem") {
            gems.push_back(mesh);
        }
    }
    ASSERT_GT(gems.size(), 20u) << "a picture of gems";
    const std::vector<engine::Color32> with = drawn->Draw(runtime->scene());
    for (engine::MeshRenderer* gem : gems) {
        gem->SetEnabled(false);
    }
    const std::vector<engine::Color32> without = drawn->Draw(runtime->scene());
    std::vector<float> ratios;
    for (std::size_t i = 0; i < with.size(); ++i) {
        if (with[i].r != without[i].r || with[i].g != without[i].g || with[i].b != without[i].b) {
            ratios.push_back(ContrastRatio(with[i], without[i]));
        }
    }
    ASSERT_GT(ratios.size(), 1000u);
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2),
                     ratios.end());
    EXPECT_GE(ratios[ratios.size() / 2], 2.0f) << "the gems' median contrast against the sky";
}

// A collection's celebration: its objects stay whole on screen, centred,
// where they stand, as they turn.
TEST_P(ScreenShapes, TheCollectionPreviewKeepsItsDisplayFramedAndCentred) {
    PopupInventory& inventory = *PlayScene::Instance()->m_PopupInventory;
    player().m_PlayerLevel = inventory.m_ItemNeeded.front().m_Ids.back();
    OpenCollectionPreview(0, 1, PreviewKind::Group);
    const auto* camera = inventory.m_InventoryPreview->m_DisplayCamera.lock()->GetComponent<engine::Camera>();
    const float width = static_cast<float>(GetParam().width);
    std::vector<float> centres;
    for (int second = 1; second <= 6; ++second) {
        Seconds(1.0f);
        if (second == 2) {
            KeepShot("CollectionPreview");
        }
        engine::Vec2 low{std::numeric_limits<float>::max()};
        engine::Vec2 high{std::numeric_limits<float>::lowest()};
        const std::shared_ptr<engine::GameObject> display = inventory.m_InventoryPreview->m_Groups[0].lock();
        ASSERT_NE(display, nullptr);
        for (const auto* mesh : display->GetComponentsInChildren<engine::MeshRenderer>()) {
            engine::Vec3 min;
            engine::Vec3 max;
            mesh->mesh()->Bounds(min, max);
            const engine::Mat4& toWorld = mesh->transform().localToWorldMatrix();
            for (int corner = 0; corner < 8; ++corner) {
                const engine::Vec3 local{(corner & 1) != 0 ? max.x : min.x, (corner & 2) != 0 ? max.y : min.y,
                                         (corner & 4) != 0 ? max.z : min.z};
                const engine::Vec2 at{
                    camera->WorldToScreenPoint(engine::Vec3(toWorld * engine::Vec4(local, 1.0f)))};
                low = glm::min(low, at);
                high = glm::max(high, at);
            }
        }
        EXPECT_GE(low.x, 0.0f) << second << " s: the display leaves the screen on the left";
        EXPECT_LE(high.x, width) << second << " s: the display leaves the screen on the right";
        centres.push_back(0.5f * (low.x + high.x));
    }
    for (const float centre : centres) {
        EXPECT_NEAR(centre, 0.5f * width, 0.06f * width) << "the display drifts off centre";
    }
}

INSTANTIATE_TEST_SUITE_P(, ScreenShapes,
                         ::testing::Values(Shape{"Phone16x9", 540, 960, 0}, Shape{"TallPhone", 1080, 2400, 1},
                                           Shape{"TabletPortrait", 1536, 2048, 2},
                                           Shape{"TabletLandscape", 2048, 1536, 3},
                                           Shape{"Desktop16x9", 1920, 1080, 4}),
                         [](const auto& shape) { return std::string{shape.param.name}; });

} // namespace
} // namespace spritz

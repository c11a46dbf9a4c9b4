/*
 * Builds the play screen's HUD and, beside it on the canvas, the aim circle. BuildHud creates the
 * root with its popup and UIIngame components, then passes both to one helper per group: level and
 * progress, keys, cheers and tutorial. Each helper adds its elements under the root and stores in
 * UIIngame the ones that change during play. Afterwards BuildHud collects the top rows by name, so
 * the helpers must have run by then, and returns the HUD switched off.
 */
#include "game/scene/HudBuilder.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/AnimatorController.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ShapeSprites.hpp"
#include "engine/ui/Text.hpp"
#include "game/scene/Theme.hpp"
#include "game/services/LocalizeText.hpp"
#include "game/ui/UIButton.hpp"
#include "game/ui/UIIngame.hpp"
#include "game/ui/UIPopup.hpp"
#include "game/ui/UIRoundedFill.hpp"

#include <array>
#include <string>

namespace spritz {

namespace {

using engine::Vec2;

constexpr engine::Color kBadge{0.10f, 0.16f, 0.32f,
                               0.55f}; // behind the HUD's white text: 3:1 even over white
constexpr float kTopRow = -110.0f;     // centre of the top row, from the top edge

// Decorations of the HUD never catch the pointer: a press next to a button sprays.
engine::Image& Decoration(engine::Image& image) {
    image.SetRaycastTarget(false);
    return image;
}

void AddRoleButton(engine::GameObject& hud, const char* name, std::string_view sprite, ButtonName role,
                   Vec2 position, const Theme& theme) {
    engine::Button& button = AddIconButton(hud, name, sprite, 0.85f, theme);
    button.gameObject().AddComponent<UIButton>().m_ButtonName = role;
    // Moves the anchor to the top left corner and hands the button's present size back to Place,
    // which would otherwise need to know how large the icon made it.
    engine::RectOf(button.gameObject())
        .Place({0.0f, 1.0f}, engine::RectOf(button.gameObject()).sizeDelta(), position);
}

void AddLevelAndProgress(engine::GameObject& hud, UIIngame& ingame, const Theme& theme) {
    engine::Image& badge = Decoration(AddImage(hud, "LevelBadge", engine::RoundedRectSprite(48), kBadge));
    badge.rectTransform().Place({0.5f, 1.0f}, {360.0f, 96.0f}, {0.0f, kTopRow});
    // A copy, so the size set here leaves the shared HUD style as it is.
    LabelStyle caption = labels::kHud;
    caption.size = 62;
    ingame.m_TextLevel = &AddLabel(badge.gameObject(), "TextLevel", "", caption, theme);
    ingame.m_TextLevel->rectTransform().Stretch({10.0f, 4.0f, 10.0f, 0.0f});

    engine::GameObject& bar = AddElement(hud, "ProgressBar");
    // The three rows stack without touching: the level badge ends 158 below the top edge, the bar
    // runs from 193 to 257 and the percent badge starts at 269.
    engine::RectOf(bar).Place({0.5f, 1.0f}, {640.0f, 64.0f}, {0.0f, -225.0f});
    Decoration(AddImage(bar, "Back", theme.BarBackSprite())).rectTransform().Stretch();
    engine::Image& fill = Decoration(AddImage(bar, "Fill", theme.BarFillSprite()));
    // Starts empty, in step with the 0% written below.
    fill.SetFillAmount(0.0f);
    fill.gameObject().AddComponent<UIRoundedFill>();
    ingame.m_ProgressBar = &fill;

    engine::Image& percentBadge =
        Decoration(AddImage(hud, "ProgressBadge", engine::RoundedRectSprite(36), kBadge));
    percentBadge.rectTransform().Place({0.5f, 1.0f}, {380.0f, 72.0f}, {0.0f, -305.0f});
    LabelStyle percent = labels::kHud;
    percent.size = 48;
    ingame.m_TextProgress = &AddLabel(percentBadge.gameObject(), "TextProgress", "0%", percent, theme);
    // Wider than its badge: the completion text may run longer than a number.
    ingame.m_TextProgress->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
    ingame.m_TextProgress->rectTransform().Stretch({0.0f, 4.0f, 0.0f, 0.0f});
}

void AddKeys(engine::GameObject& hud, UIIngame& ingame, const Theme& theme) {
    engine::GameObject& row = AddElement(hud, "Keys");
    // The last pair puts the pivot in the row's top right corner, so the position means that
    // corner. It lies at -110 + 60 = -50, and with a height of 120 the row's middle falls at -110,
    // level with the buttons.
    engine::RectOf(row).Place({1.0f, 1.0f}, {340.0f, 120.0f}, {-30.0f, kTopRow + 60.0f}, {1.0f, 1.0f});
    constexpr std::array<float, 3> kSlotX = {-95.0f, 0.0f, 95.0f};
    // Slot i and key i get the same place and the same index in their lists, so a key covers its
    // own slot. The key is added second and stays hidden at first.
    for (std::size_t i = 0; i < kSlotX.size(); ++i) {
        const std::string index = std::to_string(i);
        // Slot and key are siblings, so each pops by its own scale.
        ingame.m_BlackKeys.push_back(
            &Decoration(AddIcon(row, "KeySlot" + index, theme.Sprite("Sprite/IconKeySlot"), {0.5f, 0.5f},
                                {kSlotX[i], 0.0f}, 0.66f))
                 .rectTransform());
        engine::Image& key = Decoration(AddIcon(row, "Key" + index, theme.Sprite("Sprite/IconKey"),
                                                {0.5f, 0.5f}, {kSlotX[i], 0.0f}, 0.66f));
        key.gameObject().SetActive(false);
        ingame.m_Keys.push_back(&key.rectTransform());
    }
}

void AddCheers(engine::GameObject& hud, UIIngame& ingame, const Theme& theme) {
    // Pairs each banner with the UIIngame field its animator goes into. The name serves twice, as
    // the object's name and, after Sprite/, as the picture's.
    const std::array<std::pair<const char*, engine::Animator**>, 3> banners = {{
        {"CheerCool", &ingame.m_Cool},
        {"CheerGreat", &ingame.m_Great},
        {"CheerPerfect", &ingame.m_Perfect},
    }};
    for (const auto& [name, field] : banners) {
        engine::Image& banner = Decoration(AddIcon(hud, name, theme.Sprite(std::string{"Sprite/"} + name),
                                                   {0.5f, 0.7f}, {0.0f, 0.0f}, 0.9f));
        // The banners lie on the same spot and share one controller, but each has its own
        // animator, so one can play without the others.
        engine::Animator& animator = banner.gameObject().AddComponent<engine::Animator>();
        animator.SetController(theme.cheerAnimator());
        *field = &animator;
    }
}

// The hand presses in a slow loop above its "hold to spray" line.
std::shared_ptr<const engine::AnimatorController> HandLoop() {
    // One second per press: at 0.5 the hand is down at 88% of its size and 20 units lower, and at
    // 1.0 it is back where it began, so the loop has no seam. The tracks set the height outright:
    // its resting 40 must match the place AddTutorial gives the hand.
    auto press = std::make_shared<engine::AnimationClip>();
    press->name = "Press";
    press->loop = true;
    press
        ->Track("Hand", engine::AnimatedProperty::Scale,
                {{0.0f, 1.0f, engine::KeyEase::QuadInOut},
                 {0.5f, 0.88f, engine::KeyEase::QuadInOut},
                 {1.0f, 1.0f}})
        .Track("Hand", engine::AnimatedProperty::PositionY,
               {{0.0f, 40.0f, engine::KeyEase::QuadInOut},
                {0.5f, 20.0f, engine::KeyEase::QuadInOut},
                {1.0f, 40.0f}});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Press", press);
    return controller;
}

void AddTutorial(engine::GameObject& hud, UIIngame& ingame, const Theme& theme) {
    engine::GameObject& tutorial = AddElement(hud, "Tutorial");
    engine::RectOf(tutorial).Place({0.5f, 0.0f}, {960.0f, 420.0f}, {0.0f, 330.0f});
    ingame.m_Tutorial = &tutorial.AddComponent<engine::CanvasGroup>();
    // The tutorial covers a wide area near the bottom, so as a group it lets presses through to
    // the spraying.
    ingame.m_Tutorial->SetBlocksRaycasts(false);
    Decoration(
        AddIcon(tutorial, "Hand", theme.Sprite("Sprite/TutorialHand"), {0.5f, 0.5f}, {0.0f, 40.0f}, 1.0f));
    engine::Image& pill = Decoration(AddImage(tutorial, "HintBack", engine::RoundedRectSprite(44), kBadge));
    pill.rectTransform().Place({0.5f, 0.0f}, {900.0f, 96.0f}, {0.0f, 40.0f});
    LabelStyle hint = labels::kHud;
    hint.size = 48;
    engine::Text& line = AddTextLabel(pill.gameObject(), "Hint", "ID_HOLD_TO_SPRAY", hint, theme);
    line.rectTransform().Stretch({20.0f, 6.0f, 20.0f, 0.0f});
    // Kept so that the hint can change with the level: the spray line is just the starting text,
    // and SetHudHint also has lines for collecting and painting.
    ingame.m_TutorialText = line.gameObject().GetComponent<LocalizeText>();
    // The animator goes on the parent because its tracks find the hand by the name Hand; renaming
    // that child would stop the motion.
    tutorial.AddComponent<engine::Animator>().SetController(HandLoop());
}

} // namespace

Hud BuildHud(engine::GameObject& canvas, const Theme& theme) {
    engine::GameObject& hud = AddElement(canvas, "PopupIngame");
    engine::RectOf(hud).Stretch();
    hud.AddComponent<engine::CanvasGroup>();
    hud.AddComponent<engine::Animator>().SetController(theme.fadeAnimator());
    // This name is how IsScreenOverPlay tells the HUD from the popups that cover play.
    hud.AddComponent<UIPopup>().m_PopUpName = PopupName::PopupIngame;
    UIIngame& ingame = hud.AddComponent<UIIngame>();

    AddRoleButton(hud, "ButtonPause", "Sprite/IconPause", ButtonName::ButtonPause, {100.0f, kTopRow}, theme);
    AddRoleButton(hud, "ButtonSetting", "Sprite/IconSettings", ButtonName::ButtonSetting, {235.0f, kTopRow},
                  theme);
    AddLevelAndProgress(hud, ingame, theme);
    AddKeys(hud, ingame, theme);
    AddCheers(hud, ingame, theme);
    AddTutorial(hud, ingame, theme);

    Hud result;
    result.ingame = &ingame;
    // These names must match the ones used above, as each result of Find is used at once without a
    // check.
    for (const char* row :
         {"ButtonPause", "ButtonSetting", "LevelBadge", "ProgressBar", "ProgressBadge", "Keys"}) {
        result.topRows.push_back(&engine::RectOf(hud.transform().Find(row)->gameObject()));
    }
    // A child of the canvas and not of the HUD, so hiding the HUD does not hide it; it is switched
    // off by itself.
    engine::Image& aim = Decoration(
        AddIcon(canvas, "AimCircle", theme.Sprite("Sprite/AimCircle"), {0.5f, 0.5f}, {0.0f, 0.0f}));
    aim.gameObject().SetActive(false);
    result.aimCircle = &aim.rectTransform();
    hud.SetActive(false);
    return result;
}

} // namespace spritz

/*
 * Builds the spray-upgrade popup under the canvas and connects its parts to a PopupUpgradeSpray
 * component. BuildUpgrade makes the frame and the component first, then fills the component's
 * fields as it creates each child, and hands the finished popup to the play scene last. The meter
 * is not redrawn when the level changes: BuildMeter prepares one group of bars per level, and
 * showing a level means activating the right groups. After the build, only the two click handlers
 * run code from here, and they just forward to the popup.
 */
#include "game/scene/UpgradeBuilder.hpp"

#include "content/Catalog.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/AnimationClip.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/AnimatorController.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/meta/PopupUpgradeSpray.hpp"
#include "game/scene/Theme.hpp"
#include "game/ui/PlayScene.hpp"

#include <fmt/format.h>

namespace spritz {

namespace {

using engine::AnimatedProperty;
using engine::KeyEase;

constexpr engine::Vec2 kPanelSize{900.0f, 1060.0f};
constexpr engine::Color kShineTint{1.0f, 0.93f, 0.55f, 0.85f};
// The meter: one segment per spray level above 0; the level flow offers
// the upgrade up to level 6.
constexpr int kSegments = 6;
constexpr float kSegmentWidth = 100.0f;
// Distance from one segment's centre to the next, not the space between them: with bars 100 wide,
// 12 units stay free.
constexpr float kSegmentGap = 112.0f;
constexpr float kMeterY = -40.0f;
constexpr engine::Color kSegmentFilled{0.20f, 0.56f, 0.95f, 1.0f};
constexpr engine::Color kSegmentNext{0.98f, 0.74f, 0.16f, 1.0f};

// Spreads the segments evenly around the meter's centre: segment 0 lands at 112 * (0 - 2.5) = -280
// and segment 5 at +280. The division has to stay in floating point, as an integer 5 / 2 would
// move the whole row half a step to the right.
float SegmentX(int segment) {
    return kSegmentGap * (static_cast<float>(segment) - static_cast<float>(kSegments - 1) / 2.0f);
}

engine::Image& AddSegment(engine::GameObject& parent, std::string name, int segment, engine::Color colour) {
    engine::Image& bar = AddImage(parent, std::move(name), nullptr, colour);
    bar.rectTransform().Place({0.5f, 0.5f}, {kSegmentWidth, 44.0f}, {SegmentX(segment), 0.0f});
    bar.SetRaycastTarget(false);
    return bar;
}

// "Idle" rests hidden; "Play" bursts the shine out and fades it.
std::shared_ptr<const engine::AnimatorController> BurstController() {
    auto idle = std::make_shared<engine::AnimationClip>();
    idle->name = "Idle";
    idle->Track("", AnimatedProperty::Alpha, {{0.0f, 0.0f}});
    auto play = std::make_shared<engine::AnimationClip>();
    play->name = "Play";
    // The three tracks end together at 0.7 s. Alpha has reached 0 by then, so the return to the
    // hidden Idle state causes no visible jump.
    play->Track("", AnimatedProperty::Scale, {{0.0f, 0.4f, KeyEase::QuadOut}, {0.7f, 2.2f}})
        .Track("", AnimatedProperty::Alpha, {{0.0f, 1.0f, KeyEase::QuadIn}, {0.7f, 0.0f}})
        .Track("", AnimatedProperty::RotationZ, {{0.0f, 0.0f}, {0.7f, 60.0f}});
    auto controller = std::make_shared<engine::AnimatorController>();
    // Play can be entered from any state and falls back to Idle when its clip ends, so whoever
    // fires the trigger has nothing to reset.
    controller->AddState("Idle", idle)
        .AddState("Play", play)
        .AnyStateOnTrigger("Play", "Play")
        .AfterClip("Play", "Idle");
    return controller;
}

// Fills m_Lines and m_NextLines with seven entries each, for levels 0 to 6, over a fixed row of
// six empty tracks. A spray at level 2 with an upgrade on offer corresponds to Line2 (segments 0
// and 1) together with Next3 (segment 2).
void BuildMeter(engine::GameObject& panel, PopupUpgradeSpray& upgrade, const Theme& theme) {
    engine::GameObject& meter = AddElement(panel, "SprayMeter");
    engine::RectOf(meter).Place({0.5f, 0.5f}, {kSegmentGap * kSegments, 60.0f}, {0.0f, kMeterY});
    for (int s = 0; s < kSegments; ++s) {
        AddSegment(meter, fmt::format("Track{}", s), s, palette::kTrack);
    }
    // Line i: the i segments of spray level i; the next line: the one segment the video adds.
    for (int level = 0; level <= kSegments; ++level) {
        engine::GameObject& line = AddElement(meter, fmt::format("Line{}", level));
        engine::RectOf(line).Stretch();
        for (int s = 0; s < level; ++s) {
            AddSegment(line, fmt::format("Filled{}", s), s, kSegmentFilled);
        }
        line.SetActive(false);
        // The index in both lists is the spray level. Level 0 gets groups too, though they hold no
        // bars, because leaving them out would shift every later entry by one.
        upgrade.m_Lines.push_back(&line);
        engine::GameObject& next = AddElement(meter, fmt::format("Next{}", level));
        engine::RectOf(next).Stretch();
        if (level > 0 && level <= kSegments) {
            // Level n adds the bar at index n - 1, directly after the bars of Line n - 1; Next6
            // therefore holds segment 5, the last one.
            AddSegment(next, "Added", level - 1, kSegmentNext);
            AddLabel(next, "Plus", "+1", labels::kNumber, theme)
                .rectTransform()
                .Place({0.5f, 0.5f}, {120.0f, 70.0f}, {SegmentX(level - 1), 62.0f});
        }
        next.SetActive(false);
        upgrade.m_NextLines.push_back(&next);
    }
}

} // namespace

void BuildUpgrade(engine::GameObject& canvas, const Theme& theme, PlayScene& playScene) {
    PopupFrame frame = AddPopupFrame(canvas, "PopupUpgradeSpray", PopupName::PopupUpgradeSpray, kPanelSize,
                                     "ID_UPGRADE_SPRAY", theme);
    // The component has to exist before the children, since the steps below store pointers in it
    // and the click handlers capture it by reference.
    auto& upgrade = frame.root->AddComponent<PopupUpgradeSpray>();
    // m_MainCamera stays unset: the game goes on drawing, dimmed, behind the card (on a wide
    // window the card covers a part of the screen); the pictures come from cameras of their own.
    engine::Image& shine =
        AddIcon(*frame.panel, "Shine", theme.Sprite("Sprite/Shine"), {0.5f, 0.5f}, {0.0f, 230.0f}, 1.3f);
    shine.SetColor(kShineTint);
    shine.SetRaycastTarget(false);
    engine::Image& burst =
        AddIcon(*frame.panel, "Effect", theme.Sprite("Sprite/Shine"), {0.5f, 0.5f}, {0.0f, 230.0f}, 1.3f);
    // The burst grows to 2.2 times its size while it plays, so it must not take the taps meant for
    // the buttons.
    burst.SetRaycastTarget(false);
    upgrade.m_Effect = &burst.gameObject().AddComponent<engine::Animator>();
    upgrade.m_Effect->SetController(BurstController());
    // Keeps the order of kToolPictures, so an index into m_ToolSprites is an index into that
    // table. The table must not be empty: front() below needs at least one sprite.
    for (const std::string_view picture : content::kToolPictures) {
        upgrade.m_ToolSprites.push_back(theme.Sprite(picture));
    }
    engine::Image& picture = AddImage(*frame.panel, "Picture", upgrade.m_ToolSprites.front());
    picture.rectTransform().Place({0.5f, 0.5f}, {320.0f, 320.0f}, {0.0f, 230.0f});
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);
    upgrade.m_ToolPicture = &picture;
    BuildMeter(*frame.panel, upgrade, theme);
    AddTextLabel(*frame.panel, "Message", "ID_UPGRADE_HINT", labels::kBody, theme)
        .rectTransform()
        .Place({0.5f, 0.5f}, {760.0f, 110.0f}, {0.0f, -150.0f});

    engine::Button& open = AddPillButton(*frame.panel, "ButtonOpen", ButtonColour::Orange, "ID_UPGRADE",
                                         {560.0f, 150.0f}, theme);
    engine::RectOf(open.gameObject()).SetAnchoredPosition({0.0f, -290.0f});
    open.gameObject().SetTag("Reward"); // the bot watches every rewarded video offered
    AddVideoIcon(open, theme);
    // The capture refers to the component itself, not to a local of this function, so it stays
    // valid after the build for as long as the popup lives.
    open.onClick().AddListener([&upgrade] { upgrade.OnOpen(); });
    upgrade.m_ButtonOpen = &open.gameObject();

    engine::Button& close = AddPillButton(*frame.panel, "ButtonClose", ButtonColour::Green, "ID_LOSE_IT",
                                          {480.0f, 130.0f}, theme);
    engine::RectOf(close.gameObject()).SetAnchoredPosition({0.0f, -445.0f});
    close.gameObject().SetTag("Primary");
    close.onClick().AddListener([&upgrade] { upgrade.OnClose(); });
    upgrade.m_ButtonClose = &close.gameObject();
    // The caption is looked up by name. If the button has no child called "Caption", m_TextClose
    // is simply not assigned here.
    if (engine::Transform* caption = close.transform().Find("Caption")) {
        upgrade.m_TextClose = caption->gameObject().GetComponent<engine::Text>();
    }
    playScene.m_PopupUpgradeSpray = &upgrade;
}

} // namespace spritz

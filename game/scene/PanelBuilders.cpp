/*
 * Lays out the settings, pause and rate panels and a few plain popups on the canvas. Each starts
 * from AddPopupFrame, which supplies a root for components and a panel for the visible controls;
 * the small helpers then add pills, toggle rows, texts and a corner button. Clicks take one of
 * three routes: a listener that hides a popup through UIManager, a UIButton that acts by its
 * ButtonName, or, for sound and vibration, a method of UISetting.
 */
#include "game/scene/PanelBuilders.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ShapeSprites.hpp"
#include "engine/ui/Text.hpp"
#include "game/scene/Theme.hpp"
#include "game/ui/UIButton.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UISetting.hpp"

#include <string>

namespace spritz {

namespace {

using engine::Vec2;

constexpr Vec2 kPillSize{460.0f, 150.0f};
// Given to one button per popup here, and not always to the green one: the rate prompt gives it to
// Later.
constexpr const char* kPrimaryTag = "Primary"; // the button that moves the player on

// Closes `name` through the popup host (for the controls that close one
// popup among others, as the pause panel's Resume).
void ClosesPopup(engine::Button& button, PopupName name) {
    // The manager is looked up at the click, not when the panel is built, so the panels can be
    // made before it exists. With no manager the click does nothing.
    button.onClick().AddListener([name] {
        if (UIManager* manager = UIManager::Instance()) {
            manager->HidePopup(name);
        }
    });
}

engine::Button& AddPill(engine::GameObject& panel, const char* name, ButtonColour colour,
                        const char* captionKey, Vec2 position, const Theme& theme) {
    // The pill starts at the common size; callers that need another one change it afterwards
    // through the size delta.
    engine::Button& button = AddPillButton(panel, name, colour, captionKey, kPillSize, theme);
    engine::RectOf(button.gameObject()).SetAnchoredPosition(position);
    return button;
}

// The round close button on the card's top-right corner.
void AddCornerClose(engine::GameObject& panel, PopupName name, const Theme& theme, bool primary) {
    engine::Button& close = AddIconButton(panel, "ButtonClose", "Sprite/IconClose", 0.8f, theme);
    engine::RectTransform& rect = engine::RectOf(close.gameObject());
    // On the corner itself, clear of the ribbon's tails.
    rect.Place({1.0f, 1.0f}, rect.sizeDelta(), {-5.0f, -5.0f});
    ClosesPopup(close, name);
    // Both callers pass true, as their cards have no other button that carries the tag.
    if (primary) {
        close.gameObject().SetTag(kPrimaryTag);
    }
}

// A settings row: the caption on the left, the toggle icon on the right.
engine::Image& AddToggleRow(engine::GameObject& panel, const char* name, const char* captionKey,
                            std::string_view iconName, float y, const Theme& theme) {
    engine::GameObject& row = AddElement(panel, name);
    // Hung from the panel's top edge, so y is negative and grows downwards: a taller card leaves
    // the rows where they are.
    engine::RectOf(row).Place({0.5f, 1.0f}, {820.0f, 160.0f}, {0.0f, y});
    engine::Image& back = AddImage(row, "Back", engine::RoundedRectSprite(40), palette::kTrack);
    back.rectTransform().Stretch();
    // The back is decoration and must not catch touches.
    back.SetRaycastTarget(false);
    // A copy of the shared heading style, so the changes below stay within this row.
    LabelStyle caption = labels::kHeading;
    caption.size = 58;
    caption.alignment = engine::Text::Anchor::MiddleLeft;
    AddTextLabel(row, "Caption", captionKey, caption, theme)
        .rectTransform()
        .Stretch({50.0f, 0.0f, 200.0f, 0.0f});
    // The toggle is centred 100 units in from the row's right edge, within the 200 the caption
    // leaves free there.
    engine::Button& toggle = AddIconButton(row, "Toggle", iconName, 1.0f, theme);
    engine::RectTransform& rect = engine::RectOf(toggle.gameObject());
    // Place() sets the size as well, so the size AddIconButton chose is passed back in unchanged.
    rect.Place({1.0f, 0.5f}, rect.sizeDelta(), {-100.0f, 0.0f});
    // The button and its image share one object. Returning the image lets the caller swap the icon
    // and still reach the button through gameObject().
    return *toggle.gameObject().GetComponent<engine::Image>();
}

void AddBody(engine::GameObject& panel, const char* textKey, float y, const Theme& theme) {
    AddTextLabel(panel, "Message", textKey, labels::kBody, theme)
        .rectTransform()
        .Place({0.5f, 1.0f}, {720.0f, 200.0f}, {0.0f, y});
}

} // namespace

// Returns the settings component, which belongs to its object in the scene; the caller must not
// delete it.
UISetting* BuildSettingsPanel(engine::GameObject& canvas, const Theme& theme) {
    // Without an address the privacy policy button would do nothing: it is
    // left out, and the card ends under the toggles.
    const bool policyLink = !UIButton::links().policyUrl.empty();
    // The link changes only the height: 160 units go when there is no policy button. The rows hang
    // from the top and keep their places.
    const engine::Vec2 size{960.0f, policyLink ? 900.0f : 740.0f};
    const PopupFrame frame =
        AddPopupFrame(canvas, "PopupSetting", PopupName::PopupSetting, size, "ID_SETTINGS", theme);
    engine::GameObject& panel = *frame.panel;
    UISetting& setting = frame.root->AddComponent<UISetting>();
    setting.SoundOn = theme.Sprite("Sprite/IconSoundOn");
    setting.SoundOff = theme.Sprite("Sprite/IconSoundOff");
    setting.VibrateOn = theme.Sprite("Sprite/IconVibrateOn");
    setting.VibrateOff = theme.Sprite("Sprite/IconVibrateOff");

    // The rows are 190 units apart and 160 high, which leaves 30 between them.
    setting.m_ImageSound = &AddToggleRow(panel, "RowSound", "ID_SOUND", "Sprite/IconSoundOn", -200.0f, theme);
    engine::Image& music = AddToggleRow(panel, "RowMusic", "ID_MUSIC", "Sprite/IconMusicOn", -390.0f, theme);
    setting.m_ImageVibrate =
        &AddToggleRow(panel, "RowVibrate", "ID_VIBRATION", "Sprite/IconVibrateOn", -580.0f, theme);

    // The listeners hold a weak pointer, so they neither keep the component alive nor call into it
    // once it is gone. The isDestroyed() test covers a component that is already destroyed but
    // whose memory something else still holds.
    std::weak_ptr<engine::Component> weak = setting.weak_from_this();
    // Takes a member function and returns a listener for it, so that both toggles share the same
    // check. The weak pointer is to the base Component, hence the cast back to UISetting; it is
    // valid because the pointer was taken from setting itself.
    const auto onSetting = [weak](void (UISetting::*toggle)()) {
        return [weak, toggle] {
            if (auto live = weak.lock(); live && !live->isDestroyed()) {
                (static_cast<UISetting*>(live.get())->*toggle)();
            }
        };
    };
    setting.m_ImageSound->gameObject().GetComponent<engine::Button>()->onClick().AddListener(
        onSetting(&UISetting::OnSound));
    setting.m_ImageVibrate->gameObject().GetComponent<engine::Button>()->onClick().AddListener(
        onSetting(&UISetting::OnVibrate));
    // The music row goes through UIButton instead: UISetting is handed the images of the sound and
    // vibration rows alone.
    music.gameObject().AddComponent<UIButton>().m_ButtonName = ButtonName::ButtonMusic;

    if (policyLink) {
        engine::Button& policy =
            AddPill(panel, "ButtonPolicy", ButtonColour::Grey, "ID_PRIVACY_POLICY", {0.0f, -330.0f}, theme);
        // Wider and lower than the common 460 by 150 pill, with a smaller caption to go with it.
        // The text is searched for among inactive children too, and must exist, since the pointer
        // is used at once.
        engine::RectOf(policy.gameObject()).SetSizeDelta({600.0f, 130.0f});
        policy.gameObject().GetComponentInChildren<engine::Text>(true)->SetFontSize(48);
        policy.gameObject().AddComponent<UIButton>().m_ButtonName = ButtonName::ButtonPolicy;
    }
    AddCornerClose(panel, PopupName::PopupSetting, theme, true);
    return &setting;
}

// Resume closes this popup directly, while Settings leaves its click to UIButton. The two pills
// stand 190 units apart and are 150 high, so 40 units stay free between them.
void BuildPausePanel(engine::GameObject& canvas, const Theme& theme) {
    const PopupFrame frame =
        AddPopupFrame(canvas, "PopupPause", PopupName::PopupPause, {820.0f, 720.0f}, "ID_PAUSED", theme);
    engine::GameObject& panel = *frame.panel;
    engine::Button& resume =
        AddPill(panel, "ButtonResume", ButtonColour::Green, "ID_RESUME", {0.0f, 60.0f}, theme);
    ClosesPopup(resume, PopupName::PopupPause);
    resume.gameObject().SetTag(kPrimaryTag);
    engine::Button& settings =
        AddPill(panel, "ButtonSetting", ButtonColour::Blue, "ID_SETTINGS", {0.0f, -130.0f}, theme);
    settings.gameObject().AddComponent<UIButton>().m_ButtonName = ButtonName::ButtonSetting;
}

void BuildRatePrompt(engine::GameObject& canvas, const Theme& theme) {
    const PopupFrame frame =
        AddPopupFrame(canvas, "PopupRateUs", PopupName::PopupRateUs, {860.0f, 900.0f}, "ID_RATE_US", theme);
    engine::GameObject& panel = *frame.panel;
    constexpr float kStarGap = 130.0f;
    for (int i = 0; i < 5; ++i) {
        // Counting from the middle star, i - 2 runs from -2 to 2, so the stars stand at x = -260,
        // -130, 0, 130 and 260. Another number of stars needs another middle. They take no
        // touches: the rating is done by the button below.
        AddIcon(panel, "Star" + std::to_string(i), theme.Sprite("Sprite/Star"), {0.5f, 1.0f},
                {static_cast<float>(i - 2) * kStarGap, -200.0f}, 0.85f)
            .SetRaycastTarget(false);
    }
    AddBody(panel, "ID_RATE_MESSAGE", -380.0f, theme);
    engine::Button& rate =
        AddPill(panel, "ButtonRate", ButtonColour::Green, "ID_RATE", {0.0f, -130.0f}, theme);
    rate.gameObject().AddComponent<UIButton>().m_ButtonName = ButtonName::ButtonRate;
    // Later carries the primary tag because it closes the prompt and lets the player go on,
    // whereas Rate is left to UIButton.
    engine::Button& later =
        AddPill(panel, "ButtonLater", ButtonColour::Grey, "ID_LATER", {0.0f, -310.0f}, theme);
    ClosesPopup(later, PopupName::PopupRateUs);
    later.gameObject().SetTag(kPrimaryTag);
}

// These popups need no component of their own beyond the frame, so nothing is returned or stored;
// their buttons carry all the behaviour.
void BuildPlaceholderPopups(engine::GameObject& canvas, const Theme& theme) {
    {
        // Never animated; shown by nothing at present, but the back key over
        // it opens the settings.
        const PopupFrame frame = AddPopupFrame(canvas, "PopupMainMenu", PopupName::PopupMainMenu,
                                               {860.0f, 700.0f}, "ID_PLAY_NOW", theme);
        engine::Button& start = AddPill(*frame.panel, "ButtonStart", ButtonColour::Green, "ID_TAP_TO_PLAY",
                                        {0.0f, -80.0f}, theme);
        engine::RectOf(start.gameObject()).SetSizeDelta({600.0f, 150.0f});
        start.gameObject().AddComponent<UIButton>().m_ButtonName = ButtonName::ButtonStart;
        start.gameObject().SetTag(kPrimaryTag);
    }
    {
        const PopupFrame frame = AddPopupFrame(canvas, "PopupConfirm", PopupName::PopupConfirm,
                                               {860.0f, 700.0f}, "ID_ARE_YOU_SURE", theme);
        engine::Button& yes =
            AddPill(*frame.panel, "ButtonYes", ButtonColour::Green, "ID_YES", {-200.0f, -120.0f}, theme);
        // The buttons are 400 units apart. At the common width of 460 they would overlap by 60; at
        // 340 there is a gap of 60.
        engine::RectOf(yes.gameObject()).SetSizeDelta({340.0f, 140.0f});
        ClosesPopup(yes, PopupName::PopupConfirm);
        yes.gameObject().SetTag(kPrimaryTag);
        engine::Button& no =
            AddPill(*frame.panel, "ButtonNo", ButtonColour::Grey, "ID_NO", {200.0f, -120.0f}, theme);
        engine::RectOf(no.gameObject()).SetSizeDelta({340.0f, 140.0f});
        // Yes and No both just hide the popup; neither reports the answer from here.
        ClosesPopup(no, PopupName::PopupConfirm);
    }
    {
        const PopupFrame frame = AddPopupFrame(canvas, "PopupLeaderboard", PopupName::PopupLeaderboard,
                                               {860.0f, 700.0f}, "ID_LEADERBOARD", theme);
        AddBody(*frame.panel, "ID_COMING_SOON", -220.0f, theme);
        // With a message and no pills, the corner button is the one control on this card, so it
        // takes the primary tag.
        AddCornerClose(*frame.panel, PopupName::PopupLeaderboard, theme, true);
    }
}

} // namespace spritz

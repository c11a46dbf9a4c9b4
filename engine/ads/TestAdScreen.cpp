/*
 * Draws the local network's ad over the game and passes the player's taps back to that network.
 * Setup builds a hidden canvas once; after that, each Update lets the network move forward by the
 * frame time and Refresh copies what onScreen reports into the title, countdown, bar and close
 * button. The network decides when an ad starts, may be closed and ends, while this class
 * remembers only whether its view is up. Until Setup has handed over a network, Update does
 * nothing.
 */
#include "engine/ads/TestAdScreen.hpp"

#include "engine/ads/TestAdNetwork.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Input.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ShapeSprites.hpp"
#include "engine/ui/Text.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace engine {

namespace {

// Nearly opaque: the game shows faintly through, as it waits underneath.
constexpr Color kBackdrop{0.08f, 0.09f, 0.14f, 0.93f};
constexpr Color kCard{0.20f, 0.24f, 0.38f, 1.0f};
constexpr Color kTrack{1.0f, 1.0f, 1.0f, 0.18f};
constexpr Color kFill{1.0f, 0.78f, 0.25f, 1.0f};
constexpr Color kCloseFace{1.0f, 1.0f, 1.0f, 0.92f};
constexpr Color kCloseText{0.08f, 0.09f, 0.14f, 1.0f};
constexpr Vec2 kTrackSize{720.0f, 40.0f};
// 40 / 720 is about 0.056, the share of the track at which the fill is as wide as it is tall.
constexpr float kMinFill = kTrackSize.y / kTrackSize.x; // a round dot
constexpr Color kTextColour{1.0f, 1.0f, 1.0f, 1.0f};

GameObject& Child(GameObject& parent, const char* name) {
    GameObject& object = parent.scene().CreateObject(name, &parent.transform());
    RectOf(object);
    return object;
}

Text& AddText(GameObject& parent, const char* name, const std::string& font, int size) {
    Text& text = Child(parent, name).AddComponent<Text>();
    text.SetFont(font);
    text.SetFontSize(size);
    text.SetColor(kTextColour);
    text.SetAlignment(Text::Anchor::MiddleCenter);
    // With raycasts off, a tap on the words goes to what lies under them, such as the backdrop or
    // the close button.
    text.SetRaycastTarget(false);
    return text;
}

} // namespace

void TestAdScreen::Setup(std::shared_ptr<TestAdNetwork> network, const TestAdLook& look) {
    m_network = std::move(network);
    GameObject& view = Child(gameObject(), "TestAdCanvas");
    // The view is a child, so switching it off leaves this component's own object active; Update
    // must keep running for the next ad to appear.
    view.SetActive(false);
    m_scaler = &view.AddComponent<CanvasScaler>();
    view.AddComponent<Canvas>().SetSortingOrder(look.sortingOrder);
    m_view = &view;

    // The backdrop catches every touch meant for the game; a tap on it is
    // the player tapping the ad.
    Image& backdrop = Child(view, "Backdrop").AddComponent<Image>();
    backdrop.SetColor(kBackdrop);
    backdrop.rectTransform().Stretch();
    // The listener holds a bare this pointer, as the one on the close button does, so the buttons
    // must not outlive this component.
    backdrop.gameObject().AddComponent<Button>().onClick().AddListener([this] {
        if (m_network) {
            m_network->TapAd();
        }
    });

    Image& card = Child(view, "Card").AddComponent<Image>();
    card.SetSprite(RoundedRectSprite(48));
    card.SetType(Image::Type::Sliced);
    card.SetColor(kCard);
    card.SetRaycastTarget(false);
    card.rectTransform().Place({0.5f, 0.5f}, {900.0f, 900.0f}, {0.0f, 60.0f});
    m_title = &AddText(card.gameObject(), "Title", look.font, 76);
    m_title->rectTransform().Place({0.5f, 1.0f}, {820.0f, 200.0f}, {0.0f, -170.0f});
    Text& body = AddText(card.gameObject(), "Body", look.font, 46);
    body.SetText("A local test ad.\nNo real ad network is reached.");
    body.rectTransform().Place({0.5f, 0.5f}, {820.0f, 220.0f}, {0.0f, 10.0f});

    Image& track = Child(card.gameObject(), "Track").AddComponent<Image>();
    track.SetSprite(RoundedRectSprite(20));
    track.SetType(Image::Type::Sliced);
    track.SetColor(kTrack);
    track.SetRaycastTarget(false);
    track.rectTransform().Place({0.5f, 0.0f}, kTrackSize, {0.0f, 230.0f});
    // The fill gets no placement here, because Refresh sets its width anew on each frame an ad is
    // up.
    m_progress = &Child(track.gameObject(), "Fill").AddComponent<Image>();
    m_progress->SetSprite(RoundedRectSprite(20));
    m_progress->SetColor(kFill);
    m_progress->SetType(Image::Type::Sliced);
    m_progress->SetRaycastTarget(false);
    m_countdown = &AddText(card.gameObject(), "Countdown", look.font, 52);
    m_countdown->gameObject().SetTag(std::string(kPlayingTag));
    m_countdown->rectTransform().Place({0.5f, 0.0f}, {820.0f, 110.0f}, {0.0f, 120.0f});

    Image& close = Child(view, "ButtonClose").AddComponent<Image>();
    close.SetSprite(RoundedRectSprite(40));
    close.SetType(Image::Type::Sliced);
    close.SetColor(kCloseFace);
    close.rectTransform().Place({1.0f, 1.0f}, {260.0f, 110.0f}, {-170.0f, -110.0f});
    close.gameObject().SetTag(std::string(kCloseTag));
    close.gameObject().AddComponent<Button>().onClick().AddListener([this] {
        if (m_network) {
            m_network->TapClose();
        }
    });
    Text& closeText = AddText(close.gameObject(), "Caption", look.font, 50);
    closeText.SetText("Close");
    closeText.SetColor(kCloseText);
    closeText.rectTransform().Stretch();
    m_close = &close.gameObject();
}

void TestAdScreen::Update() {
    if (!m_network) {
        return;
    }
    // Refresh leaves the close button's own switch as it was once the ad is gone, so activeSelf
    // alone could still be true with no ad up; m_showing rules that out.
    if (m_showing && m_close != nullptr && m_close->activeSelf() && Input::GetKeyUp(KeyCode::Escape)) {
        m_network->TapClose();
    }
    // Advance comes before Refresh so that the picture shows the state after this frame's step.
    // Unscaled time lets the ad run on while the game slows or stops its own clock.
    m_network->Advance(Time::UnscaledDeltaTime());
    Refresh();
}

void TestAdScreen::Refresh() {
    const auto shown = m_network->onScreen();
    SetShowing(shown.has_value());
    if (!shown) {
        return;
    }
    // The whole card fits any window: a window wider than the reference
    // shape is fitted by its height, a narrower one by its width.
    const Vec2 screen = Canvas::ScreenSize();
    const Vec2 reference = CanvasScaler::kReferenceResolution;
    // Compares the two width-to-height ratios by cross-multiplying, so no division is needed. With
    // a reference of 1080 by 1920, say, a 1920 by 1080 window gives 3686400 against 1166400, and
    // so 1, a fit by height.
    m_scaler->SetMatchWidthOrHeight(screen.x * reference.y > screen.y * reference.x ? 1.0f : 0.0f);
    const bool rewarded = shown->format == AdFormat::Rewarded;
    const double left = std::max(0.0, shown->length - shown->elapsed);
    m_title->SetText(rewarded ? "Rewarded video" : "Advertisement");
    const bool playing = left > 0.0;
    m_countdown->gameObject().SetActive(playing);
    if (playing) {
        // Rounding up keeps the text from reading 0 while the ad still plays: 2.7 seconds left
        // shows 3, and 0.2 shows 1.
        const int seconds = static_cast<int>(std::ceil(left));
        m_countdown->SetText(rewarded ? fmt::format("Reward in {} s", seconds)
                                      : fmt::format("Ends in {} s", seconds));
    }
    // The bar grows from a round dot at its left end.
    const double played = shown->length > 0.0 ? std::min(1.0, shown->elapsed / shown->length) : 1.0;
    // An ad of length 0 counts as fully played, which avoids dividing by zero. At 2 of 8 seconds
    // the bar is 0.25 * 720 = 180 wide.
    const float width = kTrackSize.x * std::max(kMinFill, static_cast<float>(played));
    m_progress->rectTransform().Place({0.0f, 0.5f}, {width, kTrackSize.y}, {0.0f, 0.0f}, {0.0f, 0.5f});
    m_close->SetActive(shown->closable);
}

// Acts only when the state changes, so the sound is muted once as an ad appears and unmuted once
// as it goes, not on every frame.
void TestAdScreen::SetShowing(bool showing) {
    if (showing == m_showing) {
        return;
    }
    m_showing = showing;
    m_view->SetActive(showing);
    AudioDevice::SetMuted(showing);
}

// No Refresh follows once this component is destroyed, so an ad still up at that moment would
// leave the game silent.
void TestAdScreen::OnDestroy() {
    if (m_showing) {
        AudioDevice::SetMuted(false);
    }
}

} // namespace engine

/*
 * Runs the test ad screen inside a small scene and checks that it covers the game, mutes it and
 * fits the window. The fixture builds an event system, a game canvas and the ad screen around one
 * shared network. Tests load and show ads through that network, step the frames with Seconds, and
 * then look at what the scene holds. The screen size, clock and mute state are static, so the
 * fixture sets or restores them around each test.
 */
#include "engine/ads/TestAdScreen.hpp"

#include "engine/ads/TestAdNetwork.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// A game canvas with a full-screen button face, and the test network's screen.
class TestAdScreenTest : public ::testing::Test {
  protected:
    TestAdScreenTest() {
        // The source reads the member on each call, so a test resizes the window by assigning
        // screenSize and running some frames.
        Canvas::SetScreenSizeSource([this] { return screenSize; });
        Time::Reset();
        scene.CreateObject("EventSystem").AddComponent<EventSystem>();
        GameObject& canvas = scene.CreateObject("GameCanvas");
        canvas.AddComponent<Canvas>();
        GameObject& face = scene.CreateObject("Face", &canvas.transform());
        gameFace = &face.AddComponent<Image>();
        gameFace->rectTransform().Stretch();
        TestAdSettings settings;
        settings.interstitial.length = 4.0;
        settings.interstitial.closeAfter = 2.0;
        network = std::make_shared<TestAdNetwork>(settings);
        screen = &scene.CreateObject("TestAds").AddComponent<TestAdScreen>();
        screen->Setup(network, TestAdLook{});
    }
    ~TestAdScreenTest() override {
        // The size source captures this and must be cleared before the fixture goes away. Sound is
        // switched back on because a test may end with an ad still showing.
        Canvas::SetScreenSizeSource({});
        AudioDevice::SetMuted(false);
        Time::Reset();
    }

    void Seconds(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 0.05 s gives 3.5, cut to 3 frames, and 2.5
        // s gives 150.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            Time::BeginFrame(Time::kFixedStep);
            scene.RunUpdate();
        }
    }

    void ShowAnAd() {
        std::shared_ptr<Ad> ad;
        network->Load(AdFormat::Interstitial, "", {},
                      [&ad](std::shared_ptr<Ad> loaded, auto) { ad = std::move(loaded); });
        // One second is enough only while the default interstitial load delay, which the fixture
        // leaves as it is, stays below that.
        Seconds(1.0);
        ASSERT_NE(ad, nullptr);
        ad->Show();
        Seconds(2.5); // the close button is up
    }

    RectTransform& Part(const char* name) const {
        for (auto* part : screen->gameObject().GetComponentsInChildren<RectTransform>()) {
            if (part->gameObject().name() == name) {
                return *part;
            }
        }
        // A reference cannot stand for a missing part, so a wrong name throws and fails the test
        // with that name.
        throw std::runtime_error(std::string("no part ") + name);
    }

    bool Tagged(std::string_view tag) const {
        for (auto* part : screen->gameObject().GetComponentsInChildren<RectTransform>()) {
            if (part->gameObject().CompareTag(tag)) {
                return true;
            }
        }
        return false;
    }

    Vec2 screenSize{540.0f, 960.0f};
    Scene scene;
    // The scene owns the objects behind this pointer and screen, so both are valid only as long as
    // it lives.
    Image* gameFace = nullptr;
    std::shared_ptr<TestAdNetwork> network;
    TestAdScreen* screen = nullptr;
};

TEST_F(TestAdScreenTest, AnAdCoversTheGameSilencesItAndOffersItsCloseWhenTheNetworkAllows) {
    std::shared_ptr<Ad> ad;
    network->Load(AdFormat::Interstitial, "", {},
                  [&ad](std::shared_ptr<Ad> loaded, auto) { ad = std::move(loaded); });
    Seconds(1.0);
    ASSERT_NE(ad, nullptr);
    const Vec2 centre{270.0f, 480.0f};
    // Taken before the show as a baseline: the same point must hit the game again once the ad has
    // closed.
    EXPECT_EQ(EventSystem::Current()->RaycastTop(centre), gameFace);
    EXPECT_FALSE(screen->isShowing());

    ad->Show();
    Seconds(0.1);
    EXPECT_TRUE(screen->isShowing());
    EXPECT_TRUE(AudioDevice::isMuted());
    EXPECT_NE(EventSystem::Current()->RaycastTop(centre), gameFace) << "the ad takes every touch";
    EXPECT_TRUE(Tagged(TestAdScreen::kPlayingTag));
    EXPECT_FALSE(Tagged(TestAdScreen::kCloseTag)) << "no close button before its time";

    // Brings the ad to about 2.1 s, just past closeAfter at 2.0; the next two seconds bring it to
    // 4.1 s, past its length of 4.0.
    Seconds(2.0);
    EXPECT_TRUE(Tagged(TestAdScreen::kCloseTag));
    Seconds(2.0);
    EXPECT_FALSE(Tagged(TestAdScreen::kPlayingTag)) << "played to its end";
    network->TapClose();
    Seconds(0.1);
    EXPECT_FALSE(screen->isShowing());
    EXPECT_FALSE(AudioDevice::isMuted());
    EXPECT_EQ(EventSystem::Current()->RaycastTop(centre), gameFace);
}

// Edges may coincide, so a part that reaches exactly to the border of the window still counts as
// inside.
bool Inside(const UiRect& inner, const UiRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The comparisons are strict, so parts that only touch do not overlap: a right edge at 10 and a
// left edge at 10 fail 10 < 10.
bool Overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(TestAdScreenTest, TheCardAndItsCloseButtonFitEveryShapeOfWindow) {
    // One ad serves all the sizes. The 2.5 s here and five steps of 3 frames make 2.75 s, so it is
    // still playing, with its close button up, at the last size.
    ShowAnAd();
    for (const Vec2 size : {Vec2{540.0f, 960.0f}, Vec2{1920.0f, 1080.0f}, Vec2{1000.0f, 1000.0f},
                            Vec2{720.0f, 1680.0f}, Vec2{2560.0f, 1080.0f}}) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        screenSize = size;
        Seconds(0.05);
        const UiRect window{0.0f, 0.0f, size.x, size.y};
        // The rectangles are read afresh after the frames have run, since the layout changes with
        // each window size.
        const UiRect card = Part("Card").ScreenRect();
        const UiRect close = Part("ButtonClose").ScreenRect();
        EXPECT_TRUE(Inside(card, window));
        EXPECT_TRUE(Inside(close, window));
        EXPECT_FALSE(Overlap(card, close));
        // For a window 1080 high the card must be taller than 324.
        EXPECT_GT(card.height, size.y * 0.3f) << "large enough to read";
    }
}

} // namespace
} // namespace engine

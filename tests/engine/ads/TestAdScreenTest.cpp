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

namespace engine {
namespace {

// A game canvas with a full-screen button face, and the test network's screen.
class TestAdScreenTest : public ::testing::Test {
  protected:
    TestAdScreenTest() {
        Canvas::SetScreenSizeSource([] { return Vec2{540.0f, 960.0f}; });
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
        Canvas::SetScreenSizeSource({});
        AudioDevice::SetMuted(false);
        Time::Reset();
    }

    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            Time::BeginFrame(Time::kFixedStep);
            scene.RunUpdate();
        }
    }

    bool Tagged(std::string_view tag) const {
        for (auto* part : screen->gameObject().GetComponentsInChildren<RectTransform>()) {
            if (part->gameObject().CompareTag(tag)) {
                return true;
            }
        }
        return false;
    }

    Scene scene;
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
    EXPECT_EQ(EventSystem::Current()->RaycastTop(centre), gameFace);
    EXPECT_FALSE(screen->isShowing());

    ad->Show();
    Seconds(0.1);
    EXPECT_TRUE(screen->isShowing());
    EXPECT_TRUE(AudioDevice::isMuted());
    EXPECT_NE(EventSystem::Current()->RaycastTop(centre), gameFace) << "the ad takes every touch";
    EXPECT_TRUE(Tagged(TestAdScreen::kPlayingTag));
    EXPECT_FALSE(Tagged(TestAdScreen::kCloseTag)) << "no close button before its time";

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

} // namespace
} // namespace engine

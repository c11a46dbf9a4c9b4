/*
 * Builds a small running game around AdmobController and lets a test move it frame by frame, with
 * a local network in place of real ads. Build stores the player's level and flags, optionally
 * saves remote values, creates the game objects and then activates the controller with its
 * network, clock and screen callbacks in place. From there Step moves network, runtime and clock
 * together, and the other helpers are built on it. Tests call Build before anything that steps or
 * touches ads, as network, runtime and ads are null until then.
 */
#pragma once

#include "engine/ads/TestAdNetwork.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/sdk/RecordingAnalytics.hpp"
#include "engine/sdk/RemoteConfigClient.hpp"
#include "engine/sdk/RemoteConfigStore.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/core/KeyString.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/services/AdmobController.hpp"
#include "game/services/FirebaseManager.hpp"
#include "tests/support/TempFolder.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace spritz::testing {

// A screen that asks for rewarded videos: records what it was paid, and on
// which thread.
struct RecordingRequester : RewardRequester {
    // Clearing this makes CanTakeReward refuse, as a screen that is not up would, so an earned
    // reward stays owed until it is set again.
    bool open = true;
    std::vector<RewardVideoType> paid;
    std::vector<std::thread::id> threads;

    bool CanTakeReward(RewardVideoType) const override { return open; }
    void TakeReward(RewardVideoType type) override {
        paid.push_back(type);
        threads.push_back(std::this_thread::get_id());
    }
};

// The ad controller over the local test network, with a player at a given
// level and, when asked, remote values kept from an earlier run. The
// network and the pacing clock advance with the frames; a test may move the
// clock on its own.
class AdsTest : public ::testing::Test {
  protected:
    struct Options {
        engine::TestAdSettings network{};
        int level = 5;
        bool adsRemoved = false;
        engine::ConfigValues remote{};
    };

    AdsTest() {
        engine::Log::SetStderr(false);
        engine::Prefs::Use(nullptr);
        engine::Time::Reset();
    }
    ~AdsTest() override {
        // The controller's callbacks capture this fixture, so the runtime goes while the members
        // they use are still alive. The store is let go next, before m_folder is destroyed along
        // with the other members.
        runtime.reset();
        engine::Prefs::Use(nullptr);
        engine::Time::Reset();
        engine::Log::SetStderr(true);
    }

    // The store in a file of the test's folder (a second run opens it again).
    void UseStoreFile() {
        // Drops the current store first, so Prefs does not still hold the file when it is opened
        // again.
        engine::Prefs::Use(nullptr);
        engine::Prefs::Use(std::make_shared<engine::KeyValueStore>(
            engine::KeyValueStore::Open(m_folder.path() / "prefs.sqlite")));
    }

    // Replaces the runtime and the network but leaves clock, waitingShown and messages as they
    // are, so a test that builds twice carries those over.
    void Build(const Options& options) {
        runtime = std::make_unique<engine::Runtime>();
        engine::Prefs::SetInt(KeyString::KEY_PLAYER_LEVEL, options.level);
        engine::Prefs::SetInt(KeyString::KEY_REMOVE_ADS, options.adsRemoved ? 1 : 0);
        engine::Scene& scene = runtime->scene();
        if (!options.remote.empty()) {
            engine::RemoteConfigOptions remote;
            remote.storeFile = m_folder.path() / "remote_config.json";
            // The file has to exist before FirebaseManager is created with a client that points to
            // it.
            engine::SaveRemoteConfig(remote.storeFile, {options.remote, std::chrono::system_clock::now()});
            scene.CreateObject("FirebaseManager")
                .AddComponent<FirebaseManager>(std::make_unique<engine::RemoteConfigClient>(remote), nullptr);
        }
        engine::GameObject& game = scene.CreateObject("GameManager");
        // Kept inactive while it is put together, so that m_PlayerInfo is set before the
        // components wake.
        game.SetActive(false);
        auto& player = game.AddComponent<PlayerInfo>();
        game.AddComponent<GameManager>().m_PlayerInfo = &player;
        game.SetActive(true);

        network = std::make_shared<engine::TestAdNetwork>(options.network);
        engine::GameObject& object = scene.CreateObject("AdmobController");
        // Inactive for the same reason: the controller must have its network, clock and screens
        // before activation, or it would start without them.
        object.SetActive(false);
        ads = &object.AddComponent<AdmobController>();
        ads->SetNetwork(network);
        ads->SetClock([this] { return clock; });
        ads->SetRequestKeyword("game");
        ads->SetScreens(AdScreens{[this] {
                                      ++waitingShown;
                                      waitingUp = true;
                                  },
                                  [this] { waitingUp = false; }, [this] { ++messages; }});
        object.SetActive(true);
        Step();
    }

    // The network moves first, so the game can react to a finished load or a closed ad in the same
    // frame. The clock moves last, so code run within a frame reads the time at which that frame
    // began.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            network->Advance(engine::Time::kFixedStep);
            runtime->Step(engine::Time::kFixedStep);
            clock += engine::Time::kFixedStep;
        }
    }
    // Adding 0.5 before the cast rounds to the nearest frame instead of cutting down: 2.5 s gives
    // 150.5, which becomes 150 frames.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

    bool AdOnScreen(engine::AdFormat format) const {
        const auto shown = network->onScreen();
        return shown && shown->format == format;
    }
    // Plays the ad on screen to its end (or for `seconds`), then taps close.
    void WatchAd(double seconds = 1e9) {
        double watched = 0.0;
        // Playing stops at the ad's length or after the given seconds, whichever comes first, but
        // not before the ad is closable. The default of 1e9 leaves the length to decide; 0.1
        // closes almost as soon as the button allows it.
        while (
            network->onScreen() && (watched < seconds || !network->onScreen()->closable) &&
            (network->onScreen()->elapsed < network->onScreen()->length || !network->onScreen()->closable)) {
            Step();
            watched += engine::Time::kFixedStep;
        }
        network->TapClose();
        // Gives the game frames to handle the close and any reward. The pacing test counts on
        // exactly four.
        Step(4);
    }
    // A first video watched by another screen, so that a rewarded load has
    // succeeded; the reload after it follows `reload`.
    void UseUpFirstVideo(const engine::TestAdSettings& reload) {
        StepSeconds(1.0);
        auto other = std::make_shared<RecordingRequester>();
        ads->ShowRewardVideo(RewardVideoType::ADD_MONEY, other);
        // Changed only once the first video has been requested, so that video comes from a load
        // under Build's settings and the next load follows the new ones.
        network->SetSettings(reload);
        WatchAd();
        // A failed ASSERT leaves this helper but not the test that called it, and the events would
        // then not be cleared.
        ASSERT_EQ(other->paid.size(), 1u);
        analytics.Clear();
    }

    // Gives entries such as "reward_type=ADD_MONEY" in the order sent. A value that is not a
    // string becomes "?", so a wrong type fails the comparison instead of disappearing.
    std::vector<std::string> RewardTypesSent() const {
        std::vector<std::string> types;
        for (const engine::AnalyticsEvent& event : analytics.events()) {
            if (event.name == "reward_video" && event.value) {
                const auto* text = std::get_if<std::string>(&*event.value);
                types.push_back(event.parameter + "=" + (text != nullptr ? *text : std::string("?")));
            }
        }
        return types;
    }

    engine::RecordingAnalytics analytics;
    std::unique_ptr<engine::Runtime> runtime;
    std::shared_ptr<engine::TestAdNetwork> network;
    AdmobController* ads = nullptr;
    // Starts far enough above zero that a test can set a last show a minute back and still have a
    // positive time.
    double clock = 1000.0;
    int waitingShown = 0;
    bool waitingUp = false;
    int messages = 0;

  private:
    test_support::TempFolder m_folder;
};

} // namespace spritz::testing

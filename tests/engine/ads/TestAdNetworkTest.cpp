/*
 * Drives the test ad network through simulated time and checks how ads load, show, fail and take
 * their settings. Load stores a completion in a LoadOutcome, AdvanceSeconds moves the clock frame
 * by frame, and Loaded joins the two to hand a test a ready ad. EventLog then counts what the ad
 * reports. The order in the show tests is load, set the events, show, then advance, since the
 * reports are checked only after a further frame.
 */
#include "engine/ads/TestAdNetwork.hpp"

#include "engine/store/SettingsFile.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

void AdvanceSeconds(TestAdNetwork& network, double seconds) {
    // The tolerance absorbs the rounding error that builds up in t. For 0.2 s the loop should run
    // 12 times; if t ended a hair below 0.2 after 12 additions, a plain comparison would add a
    // 13th frame. A length that is no whole number of frames is rounded up.
    for (double t = 0.0; t < seconds - 1e-9; t += kFrame) {
        network.Advance(kFrame);
    }
}

struct LoadOutcome {
    bool completed = false;
    std::shared_ptr<Ad> ad;
    std::optional<AdError> error;
    // A default id belongs to no thread, so comparing it means something only once completed is
    // known to be true.
    std::thread::id thread;
};

// The callback keeps a reference to outcome, so the caller's object must live until the load
// completes. The tests read it without a lock straight after Advance, which relies on the
// completion having finished by then.
LoadOutcome& Load(TestAdNetwork& network, AdFormat format, LoadOutcome& outcome) {
    network.Load(format, "unit", AdRequest{{"game"}},
                 [&outcome](std::shared_ptr<Ad> ad, std::optional<AdError> error) {
                     outcome.completed = true;
                     outcome.ad = std::move(ad);
                     outcome.error = std::move(error);
                     outcome.thread = std::this_thread::get_id();
                 });
    return outcome;
}

struct LoadCase {
    const char* name;
    bool network;
    bool fill;
    bool loadError;
    // Optional rather than a zero for success, because 0 is itself an expected error code in the
    // LoadError case.
    std::optional<int> errorCode; // none: an ad comes back
};

class TestAdLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(TestAdLoad, ComesBackAfterItsDelayAsTheSettingsSay) {
    const LoadCase& c = GetParam();
    TestAdSettings settings;
    settings.networkReachable = c.network;
    settings.rewarded.fill = c.fill;
    settings.rewarded.loadError = c.loadError;
    settings.rewarded.loadDelay = 2.0;
    TestAdNetwork network(settings);
    LoadOutcome outcome;
    Load(network, AdFormat::Rewarded, outcome);

    // Brackets the 2.0 s delay: 1.9 s is still too early, and 0.2 s more makes 2.1 s, just past
    // it.
    AdvanceSeconds(network, 1.9);
    EXPECT_FALSE(outcome.completed) << "not before its delay";
    AdvanceSeconds(network, 0.2);
    ASSERT_TRUE(outcome.completed);
    EXPECT_NE(outcome.thread, std::this_thread::get_id()) << "completions come on the network's thread";
    if (c.errorCode) {
        EXPECT_EQ(outcome.ad, nullptr);
        ASSERT_TRUE(outcome.error.has_value());
        EXPECT_EQ(outcome.error->code, *c.errorCode);
    } else {
        ASSERT_NE(outcome.ad, nullptr);
        EXPECT_FALSE(outcome.error.has_value());
        EXPECT_TRUE(outcome.ad->CanShow());
    }
    // The counters are kept per format, so a rewarded load must leave the interstitial count at
    // zero.
    EXPECT_EQ(network.loadsStarted(AdFormat::Rewarded), 1);
    EXPECT_EQ(network.loadsStarted(AdFormat::Interstitial), 0);
}

// The cases also fix which setting wins. LoadError and NetworkOff both leave fill on, yet an error
// is expected, so either condition overrides an available ad.
INSTANTIATE_TEST_SUITE_P(Behaviours, TestAdLoad,
                         ::testing::Values(LoadCase{"Fill", true, true, false, std::nullopt},
                                           LoadCase{"NoFill", true, false, false, 3},
                                           LoadCase{"LoadError", true, true, true, 0},
                                           LoadCase{"NetworkOff", false, true, false, 2}),
                         [](const auto& param) { return std::string(param.param.name); });

// Records every event of one ad.
struct EventLog {
    // The reward does not arrive through AdEvents: earned is raised by the callback that a test
    // passes to Show.
    int opened = 0, impressions = 0, paid = 0, clicked = 0, closed = 0, failed = 0, earned = 0;

    // The handlers capture this, so the log must stay in place for as long as the ad may still
    // report.
    AdEvents Events() {
        AdEvents events;
        events.opened = [this] { ++opened; };
        events.impression = [this] { ++impressions; };
        events.paid = [this](const AdValue&) { ++paid; };
        events.clicked = [this] { ++clicked; };
        events.closed = [this] { ++closed; };
        events.failedToShow = [this](const AdError&) { ++failed; };
        return events;
    }
};

// Waits for the delay set for that format plus one frame, so the load is due whatever the settings
// say. The result is null when the load ended in an error.
std::shared_ptr<Ad> Loaded(TestAdNetwork& network, AdFormat format) {
    LoadOutcome outcome;
    Load(network, format, outcome);
    AdvanceSeconds(network, network.settings().For(format).loadDelay + kFrame);
    return outcome.ad;
}

struct ShowCase {
    const char* name;
    double closeTappedAt; // seconds after the show
    int earned;
};

class TestAdShow : public ::testing::TestWithParam<ShowCase> {};

// A rewarded ad of 6 s whose close button comes at 2 s.
TEST_P(TestAdShow, ARewardedAdPaysOnlyWhenWatchedToTheEnd) {
    const ShowCase& c = GetParam();
    TestAdSettings settings;
    settings.rewarded.length = 6.0;
    settings.rewarded.closeAfter = 2.0;
    TestAdNetwork network(settings);
    auto ad = Loaded(network, AdFormat::Rewarded);
    ASSERT_NE(ad, nullptr);
    EventLog log;
    ad->SetEvents(log.Events());
    // Events are set before Show so that none of the reports from the first frame can be missed.
    ad->Show([&log] { ++log.earned; });
    EXPECT_FALSE(ad->CanShow()) << "an ad shows once";
    network.Advance(kFrame);
    EXPECT_EQ(log.opened, 1);
    EXPECT_EQ(log.impressions, 1);
    EXPECT_EQ(log.paid, 1);

    network.TapClose(); // before its time: ignored
    network.TapAd();
    // Time here counts on from the one frame already advanced. The 3.0 s case is past the close
    // time of 2 s but short of the 6 s length, so it earns nothing; the 6.1 s case has passed the
    // end and earns once.
    AdvanceSeconds(network, c.closeTappedAt);
    ASSERT_TRUE(network.onScreen().has_value());
    EXPECT_EQ(network.onScreen()->closable, c.closeTappedAt >= 2.0);
    network.TapClose();
    network.Advance(kFrame);
    EXPECT_FALSE(network.onScreen().has_value());
    // Exactly one close also shows that the early tap was dropped, not kept until the button
    // appeared.
    EXPECT_EQ(log.clicked, 1);
    EXPECT_EQ(log.closed, 1);
    EXPECT_EQ(log.earned, c.earned);
    EXPECT_EQ(log.failed, 0);
}

INSTANTIATE_TEST_SUITE_P(CloseTimes, TestAdShow,
                         ::testing::Values(ShowCase{"ClosedEarly", 3.0, 0},
                                           ShowCase{"WatchedToTheEnd", 6.1, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(TestAdNetwork, AnAdThatCannotShowReportsAFailureAndNeverComesOnScreen) {
    TestAdSettings settings;
    // Only showing is made to fail, so the load still delivers an ad and the failure has to come
    // through the events.
    settings.interstitial.showFails = true;
    TestAdNetwork network(settings);
    auto ad = Loaded(network, AdFormat::Interstitial);
    ASSERT_NE(ad, nullptr);
    EventLog log;
    ad->SetEvents(log.Events());
    ad->Show();
    network.Advance(kFrame);
    EXPECT_EQ(log.failed, 1);
    EXPECT_EQ(log.opened, 0);
    EXPECT_FALSE(network.onScreen().has_value());

    // A destroyed ad neither shows nor reports anything more.
    auto second = Loaded(network, AdFormat::Interstitial);
    // The second ad shares the log, so a report from it would raise failed from 1 to 2.
    second->SetEvents(log.Events());
    second->Destroy();
    EXPECT_FALSE(second->CanShow());
    second->Show();
    network.Advance(kFrame);
    EXPECT_EQ(log.failed, 1);
}

TEST(TestAdSettings, KeysOverrideTheDefaultsAndBadValuesKeepThem) {
    const SettingsFile file = SettingsFile::Parse(R"({
        "test_ads_network": "0",
        "test_ads_rewarded_fill": "0",
        "test_ads_rewarded_load_delay": "4.5",
        "test_ads_rewarded_length": "ten",
        "test_ads_interstitial_show_fails": "1",
        "test_ads_interstitial_close_after": "-1",
        "test_ads_interstitial_load_error": "yes"
    })",
                                                  "test");
    const TestAdSettings settings = TestAdSettings::FromSettings(file);
    // The bad values are of three kinds: "ten" is no number, "-1" is negative for a time, and
    // "yes" is neither "0" nor "1". Each is compared with a default-built settings object, so the
    // test holds if the defaults change.
    const TestAdSettings defaults;
    EXPECT_FALSE(settings.networkReachable);
    EXPECT_FALSE(settings.rewarded.fill);
    EXPECT_DOUBLE_EQ(settings.rewarded.loadDelay, 4.5);
    EXPECT_DOUBLE_EQ(settings.rewarded.length, defaults.rewarded.length);
    EXPECT_TRUE(settings.interstitial.showFails);
    EXPECT_DOUBLE_EQ(settings.interstitial.closeAfter, defaults.interstitial.closeAfter);
    EXPECT_EQ(settings.interstitial.loadError, defaults.interstitial.loadError);
    // Turning fill off for rewarded ads must not reach the interstitial settings, which have a key
    // of their own.
    EXPECT_TRUE(settings.interstitial.fill);
}

} // namespace
} // namespace engine

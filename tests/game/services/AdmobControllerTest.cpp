/*
 * Drives AdmobController frame by frame over a local test network to pin down when an interstitial
 * may show, how a request for a rewarded video ends, and when loads are tried again. A test fills
 * Options, calls Build, steps frames so that loads can finish, makes a request and plays the ad
 * with WatchAd. Results are read from the network (what is on screen, how many loads began), from
 * the fixture's counters for the waiting cover and the message, and from a RecordingRequester.
 * Rules with many combinations are tables run by parametrised tests; sequences that hinge on
 * timing have tests of their own.
 */
#include "game/services/AdmobController.hpp"

#include "tests/game/services/AdsTestScene.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace spritz {
namespace {

using engine::AdFormat;
using testing::AdsTest;
using testing::RecordingRequester;

// Both intervals differ, so a case shows which one applied.
const engine::ConfigValues kPacing = {{"ads_min_level_config", 3},
                                      {"ads_min_level_config_2", 8},
                                      {"ads_min_time_android_config", 60},
                                      {"ads_min_time_android_config_2", 30}};

// One interstitial request and its expected outcome. With kPacing the level must reach 3; level 9
// is held to the 60 second interval and level 8 to the 30 second one. Both bounds are inclusive:
// at level 9 an ad shown 60.0 s ago allows the next one, and 59.0 s ago does not.
struct PacingCase {
    const char* name;
    int level;
    std::optional<double> lastShownAgo; // none: never shown
    bool adsRemoved;
    bool interstitialFills;
    bool shown;
    bool mini = false; // ShowInterstitialMini: no level test, the second interval
};

class Pacing : public AdsTest, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(Pacing, AnInterstitialShowsOnlyWhenLevelIntervalFlagAndHandleAllow) {
    const PacingCase& c = GetParam();
    Options options;
    options.level = c.level;
    options.adsRemoved = c.adsRemoved;
    options.remote = kPacing;
    options.network.interstitial.fill = c.interstitialFills;
    Build(options);
    // The load begun by Build needs time to finish; without this second a refusal could come from
    // a missing handle instead of the rule under test.
    StepSeconds(1.0);
    if (c.lastShownAgo) {
        // Backdating the last show sets the gap exactly, without stepping a minute of frames. With
        // no value, lastTimeShow keeps its starting value, which must not hold back a first ad.
        ads->lastTimeShow = clock - *c.lastShownAgo;
    }
    if (c.mini) {
        ads->ShowInterstitialMini();
    } else {
        ads->ShowInterstitial();
    }
    EXPECT_EQ(AdOnScreen(AdFormat::Interstitial), c.shown);
    // The cover goes up once for an ad that shows, and a refused request must not flash it.
    EXPECT_EQ(waitingShown, c.shown ? 1 : 0);
    if (c.shown) {
        EXPECT_DOUBLE_EQ(ads->lastTimeShow, clock);
        // WatchAd steps four more frames after its tap on close, so a stamp taken at the close
        // lies four fixed steps behind the clock by the time it is checked.
        WatchAd();
        // The interval counts from the close too.
        EXPECT_DOUBLE_EQ(ads->lastTimeShow, clock - 4 * engine::Time::kFixedStep);
        EXPECT_FALSE(ads->HoldsScreen());
    }
}

// The mini rows show what that call leaves out: it shows at level 2, below the minimum of 3, and
// at level 9 it accepts a gap of 30 s where the ordinary call waits for 60. The name function
// gives gtest its case names, so they must stay unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Rule, Pacing,
    ::testing::Values(PacingCase{"BelowTheMinimumLevel", 2, std::nullopt, false, true, false},
                      PacingCase{"FirstAtTheMinimumLevel", 3, std::nullopt, false, true, true},
                      PacingCase{"FirstTierJustTooSoon", 9, 59.0, false, true, false},
                      PacingCase{"FirstTierOnTime", 9, 60.0, false, true, true},
                      PacingCase{"SecondTierJustTooSoon", 8, 29.0, false, true, false},
                      PacingCase{"SecondTierOnTime", 8, 30.0, false, true, true},
                      PacingCase{"AdsRemoved", 9, std::nullopt, true, true, false},
                      PacingCase{"NoHandle", 9, std::nullopt, false, false, false},
                      PacingCase{"MiniBelowTheMinimumLevel", 2, std::nullopt, false, true, true, true},
                      PacingCase{"MiniOnTheSecondInterval", 9, 30.0, false, true, true, true},
                      PacingCase{"MiniJustTooSoon", 9, 29.0, false, true, false, true}),
    [](const auto& param) { return std::string(param.param.name); });

// One rewarded request, described by what the network does before and after it is made.
// intersInstead feeds the remote value that permits an interstitial in place of a video that does
// not come; the requester is still paid then, but with adsRemoved set there is no such fallback
// and the message appears.
struct RewardCase {
    const char* name;
    bool firstVideoLoads; // a rewarded load succeeded before the request
    bool reloadFills;
    double reloadDelay;
    int intersInstead;
    bool adsRemoved;
    // Expected:
    int paid;
    bool interstitialShown;
    int messages;
    bool waited;
};

class RewardedFlow : public AdsTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardedFlow, TheRequesterIsPaidOnceOrTheMessageTellsThereIsNoVideo) {
    const RewardCase& c = GetParam();
    Options options;
    options.adsRemoved = c.adsRemoved;
    options.remote = {{"enable_inters_instead", c.intersInstead}};
    // The first load obeys this setting alone; the reload values are swapped in later, so the two
    // loads can have different outcomes.
    options.network.rewarded.fill = c.firstVideoLoads;
    Build(options);
    engine::TestAdSettings reload = network->settings();
    reload.rewarded.fill = c.reloadFills;
    reload.rewarded.loadDelay = c.reloadDelay;
    if (c.firstVideoLoads) {
        // Consumes the loaded video, so the request below depends on the reload. In the other
        // branch the reload settings are not applied at all, and no rewarded load ever succeeds.
        UseUpFirstVideo(reload);
    } else {
        StepSeconds(1.0);
    }

    auto requester = std::make_shared<RecordingRequester>();
    ads->ShowRewardVideo(RewardVideoType::TRIPLE_DAILY, requester);
    // Up to ten one-second checks, then the fallback.
    double shownAfter = -1.0;
    // Twelve seconds outlast the ten checks, so the fallback has had its chance when the loop
    // ends. shownAfter stays at -1 if no ad came up.
    for (double t = 0.0; t < 12.0 && shownAfter < 0.0; t += engine::Time::kFixedStep) {
        if (network->onScreen()) {
            shownAfter = t;
            break;
        }
        Step();
    }
    // Read before WatchAd, which closes the ad and would leave nothing to identify.
    const bool rewardedShown = AdOnScreen(AdFormat::Rewarded);
    EXPECT_EQ(AdOnScreen(AdFormat::Interstitial), c.interstitialShown);
    if (rewardedShown) {
        // The late video shows at the first check after its load.
        EXPECT_LE(shownAfter, c.reloadDelay + 1.1);
    }
    // With no ad up, WatchAd skips its playing loop, taps close and steps four frames, so the
    // cases that end in a message can share this path.
    WatchAd();
    Step(3);
    EXPECT_EQ(requester->paid.size(), static_cast<std::size_t>(c.paid));
    for (RewardVideoType type : requester->paid) {
        EXPECT_EQ(type, RewardVideoType::TRIPLE_DAILY);
    }
    // The event carries the requested reward type even when an interstitial stood in for the
    // video.
    EXPECT_EQ(RewardTypesSent(), c.paid == 1 ? std::vector<std::string>{"reward_type=TRIPLE_DAILY"}
                                             : std::vector<std::string>{});
    EXPECT_EQ(messages, c.messages);
    // UseUpFirstVideo raises the cover once for its own request, so one is the baseline in those
    // cases. When no load ever succeeded the baseline is zero and the count must stay there: the
    // message comes without any wait.
    EXPECT_EQ(waitingShown > (c.firstVideoLoads ? 1 : 0), c.waited);
    EXPECT_FALSE(waitingUp);
    EXPECT_FALSE(ads->isRewardRequestPending());
}

INSTANTIATE_TEST_SUITE_P(
    Flows, RewardedFlow,
    ::testing::Values(RewardCase{"Loaded", true, true, 0.5, 1, false, 1, false, 0, true},
                      RewardCase{"LateWithinTenChecks", true, true, 4.0, 1, false, 1, false, 0, true},
                      RewardCase{"NeverThenInterstitialInstead", true, false, 0.5, 1, false, 1, true, 0,
                                 true},
                      RewardCase{"NeverAndNoFallback", true, false, 0.5, 0, false, 0, false, 1, true},
                      RewardCase{"NeverAndAdsRemoved", true, false, 0.5, 1, true, 0, false, 1, true},
                      RewardCase{"NoLoadEverSucceeded", false, false, 0.5, 1, false, 0, false, 1, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AdsTest, FailedLoadsAreRetriedEveryTenSecondsAndRemovedAdsLoadNoInterstitial) {
    // Build makes a new network for each pass, so load counts start from zero. The two formats
    // fail in different ways, one without a fill and one with a load error, and both must be
    // retried; removing ads stops interstitial loads but leaves rewarded ones at four.
    for (const bool removed : {false, true}) {
        Options options;
        options.adsRemoved = removed;
        options.network.interstitial.fill = false;
        options.network.rewarded.loadError = true;
        Build(options);
        // Loads at 0, then 0.5 s + 10 s after each failure: 0, 10.5, 21, 31.5.
        StepSeconds(35.0);
        EXPECT_EQ(network->loadsStarted(AdFormat::Rewarded), 4) << "removed " << removed;
        EXPECT_EQ(network->loadsStarted(AdFormat::Interstitial), removed ? 0 : 4) << "removed " << removed;
    }
}

TEST_F(AdsTest, NoNetworkAtStartAsksForNothingUntilTheNextAttemptAMinuteLater) {
    Options options;
    options.network.networkReachable = false;
    Build(options);
    // The checks at 59 s and 61 s bracket the one-minute attempt. Going online in between must not
    // start a load by itself, but the next attempt has to find the network.
    StepSeconds(59.0);
    EXPECT_EQ(network->loadsStarted(AdFormat::Rewarded), 0);
    engine::TestAdSettings online = network->settings();
    online.networkReachable = true;
    network->SetSettings(online);
    StepSeconds(2.0);
    EXPECT_EQ(network->loadsStarted(AdFormat::Rewarded), 1);
    EXPECT_EQ(network->loadsStarted(AdFormat::Interstitial), 1);
}

// A second request while the first waits for its late video is refused:
// the first screen is paid once, with its own type; the second nothing.
TEST_F(AdsTest, ASecondRequestNeverPaysTwiceNorTheWrongScreen) {
    Build({});
    engine::TestAdSettings late = network->settings();
    late.rewarded.loadDelay = 3.0;
    UseUpFirstVideo(late);
    auto daily = std::make_shared<RecordingRequester>();
    auto upgrade = std::make_shared<RecordingRequester>();
    ads->ShowRewardVideo(RewardVideoType::TRIPLE_DAILY, daily);
    // The second request arrives while the 3 s load is still running. Three more seconds make 4.5
    // s, enough for the load and the one-second check after it.
    StepSeconds(1.5);
    ads->ShowRewardVideo(RewardVideoType::UPGRADE_SPRAY, upgrade);
    StepSeconds(3.0);
    ASSERT_TRUE(AdOnScreen(AdFormat::Rewarded));
    // Asks again with the video already up, the other moment at which a request could take over
    // the reward.
    ads->ShowRewardVideo(RewardVideoType::UPGRADE_SPRAY, upgrade);
    WatchAd();
    // A stray report of a reward after the payment pays nothing more.
    ads->OnRewardVideoCompleted();
    Step(5);
    EXPECT_EQ(daily->paid, std::vector<RewardVideoType>{RewardVideoType::TRIPLE_DAILY});
    EXPECT_TRUE(upgrade->paid.empty());
    EXPECT_EQ(RewardTypesSent(), std::vector<std::string>{"reward_type=TRIPLE_DAILY"});
}

TEST_F(AdsTest, NothingStartsOverAnAdOnScreen) {
    Build({});
    StepSeconds(1.0);
    ads->ShowInterstitial();
    ASSERT_TRUE(AdOnScreen(AdFormat::Interstitial));
    // Removes the interval as a reason for refusal, leaving the ad on screen as what must stop the
    // second interstitial.
    ads->lastTimeShow = -std::numeric_limits<double>::infinity();
    ads->ShowInterstitial();
    auto requester = std::make_shared<RecordingRequester>();
    ads->ShowRewardVideo(RewardVideoType::TRIPLE_DAILY, requester);
    EXPECT_FALSE(ads->isRewardRequestPending());
    EXPECT_EQ(waitingShown, 1);
    WatchAd();
    EXPECT_FALSE(network->onScreen().has_value()) << "the one ad was shown once";
    EXPECT_TRUE(requester->paid.empty());
    EXPECT_EQ(messages, 0);
}

// Earned while its screen is not up: kept, and paid once when it is.
TEST_F(AdsTest, ARewardWaitsForItsScreenAndIsPaidOnceOnTheMainThread) {
    Build({});
    StepSeconds(1.0);
    auto requester = std::make_shared<RecordingRequester>();
    ads->ShowRewardVideo(RewardVideoType::UPGRADE_SPRAY, requester);
    // The screen goes away after its request was accepted, so the reward is earned with nobody
    // ready to take it and has to stay owed.
    requester->open = false;
    WatchAd();
    Step(10);
    EXPECT_TRUE(requester->paid.empty());
    EXPECT_EQ(ads->owedRewardCount(), 1u);
    // The event is sent when the reward is earned, not when it is paid.
    EXPECT_EQ(RewardTypesSent(), std::vector<std::string>{"reward_type=UPGRADE_SPRAY"});
    requester->open = true;
    Step(10);
    EXPECT_EQ(requester->paid, std::vector<RewardVideoType>{RewardVideoType::UPGRADE_SPRAY});
    // The test thread drives the frames, so the payment must arrive on it; a list of exactly one
    // id also rules out a second payment.
    EXPECT_EQ(requester->threads, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(ads->owedRewardCount(), 0u);
}

// The waiting cover and the ad keep the back key off the screen until the
// ad is gone; a video closed early pays nothing and ends the request.
TEST_F(AdsTest, TheScreenIsHeldWhileAVideoIsOnItsWayOrOnScreen) {
    Build({});
    engine::TestAdSettings late = network->settings();
    late.rewarded.loadDelay = 2.0;
    UseUpFirstVideo(late);
    auto requester = std::make_shared<RecordingRequester>();
    ads->ShowRewardVideo(RewardVideoType::TRIPLE_DAILY, requester);
    EXPECT_TRUE(ads->HoldsScreen());
    EXPECT_TRUE(waitingUp);
    // The load ends after about 2 s, but the next one-second check comes at about 3 s, so at 2.5 s
    // the request is still waiting. One more second passes that check.
    StepSeconds(2.5);
    EXPECT_TRUE(ads->HoldsScreen()) << "still waiting for the late video";
    StepSeconds(1.0);
    ASSERT_TRUE(AdOnScreen(AdFormat::Rewarded));
    StepSeconds(4.0); // the cover goes after 3 s; the ad holds the screen
    EXPECT_FALSE(waitingUp);
    EXPECT_TRUE(ads->HoldsScreen());
    WatchAd(0.1); // closed as soon as the close button is up
    EXPECT_FALSE(ads->HoldsScreen());
    EXPECT_FALSE(ads->isRewardRequestPending());
    Step(10);
    EXPECT_TRUE(requester->paid.empty());
    EXPECT_TRUE(RewardTypesSent().empty());
}

TEST_F(AdsTest, AVideoThatFailsToShowPaysNothingAndLoadsAnother) {
    Options options;
    options.network.rewarded.showFails = true;
    Build(options);
    StepSeconds(1.0);
    auto requester = std::make_shared<RecordingRequester>();
    ads->ShowRewardVideo(RewardVideoType::TRIPLE_DAILY, requester);
    Step(5);
    EXPECT_FALSE(network->onScreen().has_value());
    EXPECT_FALSE(waitingUp);
    EXPECT_FALSE(ads->HoldsScreen());
    EXPECT_FALSE(ads->isRewardRequestPending());
    // The first load plus the one that replaces the failed video. The count is of loads started,
    // so five frames are enough to see it.
    EXPECT_EQ(network->loadsStarted(AdFormat::Rewarded), 2);
    EXPECT_TRUE(requester->paid.empty());
}

} // namespace
} // namespace spritz

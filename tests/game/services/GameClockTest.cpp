/*
 * Checks the text forms of local times and countdowns, and the clock that the game reads its local
 * time from. Given a start time the clock advances with simulated frames; without one, LocalNow
 * follows the wall clock.
 */
#include "game/services/GameClock.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"

#include <gtest/gtest.h>

namespace spritz {
namespace {

TEST(LocalDateTime, TextRoundTripsAndOnlyItsOwnFormParses) {
    const auto time = ParseLocalDateTime("2026-12-24 23:50:00");
    ASSERT_TRUE(time.has_value());
    EXPECT_EQ(FormatLocalDateTime(*time), "2026-12-24 23:50:00");
    EXPECT_EQ(FormatLocalDateTime(EndOfLocalDay(*time)), "2026-12-24 23:59:59");
    for (const char* bad : {"", "none", "24.12.2026 23:50", "tomorrow"}) {
        EXPECT_FALSE(ParseLocalDateTime(bad).has_value()) << bad;
    }
}

TEST(LocalDateTime, CountdownReadsTwoDigitsEachAndNeverBelowZero) {
    using std::chrono::seconds;
    // The first case is 25509 seconds, which splits into 7 hours, 5 minutes and 9 seconds.
    // Negative time shows as zero, and 30 hours stay 30 because hours are not wrapped into days.
    const struct {
        seconds left;
        const char* text;
    } cases[] = {{seconds{7 * 3600 + 5 * 60 + 9}, "07:05:09"},
                 {seconds{13 * 3600 + 59 * 60 + 59}, "13:59:59"},
                 {seconds{0}, "00:00:00"},
                 {seconds{-5}, "00:00:00"},
                 {seconds{30 * 3600}, "30:00:00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(CountdownText(c.left), c.text) << c.left.count();
    }
}

// Started at a given time, the clock runs on simulated frames and crosses midnight.
TEST(GameClock, StartedAtATimeItRunsOnWithTheFramesAcrossMidnight) {
    // Engine time is static, so what earlier tests ran up is cleared before the clock starts.
    engine::Time::Reset();
    engine::Runtime runtime;
    auto& clock = runtime.scene().CreateObject("Clock").AddComponent<GameClock>();
    clock.StartAt(*ParseLocalDateTime("2026-12-24 23:59:50"));
    EXPECT_EQ(&clock, GameClock::Instance());
    double before = clock.MonotonicSeconds();
    // The 900 steps add up to 15 seconds, taking 23:59:50 to 00:00:05 on the next day.
    for (int i = 0; i < 15 * 60; ++i) {
        runtime.Step(engine::Time::kFixedStep);
        ASSERT_GE(clock.MonotonicSeconds(), before);
        before = clock.MonotonicSeconds();
    }
    EXPECT_EQ(FormatLocalDateTime(LocalNow()), "2026-12-25 00:00:05");
}

TEST(GameClock, WithoutAStartItIsTheWallClock) {
    engine::Runtime runtime;
    runtime.scene().CreateObject("Clock").AddComponent<GameClock>();
    const auto now = WallClock::now();
    // The two readings are taken one after the other, so they are compared with some slack.
    EXPECT_LT(std::chrono::abs(LocalNow() - now), std::chrono::seconds{2});
}

} // namespace
} // namespace spritz

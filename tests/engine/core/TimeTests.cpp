/*
 * Checks the frame clock: how a frame's length is clamped and scaled, how the totals grow, and
 * what a reset restores. The clock is static and shared by the whole program, so the fixture
 * resets it on both sides of each test.
 */
#include "engine/core/Time.hpp"

#include <gtest/gtest.h>
#include <limits>

namespace engine::testing {
namespace {

class TimeTest : public ::testing::Test {
  protected:
    TimeTest() { Time::Reset(); }
    ~TimeTest() override { Time::Reset(); }
};

TEST_F(TimeTest, ScaleAppliesToFrameTimeOnly) {
    Time::SetTimeScale(0.5f);
    Time::BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    Time::BeginFrame(0.1f);
    // Two frames of 0.1 at half scale add 0.05 + 0.05 = 0.1 here, while the unscaled total reaches
    // 0.2.
    EXPECT_FLOAT_EQ(Time::TimeSinceStart(), 0.1f);
    EXPECT_FLOAT_EQ(Time::UnscaledTimeSinceStart(), 0.2f);
    EXPECT_EQ(Time::FrameCount(), 2);
}

TEST_F(TimeTest, ScaleNeverGoesNegative) {
    Time::SetTimeScale(-2.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    // A NaN scale has to end as 0, since NaN would spread into the frame time and stay in the
    // running total.
    Time::SetTimeScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    Time::BeginFrame(0.1f);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
}

struct ClampCase {
    float given;
    float expected;
};

class FrameLength : public TimeTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(FrameLength, IsClampedToASaneStep) {
    Time::BeginFrame(GetParam().given);
    EXPECT_EQ(Time::UnscaledDeltaTime(), GetParam().expected);
    EXPECT_EQ(Time::TimeSinceStart(), GetParam().expected);
}

// Lengths up to 0.25 pass unchanged, 3 and infinity come down to 0.25, and -1 and NaN become 0.
INSTANTIATE_TEST_SUITE_P(Table, FrameLength,
                         ::testing::Values(ClampCase{Time::kFixedStep, Time::kFixedStep},
                                           ClampCase{0.25f, 0.25f}, ClampCase{3.0f, 0.25f},
                                           ClampCase{-1.0f, 0.0f},
                                           ClampCase{std::numeric_limits<float>::infinity(), 0.25f},
                                           ClampCase{std::numeric_limits<float>::quiet_NaN(), 0.0f}));

TEST_F(TimeTest, ResetStartsAgainFromZero) {
    Time::SetTimeScale(2.0f);
    Time::BeginFrame(0.1f);
    Time::Reset();
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::TimeSinceStart(), 0.0f);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

} // namespace
} // namespace engine::testing

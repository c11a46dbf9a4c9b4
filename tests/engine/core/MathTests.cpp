/*
 * Checks the engine's rotation helpers: conversion between Euler angles and quaternions, axis
 * turns, angle wrapping and look rotations. Tables drive the Euler cases, and results are compared
 * as rotations as well as angles, because different angles can describe the same turn.
 */
#include "CoreTestSupport.hpp"
#include "engine/core/Math.hpp"

namespace engine::testing {
namespace {

struct EulerCase {
    Vec3 given;
    Vec3 readBack; // in 0..360
};

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, ReadsBackTheSameRotationInZeroTo360) {
    const EulerCase c = GetParam();
    const Quat q = EulerToQuat(c.given);
    const Vec3 back = QuatToEuler(q);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(back[i], 0.0f);
        EXPECT_LT(back[i], 360.0f);
    }
    // The angles are checked against the table, then the rotation they rebuild is checked against
    // the original one.
    EXPECT_TRUE(SameAngles(back, c.readBack));
    EXPECT_TRUE(SameRotation(EulerToQuat(back), q));
}

INSTANTIATE_TEST_SUITE_P(
    Table, EulerRoundTrip,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{30, 45, 60}, {30, 45, 60}},
                      EulerCase{{-30, -45, -60}, {330, 315, 300}}, EulerCase{{10, 370, 720}, {10, 10, 0}},
                      EulerCase{{0, 180, 0}, {0, 180, 0}}, EulerCase{{89, 10, 20}, {89, 10, 20}},
                      EulerCase{{271, 200, 300}, {271, 200, 300}},
                      // Past the pole the same turn reads back with x under 90.
                      EulerCase{{100, 0, 0}, {80, 180, 180}}, EulerCase{{180, 0, 0}, {0, 180, 180}}));

struct GimbalCase {
    Vec3 given;
};

class EulerGimbal : public ::testing::TestWithParam<GimbalCase> {};

// With x at 90 or -90, y and z turn about the same line, so only their combination is fixed and z
// can be zero. For {90, 30, 20} that leaves y = 30 - 20 = 10; for {-90, 10, 70} it leaves y = 10 +
// 70 = 80.
TEST_P(EulerGimbal, PutsTheFreeTurnIntoY) {
    const Quat q = EulerToQuat(GetParam().given);
    const Vec3 back = QuatToEuler(q);
    // Compared around the circle, since -90 may read back as 270.
    EXPECT_NEAR(std::remainder(back.x - GetParam().given.x, 360.0f), 0.0f, 0.05f);
    EXPECT_EQ(back.z, 0.0f);
    EXPECT_TRUE(SameRotation(EulerToQuat(back), q, 1e-5f));
}

INSTANTIATE_TEST_SUITE_P(Table, EulerGimbal,
                         ::testing::Values(GimbalCase{{90, 30, 20}}, GimbalCase{{90, 0, 45}},
                                           GimbalCase{{-90, 10, 70}}, GimbalCase{{270, 300, 10}}));

TEST(Handedness, PositiveTurnAboutYTurnsForwardIntoRight) {
    EXPECT_TRUE(Near(AngleAxis(90.0f, kUp) * kForward, kRight, 1e-6f));
    EXPECT_TRUE(Near(EulerToQuat({0, 90, 0}) * kForward, kRight, 1e-6f));
    // Clockwise seen from above: right goes to back.
    EXPECT_TRUE(Near(AngleAxis(90.0f, kUp) * kRight, -kForward, 1e-6f));
}

TEST(Handedness, EulerOrderIsZThenXThenY) {
    const Vec3 angles{20.0f, 30.0f, 40.0f};
    // In a quaternion product the rightmost turn acts first, so this applies z, then x, then y.
    const Quat stepwise =
        AngleAxis(angles.y, kUp) * AngleAxis(angles.x, kRight) * AngleAxis(angles.z, kForward);
    EXPECT_TRUE(SameRotation(EulerToQuat(angles), stepwise, 1e-6f));
}

TEST(AngleAxisEdge, ZeroAxisIsNoTurn) {
    // A zero vector has no direction to normalize, so the expected result is the identity; the
    // next check shows that an axis need not have unit length.
    EXPECT_TRUE(SameRotation(AngleAxis(45.0f, Vec3(0.0f)), kIdentity, 1e-7f));
    EXPECT_TRUE(SameRotation(AngleAxis(90.0f, Vec3(0.0f, 5.0f, 0.0f)), AngleAxis(90.0f, kUp), 1e-7f));
}

TEST(WrapDegreesEdge, BringsAnglesIntoZeroTo360) {
    EXPECT_EQ(WrapDegrees(0.0f), 0.0f);
    EXPECT_EQ(WrapDegrees(360.0f), 0.0f);
    EXPECT_EQ(WrapDegrees(-90.0f), 270.0f);
    EXPECT_EQ(WrapDegrees(725.0f), 5.0f);
    // Floats near 360 are about 3e-5 apart, so adding 360 to this tiny negative angle rounds to
    // exactly 360, which is outside the range.
    EXPECT_LT(WrapDegrees(-1e-7f), 360.0f);
}

TEST(LookRotationTest, ForwardAndUp) {
    const Quat q = LookRotation(kRight, kUp);
    EXPECT_TRUE(Near(q * kForward, kRight, 1e-6f));
    EXPECT_TRUE(Near(q * kUp, kUp, 1e-6f));

    // Up need not be square to forward: it is the closest perpendicular.
    const Vec3 forward = glm::normalize(Vec3(0.0f, -1.0f, 1.0f));
    const Quat tilted = LookRotation(forward, kUp);
    EXPECT_TRUE(Near(tilted * kForward, forward, 1e-6f));
    // Taking the part along forward out of up leaves (0, 0.5, 0.5), which normalizes to the
    // expected direction.
    EXPECT_TRUE(Near(tilted * kUp, glm::normalize(Vec3(0.0f, 1.0f, 1.0f)), 1e-6f));

    // A sideways up rolls the object.
    const Quat rolled = LookRotation(kForward, kRight);
    EXPECT_TRUE(Near(rolled * kUp, kRight, 1e-6f));
    EXPECT_TRUE(Near(rolled * kForward, kForward, 1e-6f));
}

TEST(LookRotationTest, DegenerateInputsStayUsable) {
    EXPECT_TRUE(SameRotation(LookRotation(Vec3(0.0f)), kIdentity, 1e-7f));
    // Here up gives no hint about the roll, so only the forward direction and the unit length are
    // checked.
    const Quat straightDown = LookRotation(-kUp, kUp); // up parallel to forward
    EXPECT_TRUE(Near(straightDown * kForward, -kUp, 1e-6f));
    EXPECT_NEAR(glm::length(straightDown), 1.0f, 1e-6f);
}

} // namespace
} // namespace engine::testing

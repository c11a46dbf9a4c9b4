#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"
#include "game/gameplay/CircularMovement.hpp"
#include "game/gameplay/RotateCopy.hpp"
#include "game/gameplay/SelfRotate.hpp"
#include "game/gameplay/ShowAss.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace spritz {
namespace {

constexpr float kStep = engine::Time::kFixedStep;

// Angle between two rotations, in degrees.
float AngleBetween(engine::Quat a, engine::Quat b) {
    const float dot = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(dot));
}

class SceneBehaviours : public ::testing::Test {
  protected:
    void SetUp() override { engine::Time::Reset(); }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(kStep);
        }
    }
    engine::Runtime runtime;
    engine::Scene& scene = runtime.scene();
};

TEST_F(SceneBehaviours, SelfRotateTurnsHalfATurnPerSecondAboutItsOwnUp) {
    engine::GameObject& object = scene.CreateObject("Spinner");
    object.transform().SetRotation(engine::AngleAxis(90.0f, engine::kRight)); // own up is now world +z
    const engine::Vec3 axis = object.transform().up();
    object.AddComponent<SelfRotate>();
    Step(30); // half a second: a quarter turn
    const engine::Quat expected = engine::AngleAxis(90.0f, axis) * engine::AngleAxis(90.0f, engine::kRight);
    EXPECT_LT(AngleBetween(object.transform().rotation(), expected), 0.05f);
}

TEST_F(SceneBehaviours, SelfRotate2UsesItsSpeed) {
    engine::GameObject& object = scene.CreateObject("Spinner");
    object.AddComponent<SelfRotate2>().m_Speed = 30.0f;
    Step(60);
    EXPECT_NEAR(object.transform().eulerAngles().y, 30.0f, 0.05f);
}

TEST_F(SceneBehaviours, RotateCopyFollowsTheOtherTransform) {
    engine::GameObject& leader = scene.CreateObject("Leader");
    engine::GameObject& parent = scene.CreateObject("Parent");
    parent.transform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    engine::GameObject& follower = scene.CreateObject("Follower", &parent.transform());
    follower.AddComponent<RotateCopy>().m_Transform = &leader.transform();
    leader.transform().SetEulerAngles({10.0f, 20.0f, 30.0f});
    Step(1);
    EXPECT_LT(AngleBetween(follower.transform().rotation(), leader.transform().rotation()), 0.01f);
}

TEST_F(SceneBehaviours, CircularMovementTurnsOncePerPeriodAndKeepsTheHandUpright) {
    engine::GameObject& ring = scene.CreateObject("Ring");
    engine::GameObject& hand = scene.CreateObject("Hand", &ring.transform());
    hand.transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    auto& circling = ring.AddComponent<CircularMovement>();
    circling.m_Hand = &hand;
    circling.m_Speed = 2.0f;

    Step(15); // an eighth of the period: z went down by 45 degrees
    EXPECT_NEAR(ring.transform().eulerAngles().z, 315.0f, 0.05f);
    EXPECT_LT(AngleBetween(hand.transform().rotation(), engine::kIdentity), 0.01f);
    // The hand rides the ring, 1 unit out, an eighth of a turn clockwise.
    EXPECT_NEAR(hand.transform().position().x, std::cos(glm::radians(-45.0f)), 1e-4f);
    EXPECT_NEAR(hand.transform().position().y, std::sin(glm::radians(-45.0f)), 1e-4f);
    Step(15);
    EXPECT_NEAR(ring.transform().eulerAngles().z, 270.0f, 0.05f);
    EXPECT_LT(AngleBetween(hand.transform().rotation(), engine::kIdentity), 0.01f);

    Step(90); // a whole period in all: back where it began
    EXPECT_LT(AngleBetween(ring.transform().rotation(), engine::kIdentity), 0.05f);
}

TEST_F(SceneBehaviours, ShowAssRocksBetweenMinusAndPlusFiveDegrees) {
    engine::GameObject& object = scene.CreateObject("Rocker");
    object.transform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    object.AddComponent<ShowAss>();
    float lowest = 0.0f;
    float highest = 0.0f;
    float yaw = 0.0f;
    std::vector<float> tilts;
    for (int frame = 0; frame < 240; ++frame) { // two cycles: 10 degrees at 10 degrees a second each way
        Step(1);
        float x = object.transform().localEulerAngles().x;
        x = x > 180.0f ? x - 360.0f : x;
        tilts.push_back(x);
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        yaw = object.transform().localEulerAngles().y;
    }
    EXPECT_NEAR(lowest, -5.0f, 0.2f);
    EXPECT_NEAR(highest, 5.0f, 0.2f);
    EXPECT_NEAR(yaw, 30.0f, 0.01f); // the other angles are kept
    // Up for a second, then down: after half a second it passes the middle rising,
    EXPECT_NEAR(tilts[29], 0.0f, 0.2f);
    EXPECT_GT(tilts[30], tilts[29]);
    // and after a second and a half it passes it falling.
    EXPECT_NEAR(tilts[89], 0.0f, 0.3f);
    EXPECT_LT(tilts[90], tilts[89]);
}

TEST_F(SceneBehaviours, ShowAssStopsWhenItsObjectIsDeactivated) {
    engine::GameObject& object = scene.CreateObject("Rocker");
    object.AddComponent<ShowAss>();
    Step(10);
    object.SetActive(false);
    const float frozen = object.transform().localEulerAngles().x;
    object.SetActive(true);
    Step(10);
    EXPECT_FLOAT_EQ(object.transform().localEulerAngles().x, frozen);
}

} // namespace
} // namespace spritz

/*
 * Pins down the numbers behind ease curves, transform and value tweens, and splines. The tween
 * tests start a tween, step frames of 1/60 s and compare at frames worked out from the length, so
 * 0.5 s means 30 frames. Checks on the way test the ease or the path, while checks at the last
 * frame ask for the target itself, by exact equality where no parent transform or rotation maths
 * blurs it. Curves and splines are evaluated directly, without a runtime. The last test also
 * avoids the fixture, since that would supply the runtime it has to do without.
 */
#include "FlowTestSupport.hpp"
#include "engine/flow/Ease.hpp"
#include "engine/flow/Spline.hpp"
#include "engine/flow/Tweens.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

// Overshoot factor s in the back curves, where in-back is (s + 1)t³ - s·t². It is repeated here so
// that the table works out its expected values independently of the engine.
constexpr float kBack = 1.70158f;

// Same rotation (q and -q turn alike).
::testing::AssertionResult SameRotation(Quat a, Quat b, float tolerance = 1e-5f) {
    // The absolute value folds q and -q together. The dot product is the cosine of half the angle
    // between the rotations, so a tolerance of 1e-5 lets them differ by about 0.5 degrees, and
    // 1e-6 by about 0.16.
    const float dot = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    if (dot > 1.0f - tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "rotations differ, |dot| = " << dot;
}

::testing::AssertionResult Near(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    // A NaN in either vector makes the comparison false, so it is reported as a failure and cannot
    // slip through.
    if (glm::distance(a, b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

// One table row: the curve, the progress put in and the value that must come out.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

class EaseShape : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseShape, HasTheRightValue) {
    const EaseCase c = GetParam();
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-6f);
}

// In-back at 0.5 is 2.70158 · 0.125 - 1.70158 · 0.25, about -0.088, and out-back mirrors it at
// about 1.088. The last two rows check that progress is clamped to 0..1: without that, out-quad at
// -1 would give -3 and in-quad at 2 would give 4.
INSTANTIATE_TEST_SUITE_P(
    Table, EaseShape,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f, 0.5f}, EaseCase{Ease::Linear, 0.2f, 0.2f},
                      EaseCase{Ease::InQuad, 0.5f, 0.25f}, EaseCase{Ease::OutQuad, 0.5f, 0.75f},
                      EaseCase{Ease::InOutQuad, 0.25f, 0.125f}, EaseCase{Ease::InOutQuad, 0.5f, 0.5f},
                      EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
                      EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::InOutCubic, 0.25f, 0.0625f},
                      EaseCase{Ease::InOutCubic, 0.75f, 0.9375f},
                      EaseCase{Ease::InBack, 0.5f, (kBack + 1.0f) * 0.125f - kBack * 0.25f},
                      EaseCase{Ease::OutBack, 0.5f, 1.0f - (kBack + 1.0f) * 0.125f + kBack * 0.25f},
                      EaseCase{Ease::OutQuad, -1.0f, 0.0f}, EaseCase{Ease::InQuad, 2.0f, 1.0f}));

TEST(EaseEnds, EveryCurveRunsFromZeroToOne) {
    for (Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                      Ease::OutCubic, Ease::InOutCubic, Ease::InBack, Ease::OutBack}) {
        // The number of the enum value names the failing curve, as the loop has no test name of
        // its own per curve.
        EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-6f) << static_cast<int>(ease);
        EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-6f) << static_cast<int>(ease);
    }
}

TEST(EaseEnds, BackCurvesOvershoot) {
    float highest = 0.0f;
    float highestAt = 0.0f;
    float lowest = 0.0f;
    // Samples in steps of 0.01. By the table's formula in-back dips to about -0.1 near t = 0.42,
    // and out-back peaks at about 1.1 near 0.58, so the limits of 0.05 leave ample room.
    for (int i = 0; i <= 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        if (Evaluate(Ease::OutBack, t) > highest) {
            highest = Evaluate(Ease::OutBack, t);
            highestAt = t;
        }
        lowest = std::min(lowest, Evaluate(Ease::InBack, t));
    }
    EXPECT_GT(highest, 1.05f);
    EXPECT_LT(highestAt, 1.0f) << "the peak comes before the end";
    EXPECT_LT(lowest, -0.05f) << "in-back pulls back first";
}

class TweenTest : public FlowTest {
  protected:
    GameObject& Make(const char* name = "tweened") { return scene().CreateObject(name); }
};

// One kind of transform tween, its awkward target and how to read the result.
struct EndCase {
    const char* name;
    // Returns the handle so that the test can set the same ease on each kind of tween.
    std::function<Tween(GameObject&)> start;
    // Local values are compared exactly. World values get a small tolerance, because they pass
    // through the parent's transform and back and pick up rounding.
    std::function<bool(GameObject&)> atTarget;
};

// Uses WithParamInterface because the fixture already derives from the gtest Test class;
// TestWithParam would bring in that base a second time.
class TweenEnd : public TweenTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TweenEnd, FinalValueIsExactlyTheTarget) {
    const EndCase& c = GetParam();
    // Under a turned, scaled parent, so world and local differ.
    GameObject& parent = Make("parent");
    parent.transform().SetLocalPosition({0.3f, -1.7f, 2.1f});
    parent.transform().SetLocalEulerAngles({10.0f, 33.0f, 5.0f});
    parent.transform().SetLocalScale({1.5f, 0.7f, 2.0f});
    GameObject& object = scene().CreateObject("child", &parent.transform());
    object.transform().SetLocalPosition({0.1f, 0.2f, 0.3f});
    c.start(object).SetEase(Ease::OutBack);
    // Out-back crosses its target before the end, first at t of about 0.37, which is between
    // frames 15 and 16 of 42. Frame 10 lies before that, so a value at the target here would be a
    // real error.
    Frames(10);
    EXPECT_FALSE(c.atTarget(object)) << "still on the way";
    // Makes 41 frames in all, one short of the end, so the tween must still count as running.
    Frames(31);
    EXPECT_TRUE(Tweens::IsTweening(object));
    Frames(1); // 0.7 s = 42 frames
    EXPECT_TRUE(c.atTarget(object));
    EXPECT_FALSE(Tweens::IsTweening(object));
}

// Sums and fractions that floats cannot hold exactly. A tween that ends on start + (target -
// start) could miss them by a rounding step, so the exact checks require the target itself to be
// written at the end.
const Vec3 kTo{0.1f + 0.2f, 1.0f / 3.0f, -7.77f};
const Vec3 kEuler{0.0f, 90.0f, 0.0f};

// The rows for a single local axis also expect the other two to keep the child's starting values,
// 0.2 and 0.3 for example, so a tween that writes the whole position from elsewhere would fail.
INSTANTIATE_TEST_SUITE_P(
    Table, TweenEnd,
    ::testing::Values(
        EndCase{"Move", [](GameObject& o) { return Tweens::Move(o, kTo, 0.7f); },
                [](GameObject& o) { return Near(o.transform().position(), kTo, 2e-6f); }},
        EndCase{"MoveLocal", [](GameObject& o) { return Tweens::MoveLocal(o, kTo, 0.7f); },
                [](GameObject& o) { return o.transform().localPosition() == kTo; }},
        EndCase{"MoveLocalX", [](GameObject& o) { return Tweens::MoveLocalX(o, kTo.x, 0.7f); },
                [](GameObject& o) { return o.transform().localPosition() == Vec3(kTo.x, 0.2f, 0.3f); }},
        EndCase{"MoveLocalY", [](GameObject& o) { return Tweens::MoveLocalY(o, kTo.y, 0.7f); },
                [](GameObject& o) { return o.transform().localPosition() == Vec3(0.1f, kTo.y, 0.3f); }},
        EndCase{"MoveLocalZ", [](GameObject& o) { return Tweens::MoveLocalZ(o, kTo.z, 0.7f); },
                [](GameObject& o) { return o.transform().localPosition() == Vec3(0.1f, 0.2f, kTo.z); }},
        EndCase{"MoveX", [](GameObject& o) { return Tweens::MoveX(o, kTo.x, 0.7f); },
                [](GameObject& o) { return std::abs(o.transform().position().x - kTo.x) < 2e-6f; }},
        EndCase{"MoveY", [](GameObject& o) { return Tweens::MoveY(o, kTo.y, 0.7f); },
                [](GameObject& o) { return std::abs(o.transform().position().y - kTo.y) < 2e-6f; }},
        EndCase{"MoveZ", [](GameObject& o) { return Tweens::MoveZ(o, kTo.z, 0.7f); },
                [](GameObject& o) { return std::abs(o.transform().position().z - kTo.z) < 2e-6f; }},
        EndCase{"Scale", [](GameObject& o) { return Tweens::Scale(o, kTo, 0.7f); },
                [](GameObject& o) { return o.transform().localScale() == kTo; }},
        EndCase{"RotateLocal", [](GameObject& o) { return Tweens::RotateLocal(o, kEuler, 0.7f); },
                [](GameObject& o) {
                    // The expected side is normalised because an exact comparison leaves no room
                    // for a length slightly off 1.
                    return o.transform().localRotation() == glm::normalize(EulerToQuat(kEuler));
                }},
        EndCase{
            "Rotate", [](GameObject& o) { return Tweens::Rotate(o, kEuler, 0.7f); },
            [](GameObject& o) { return SameRotation(o.transform().rotation(), EulerToQuat(kEuler), 1e-6f); }},
        EndCase{"MoveSplineLocal",
                [](GameObject& o) {
                    // The first point is the child's own starting position, so the path begins
                    // without a jump.
                    return Tweens::MoveSplineLocal(o, {{0.1f, 0.2f, 0.3f}, {2.0f, 5.0f, 0.0f}, kTo}, 0.7f);
                },
                [](GameObject& o) { return o.transform().localPosition() == kTo; }}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(TweenTest, ValueTweenFollowsItsEaseAndEndsExactly) {
    float value = -1.0f;
    std::vector<float> seen;
    Tweens::Value(0.1f, 0.3f, 1.0f, [&](float v) {
        value = v;
        seen.push_back(v);
    }).SetEase(Ease::InQuad);
    Frames(30);
    // Half way in time, in-quad has covered a quarter of the distance: 0.1 + 0.2 · 0.25 = 0.15.
    EXPECT_NEAR(value, 0.1f + 0.2f * 0.25f, 1e-5f);
    Frames(30);
    EXPECT_EQ(value, 0.3f);
    // One call per frame for 60 frames: starting the tween makes no extra call, and the end value
    // comes with the last regular one.
    EXPECT_EQ(seen.size(), 60u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    Frames(5);
    EXPECT_EQ(seen.size(), 60u) << "an ended tween sets nothing more";
}

TEST_F(TweenTest, VectorValueTweens) {
    Vec2 anchored{0.0f};
    Vec4 colour{0.0f};
    Tweens::Value(Vec2(0.0f, 100.0f), Vec2(-1200.0f, 0.0f), 0.25f, [&](Vec2 v) { anchored = v; });
    Tweens::Value(Vec4(1.0f), Vec4(1.0f, 1.0f, 1.0f, 0.0f), 0.5f, [&](Vec4 v) { colour = v; });
    // Fifteen frames are 0.25 s, the whole length of the first tween and half of the second, so
    // alpha has gone from 1 to 0.5.
    Frames(15);
    EXPECT_EQ(anchored, Vec2(-1200.0f, 0.0f));
    EXPECT_NEAR(colour.w, 0.5f, 1e-5f);
    Frames(15);
    EXPECT_EQ(colour, Vec4(1.0f, 1.0f, 1.0f, 0.0f));
}

TEST_F(TweenTest, TimeScaleStretchesTweens) {
    Time::SetTimeScale(0.5f);
    GameObject& object = Make();
    Tweens::MoveLocal(object, {10.0f, 0.0f, 0.0f}, 1.0f);
    // Sixty frames are one real second but only 0.5 s of scaled time, so the one-second tween is
    // half way and needs 120 frames in all.
    Frames(60);
    EXPECT_NEAR(object.transform().localPosition().x, 5.0f, 1e-4f);
    Frames(60);
    EXPECT_EQ(object.transform().localPosition().x, 10.0f);
}

TEST_F(TweenTest, AxisTweensRunTogether) {
    GameObject& coin = Make("coin");
    coin.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    // Three tweens share one object, so each has to write its own axis and leave the others as
    // they are; one that wrote the whole position would undo its neighbours.
    Tweens::MoveLocalX(coin, -4.0f, 0.5f).SetEase(Ease::OutQuad);
    Tweens::MoveLocalY(coin, 6.0f, 0.5f).SetEase(Ease::InQuad);
    Tweens::MoveLocalZ(coin, 0.0f, 0.25f).SetEase(Ease::InQuad);
    Frames(15);
    const Vec3 half = coin.transform().localPosition();
    // At half time out-quad stands at 0.75 and in-quad at 0.25, giving x = -2.75 and y = 3. The z
    // tween is half as long and has just ended on 0.
    EXPECT_NEAR(half.x, 1.0f - 5.0f * 0.75f, 1e-4f);
    EXPECT_NEAR(half.y, 2.0f + 4.0f * 0.25f, 1e-4f);
    EXPECT_EQ(half.z, 0.0f);
    Frames(15);
    EXPECT_EQ(coin.transform().localPosition(), Vec3(-4.0f, 6.0f, 0.0f));
}

TEST_F(TweenTest, DelayHoldsTheTweenAndItReadsItsStartWhenItBegins) {
    GameObject& object = Make();
    Tweens::MoveLocalX(object, 10.0f, 0.5f).SetDelay(0.5f);
    Frames(15);
    EXPECT_EQ(object.transform().localPosition().x, 0.0f);
    object.transform().SetLocalPosition({4.0f, 0.0f, 0.0f}); // moved by someone else meanwhile
    // The first 15 frames use up the rest of the delay, and the next 15 are half of the tween: 4 +
    // (10 - 4) · 0.5 = 7. A start read at creation would give 5.
    Frames(15 + 15);
    EXPECT_NEAR(object.transform().localPosition().x, 7.0f, 1e-4f) << "half way from 4, not from 0";
    EXPECT_TRUE(Tweens::IsTweening(object));
    Frames(15);
    EXPECT_EQ(object.transform().localPosition().x, 10.0f);
}

TEST_F(TweenTest, DelayedTweenCountsAsTweening) {
    GameObject& object = Make();
    Tweens::Scale(object, Vec3(2.0f), 0.1f).SetDelay(1.0f);
    EXPECT_TRUE(Tweens::IsTweening(object));
    Frames(60);
    EXPECT_TRUE(Tweens::IsTweening(object));
    // The delay takes 60 frames and the tween itself 6, so it ends at frame 66.
    Frames(6);
    EXPECT_FALSE(Tweens::IsTweening(object));
}

TEST_F(TweenTest, OnCompleteRunsOnceAfterTheEndValueAndMayChain) {
    // The level object's bounce: up to 1.2 with out-back, then back with in-back.
    GameObject& object = Make("level");
    int completions = 0;
    Vec3 scaleSeenAtEnd{0.0f};
    Tweens::Scale(object, Vec3(1.2f), 0.55f).SetEase(Ease::OutBack).OnComplete([&] {
        ++completions;
        scaleSeenAtEnd = object.transform().localScale();
        // Starts a tween from within the step that is ending another, so the running step must
        // cope with additions.
        Tweens::Scale(object, Vec3(1.0f), 0.6f).SetEase(Ease::InBack).OnComplete([&] { ++completions; });
    });
    float lowest = 2.0f;
    // 0.55 s is 33 frames. The object still counts as tweening after the last of them, because the
    // callback has started the next tween by then.
    for (int frame = 0; frame < 33; ++frame) {
        Frames(1);
        EXPECT_TRUE(Tweens::IsTweening(object)) << frame;
    }
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(scaleSeenAtEnd, Vec3(1.2f));
    // 0.6 s is 36 frames. In-back first goes negative, so on the way from 1.2 to 1.0 the scale
    // rises to about 1.22 before it falls.
    for (int frame = 0; frame < 36; ++frame) {
        Frames(1);
        lowest = std::min(lowest, object.transform().localScale().x);
    }
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(object.transform().localScale(), Vec3(1.0f));
    EXPECT_GT(lowest, 1.0f - 1e-6f) << "in-back pulls away from the target (up), not below it";
    EXPECT_FALSE(Tweens::IsTweening(object));
    Frames(10);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, CancelStopsWithoutCompletion) {
    GameObject& a = Make("a");
    GameObject& b = Make("b");
    int completions = 0;
    Tween byHandle = Tweens::MoveLocalX(a, 5.0f, 1.0f).OnComplete([&] { ++completions; });
    Tweens::MoveLocalY(a, 5.0f, 1.0f).OnComplete([&] { ++completions; });
    Tweens::MoveLocalX(b, 5.0f, 1.0f).OnComplete([&] { ++completions; });
    Frames(30);
    // Stops the x tween only; the y tween on the same object goes on until the cancel by object
    // below.
    byHandle.Cancel();
    EXPECT_FALSE(byHandle.IsActive());
    EXPECT_TRUE(Tweens::IsTweening(a));
    Tweens::Cancel(a);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(Tweens::IsTweening(b));
    const Vec3 stopped = a.transform().localPosition();
    Frames(60);
    EXPECT_EQ(a.transform().localPosition(), stopped);
    EXPECT_EQ(b.transform().localPosition().x, 5.0f);
    // The one completion belongs to b; neither way of cancelling may call the callback.
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TweenOnDestroyedObjectIsDroppedWithoutCompletion) {
    GameObject& doomed = Make("diamond");
    int completions = 0;
    float ownedValue = 0.0f;
    Tweens::MoveLocalZ(doomed, 3.0f, 0.5f).OnComplete([&] { ++completions; });
    // This overload ties a value tween to an object, so it must end with that object even though
    // it never touches its transform.
    Tweens::Value(doomed, 0.0f, 1.0f, 0.5f, [&](float v) { ownedValue = v; }).OnComplete([&] {
        ++completions;
    });
    Frames(10);
    scene().Destroy(doomed);
    // No frame has run since Destroy, so the tweens must already be off when it returns, before
    // the object itself is removed.
    EXPECT_FALSE(Tweens::IsTweening(doomed)) << "already going";
    const float valueAtDestroy = ownedValue;
    Frames(60);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(ownedValue, valueAtDestroy);
    // The tweens must leave the list of active ones, not just fall silent in it.
    EXPECT_EQ(runtime.tweens().activeCount(), 0u);
}

TEST_F(TweenTest, TweenOnInactiveObjectKeepsRunning) {
    GameObject& popup = Make("popup");
    popup.SetActive(false);
    Tweens::Scale(popup, Vec3(1.2f), 0.1f);
    // Six frames are the full 0.1 s. Being inactive holds back a component's Update but not a
    // tween on the object.
    Frames(6);
    EXPECT_EQ(popup.transform().localScale(), Vec3(1.2f));
}

TEST_F(TweenTest, RotateAroundOwnPositionLeavesPositionToOtherTweens) {
    // The key's flight: a full turn about world z while rising.
    GameObject& key = Make("key");
    key.transform().SetPosition({1.0f, 2.0f, 3.0f});
    key.transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    const Quat start = key.transform().rotation();
    // A full turn starts and ends in the same orientation, so blending between the two ends would
    // not move at all. The tween has to turn by angle, which the check at 180 degrees shows.
    Tweens::RotateAround(key, kForward, 360.0f, 0.5f);
    Tweens::MoveLocalY(key, 2.5f, 0.5f);
    Frames(15);
    // The turn stands to the left of the start rotation, which makes it a turn about the world
    // axis, not the key's own tilted one.
    EXPECT_TRUE(SameRotation(key.transform().rotation(), AngleAxis(180.0f, kForward) * start));
    EXPECT_TRUE(Near(key.transform().position(), {1.0f, 2.25f, 3.0f}));
    Frames(15);
    EXPECT_TRUE(SameRotation(key.transform().rotation(), start, 1e-6f));
    // Exact equality here means that the rotation has added no rounding to the position.
    EXPECT_EQ(key.transform().position(), Vec3(1.0f, 2.5f, 3.0f));
}

TEST_F(TweenTest, RotateAroundAPointCarriesThePosition) {
    GameObject& object = Make();
    object.transform().SetPosition({3.0f, 1.0f, 0.0f});
    // The offset from the point is (1, 1, 0). The turn takes its x part to -z and keeps the
    // height, so the object ends at (2, 0, 0) + (0, 1, -1).
    Tweens::RotateAround(object, Vec3(2.0f, 0.0f, 0.0f), kUp, 90.0f, 0.5f);
    Frames(30);
    // +90 about y turns +x into -z (left-handed, clockwise from above).
    EXPECT_TRUE(Near(object.transform().position(), {2.0f, 1.0f, -1.0f}, 1e-5f));
    EXPECT_TRUE(SameRotation(object.transform().rotation(), AngleAxis(90.0f, kUp)));
}

TEST_F(TweenTest, RotateTakesTheShortWay) {
    GameObject& object = Make();
    object.transform().SetEulerAngles({0.0f, 350.0f, 0.0f});
    Tweens::Rotate(object, {0.0f, 10.0f, 0.0f}, 1.0f);
    Frames(30);
    // From 350 to 10 the short way is 20 degrees through 0; the long way would stand at 180 here.
    EXPECT_TRUE(SameRotation(object.transform().rotation(), EulerToQuat({0.0f, 0.0f, 0.0f})));
}

TEST_F(TweenTest, BadLengthsAreLoggedAndEndAtTheFirstStep) {
    LogCapture capture;
    // NaN needs its own case, since a plain test for less than zero is false for it.
    for (float seconds : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        GameObject& object = Make();
        int completions = 0;
        Tweens::MoveLocalX(object, 2.0f, seconds).OnComplete([&] { ++completions; });
        Frames(1);
        EXPECT_EQ(object.transform().localPosition().x, 2.0f) << seconds;
        EXPECT_EQ(completions, 1) << seconds;
    }
    EXPECT_EQ(capture.lines.size(), 2u) << "zero is a fine length; negative and NaN are not";
}

TEST_F(TweenTest, SplineTweenWalksThePathWithDoubledHandles) {
    // The coin's flight: P, P, M, T, T in local space, quadratic ease-in.
    const Vec3 p{0.0f, 0.0f, 0.0f};
    const Vec3 m{300.0f, 500.0f, 0.0f};
    const Vec3 t{-200.0f, 900.0f, 0.0f};
    GameObject& coin = Make("coin");
    coin.transform().SetLocalPosition(p);
    Tweens::MoveSplineLocal(coin, {p, p, m, t, t}, 1.0f).SetEase(Ease::InQuad);
    float closestToM = 1e9f;
    // Stops one frame before the end. The path is at least 1223 units long, and near the middle
    // point the coin covers roughly 28 of them per frame, so the nearest sample falls well within
    // 25 but seldom on the point itself.
    for (int i = 0; i < 59; ++i) {
        Frames(1);
        closestToM = std::min(closestToM, glm::distance(coin.transform().localPosition(), m));
    }
    EXPECT_LT(closestToM, 25.0f) << "passes by the middle point within a frame's travel";
    Frames(1);
    EXPECT_EQ(coin.transform().localPosition(), t);
}

TEST_F(TweenTest, EmptySplineIsIgnoredWithALogLine) {
    LogCapture capture;
    GameObject& object = Make();
    // With no points there is no target, so the caller gets an idle handle and nothing is started.
    Tween tween = Tweens::MoveSplineLocal(object, {}, 1.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(object));
    EXPECT_TRUE(capture.Contains("no points"));
}

TEST(SplinePath, StartsAndEndsExactlyAndPassesThroughEveryPoint) {
    const std::vector<Vec3> points{
        {0.1f, 0.0f, 0.0f}, {1.0f, 2.0f, 0.0f}, {3.0f, 1.0f, 1.0f}, {-2.0f, 5.0f, 0.3f}};
    const Spline spline(points);
    EXPECT_EQ(spline.At(0.0f), points.front());
    EXPECT_EQ(spline.At(1.0f), points.back());
    // Values outside 0..1 are held at the ends, not carried on past them.
    EXPECT_EQ(spline.At(-0.5f), points.front());
    EXPECT_EQ(spline.At(1.5f), points.back());
    for (const Vec3& point : points) {
        float closest = 1e9f;
        // Where along the path an inner point lies is not known beforehand, so the path is scanned
        // closely. It is a little over 11 units long, so samples lie about 0.003 apart, within the
        // limit of 0.005.
        for (int i = 0; i <= 4000; ++i) {
            closest = std::min(closest, glm::distance(spline.At(static_cast<float>(i) / 4000.0f), point));
        }
        EXPECT_LT(closest, 5e-3f);
    }
}

TEST(SplinePath, DoubledHandlesGiveTheSamePath) {
    const Vec3 p{0.0f}, m{3.0f, 4.0f, 0.0f}, t{6.0f, 0.0f, 2.0f};
    const Spline plain({p, m, t});
    const Spline doubled({p, p, m, t, t});
    for (float f : {0.0f, 0.1f, 0.37f, 0.5f, 0.8f, 1.0f}) {
        // Equality is exact, so the repeated end points must have no effect at all, not even as
        // stretches of zero length that shift the progress.
        EXPECT_EQ(plain.At(f), doubled.At(f)) << f;
    }
}

TEST(SplinePath, WalksAtAnEvenSpeed) {
    // One leg is ten times as long as the other. Giving each leg half of the progress would make
    // the steps differ about tenfold, so this passes only if progress follows the distance along
    // the path.
    const Spline spline({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 10.0f, 0.0f}});
    float shortest = 1e9f, longest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        const float step = glm::distance(spline.At(static_cast<float>(i) / 100.0f),
                                         spline.At(static_cast<float>(i + 1) / 100.0f));
        shortest = std::min(shortest, step);
        longest = std::max(longest, step);
    }
    EXPECT_LT(longest / shortest, 1.05f);
    // No curve through the three points can be shorter than the straight legs, 1 + 10; the small
    // allowance covers errors in measuring.
    EXPECT_GT(spline.length(), 11.0f - 1e-3f);
}

TEST(SplinePath, DegenerateInputs) {
    EXPECT_TRUE(Spline({}).empty());
    // Two equal points make a path of length zero, where dividing by the length would give NaN
    // instead of the point.
    const Spline single({{1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}});
    EXPECT_EQ(single.At(0.5f), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(single.length(), 0.0f);
}

TEST(TweensWithoutRuntime, LogAndReturnAnIdleHandle) {
    Log::SetStderr(false);
    LogCapture capture;
    // A bare scene with no runtime behind it, so there is nothing that could step a tween.
    Scene scene;
    GameObject& object = scene.CreateObject("lonely");
    Tween tween =
        Tweens::Move(object, Vec3(1.0f), 1.0f).SetEase(Ease::OutBack).SetDelay(1.0f).OnComplete([] {});
    Log::SetStderr(true);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(object));
    EXPECT_TRUE(capture.Contains("no runtime"));
}

} // namespace
} // namespace engine::testing

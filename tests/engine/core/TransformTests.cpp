/*
 * Checks transforms in a scene: turning in own and world space, aiming, changing parents, and
 * converting points, directions and vectors. Objects are made through the fixture's scene, and
 * expected values are worked out by hand or from rotation products, with +z as forward and a turn
 * of 90 about y taking +z to +x. The last tests run two small movement routines, one placing a
 * spray and one turning a body with an upright hand, to check that Euler angles, positions and
 * parenting work together.
 */
#include "CoreTestSupport.hpp"
#include "engine/core/Scene.hpp"

namespace engine::testing {
namespace {

class TransformTest : public ::testing::Test {
  protected:
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return scene.CreateObject(name, parent).transform();
    }
    Scene scene;
};

TEST_F(TransformTest, RotateInOwnSpaceAndInWorldSpace) {
    Transform& self = Make("self");
    Transform& world = Make("world");
    for (Transform* t : {&self, &world}) {
        t->SetRotation(AngleAxis(90.0f, kUp)); // facing +x
    }
    // Both start from the same rotation. A turn in own space is multiplied on the right of it, a
    // turn in world space on the left, which is why the results differ.
    self.Rotate(kRight, 90.0f, Space::Self);
    world.Rotate(kRight, 90.0f, Space::World);
    // About its own x (world -z after the turn) the nose goes down.
    EXPECT_TRUE(Near(self.forward(), -kUp, 1e-6f));
    EXPECT_TRUE(Near(self.up(), kRight, 1e-6f));
    // About world x the facing along x stays, the top tips to +z.
    EXPECT_TRUE(Near(world.forward(), kRight, 1e-6f));
    EXPECT_TRUE(Near(world.up(), kForward, 1e-6f));
}

TEST_F(TransformTest, RotateInWorldSpaceUnderATurnedParent) {
    Transform& parent = Make("parent");
    parent.SetLocalRotation(AngleAxis(45.0f, kForward));
    Transform& child = Make("child", &parent);
    // The child has no local rotation yet, so its world rotation is the parent's 45 about z. The
    // world turn goes in front of that, whatever the parent's own axes are.
    child.Rotate(kUp, 90.0f, Space::World);
    EXPECT_TRUE(SameRotation(child.rotation(), AngleAxis(90.0f, kUp) * AngleAxis(45.0f, kForward)));
    // Turning -45 about its own z cancels the 45 on the right of the product and leaves just the
    // 90 about y, so forward is +x.
    child.Rotate(Vec3(0.0f, 0.0f, -45.0f), Space::Self);
    EXPECT_TRUE(Near(child.forward(), kRight, 1e-5f));
}

TEST_F(TransformTest, RotateAroundMovesAndTurns) {
    Transform& t = Make("orbiter");
    t.SetPosition({2.0f, 1.0f, 0.0f});
    // The offset from the pivot is (1, 1, 0). A turn of 90 about y takes +x to -z, giving (0, 1,
    // -1), and adding the pivot back gives (1, 1, -1).
    t.RotateAround({1.0f, 0.0f, 0.0f}, kUp, 90.0f);
    EXPECT_TRUE(Near(t.position(), {1.0f, 1.0f, -1.0f}, 1e-6f));
    EXPECT_TRUE(SameRotation(t.rotation(), AngleAxis(90.0f, kUp)));
}

TEST_F(TransformTest, LookAtPointsForward) {
    Transform& t = Make("looker");
    t.SetPosition({1.0f, 1.0f, 1.0f});
    t.LookAt({1.0f, 1.0f, 5.0f});
    EXPECT_TRUE(Near(t.forward(), kForward, 1e-6f));
    t.LookAt({4.0f, 1.0f, 1.0f});
    EXPECT_TRUE(Near(t.forward(), kRight, 1e-6f));
    EXPECT_TRUE(Near(t.up(), kUp, 1e-6f));
}

class ParentedTest : public TransformTest {
  protected:
    ParentedTest() {
        parent.SetLocalPosition({1.0f, 2.0f, 3.0f});
        parent.SetLocalRotation(AngleAxis(90.0f, kUp));
        parent.SetLocalScale(Vec3(2.0f));
        child.SetPosition({5.0f, 0.0f, 0.0f});
        child.SetRotation(AngleAxis(30.0f, kRight));
        child.SetLocalScale(Vec3(1.0f, 3.0f, 1.0f));
    }
    // These initializers call Make, which needs the base's scene. The base is built first and the
    // constructor body last, so both objects exist when it places them.
    Transform& parent = Make("parent");
    Transform& child = Make("child");
};

TEST_F(ParentedTest, SetParentKeepingWorldPlacement) {
    // The parent's scale is the same on each axis, so no shear arises and the world scale can be
    // kept exactly.
    child.SetParent(&parent, true);
    EXPECT_EQ(child.parent(), &parent);
    EXPECT_TRUE(Near(child.position(), {5.0f, 0.0f, 0.0f}, 1e-5f));
    EXPECT_TRUE(SameRotation(child.rotation(), AngleAxis(30.0f, kRight)));
    EXPECT_TRUE(Near(child.lossyScale(), {1.0f, 3.0f, 1.0f}, 1e-5f));
    // Local values are now relative to the parent: (5,0,0) - (1,2,3) = (4,-2,-3),
    // turned back by -90 about y and halved.
    EXPECT_TRUE(Near(child.localPosition(), {1.5f, -1.0f, 2.0f}, 1e-5f));
}

TEST_F(ParentedTest, SetParentKeepingLocalValues) {
    child.SetParent(&parent, false);
    EXPECT_TRUE(Near(child.localPosition(), {5.0f, 0.0f, 0.0f}, 1e-6f));
    // The local (5, 0, 0) is doubled to (10, 0, 0), turned to (0, 0, -10) and moved to (1, 2, -7).
    EXPECT_TRUE(Near(child.position(), Vec3(1.0f, 2.0f, 3.0f) + 2.0f * Vec3(0.0f, 0.0f, -5.0f), 1e-5f));
    EXPECT_TRUE(SameRotation(child.rotation(), AngleAxis(90.0f, kUp) * AngleAxis(30.0f, kRight)));
    EXPECT_TRUE(Near(child.lossyScale(), {2.0f, 6.0f, 2.0f}, 1e-5f));
}

TEST_F(ParentedTest, SetParentBackToRootKeepsTheWorld) {
    child.SetParent(&parent, false);
    const Vec3 world = child.position();
    child.SetParent(nullptr, true);
    EXPECT_EQ(child.parent(), nullptr);
    // A root's local values are its world values, so the position and the scale of (2, 6, 2)
    // gained from the parent must now be stored in the child itself.
    EXPECT_TRUE(Near(child.localPosition(), world, 1e-5f));
    EXPECT_TRUE(Near(child.localScale(), {2.0f, 6.0f, 2.0f}, 1e-5f));
}

TEST_F(ParentedTest, RefusesCycles) {
    child.SetParent(&parent, true);
    // The parent may not go below its own child, nor the child below itself. A refused call leaves
    // the earlier links as they were.
    parent.SetParent(&child, true);
    EXPECT_EQ(parent.parent(), nullptr);
    child.SetParent(&child, true);
    EXPECT_EQ(child.parent(), &parent);
}

TEST_F(ParentedTest, TransformPointDirectionAndVector) {
    const Vec3 local{1.0f, 0.5f, 0.0f};
    // Scale, then turn, then move.
    const Vec3 expectedPoint = Vec3(1.0f, 2.0f, 3.0f) + AngleAxis(90.0f, kUp) * (2.0f * local);
    // With numbers: (1, 0.5, 0) scales to (2, 1, 0), turns to (0, 1, -2) and moves to (1, 3, 1).
    EXPECT_TRUE(Near(parent.TransformPoint(local), expectedPoint, 1e-5f));
    EXPECT_TRUE(Near(parent.InverseTransformPoint(expectedPoint), local, 1e-5f));
    EXPECT_TRUE(Near(parent.TransformDirection(kForward), kRight, 1e-6f)) << "no scale on directions";
    EXPECT_TRUE(Near(parent.InverseTransformDirection(kRight), kForward, 1e-6f));
    EXPECT_TRUE(Near(parent.TransformVector(kForward), 2.0f * kRight, 1e-5f)) << "vectors scale, never move";
}

TEST_F(ParentedTest, WorldPlacementFollowsTheParent) {
    child.SetParent(&parent, false);
    const Vec3 before = child.position();
    // Read after the position, so the later comparison measures only the parent's move. The
    // version has to grow although none of the child's local values change.
    const auto version = child.worldVersion();
    parent.SetLocalPosition(parent.localPosition() + Vec3(0.0f, 10.0f, 0.0f));
    EXPECT_TRUE(Near(child.position(), before + Vec3(0.0f, 10.0f, 0.0f), 1e-5f));
    EXPECT_GT(child.worldVersion(), version);
}

// Places the water stream object so that it sprays at the hit point p: it
// looks from above and in front along v = (0, -0.5, 0) - p (never up, never
// toward the camera), with no roll, 1.4 units back from p.
void SetGunTransform(Transform& gun, Vec3 p) {
    Vec3 v = Vec3(0.0f, -0.5f, 0.0f) - p;
    // Normalizing a zero vector divides by zero and would put NaN into the rotation, so a hit at
    // the origin point keeps a zero aim.
    v = glm::length(v) > 0.00001f ? glm::normalize(v) : Vec3(0.0f);
    const Vec3 aim{v.x, -std::abs(v.y), std::abs(v.z)};
    // The aim often points nearly straight down, where world up would be parallel to it and give
    // no usable roll, so -z serves as the up hint.
    gun.SetRotation(LookRotation(aim, Vec3(0.0f, 0.0f, -1.0f)));
    const Vec3 euler = gun.localEulerAngles();
    // Roll turns about the forward axis, so clearing it leaves the aim unchanged. It must happen
    // before forward is used to step back.
    gun.SetLocalEulerAngles({euler.x, euler.y, 0.0f});
    gun.SetPosition(p);
    gun.SetPosition(p - gun.forward() * 1.4f);
}

struct GunCase {
    Vec3 hit;
    Vec3 forward;  // the aim, worked out by hand
    Vec3 euler;    // pitch, yaw, no roll
    Vec3 position; // 1.4 back along the aim
};

class GunPlacement : public TransformTest, public ::testing::WithParamInterface<GunCase> {};

TEST_P(GunPlacement, SitsBackFromTheHitAndPointsAtIt) {
    const GunCase c = GetParam();
    Transform& gun = Make("WaterStream");
    SetGunTransform(gun, c.hit);
    EXPECT_TRUE(Near(gun.forward(), c.forward, 1e-5f));
    EXPECT_TRUE(SameAngles(gun.eulerAngles(), c.euler, 2e-3f));
    EXPECT_TRUE(Near(gun.position(), c.position, 1e-5f));
    // Stepping the same 1.4 along the aim must land on the hit point again, which ties position
    // and rotation together.
    EXPECT_TRUE(Near(gun.position() + gun.forward() * 1.4f, c.hit, 1e-5f));
    EXPECT_NEAR(gun.right().y, 0.0f, 1e-6f) << "no roll";
}

// In the second case v = (-0.2, 0.5, -0.5) becomes (-0.2, -0.5, 0.5). Divided by its length of
// about 0.735 this gives the forward listed, and going back 1.4 along it from the hit gives the
// position.
INSTANTIATE_TEST_SUITE_P(Table, GunPlacement,
                         ::testing::Values(
                             // Above the stream's origin and toward the camera: v.z < 0 flips to point away.
                             GunCase{{0.4f, 0.9f, -0.3f},
                                     {-0.269069118f, -0.941741912f, 0.201801838f},
                                     {70.346176f, 306.869898f, 0.0f},
                                     {0.776696765f, 2.218438676f, -0.582522573f}},
                             // Below it: v.y > 0 flips so the stream still points down.
                             GunCase{{0.2f, -1.0f, 0.5f},
                                     {-0.272165527f, -0.680413817f, 0.680413817f},
                                     {42.875989f, 338.198591f, 0.0f},
                                     {0.581031738f, -0.047420656f, -0.452579344f}}));

TEST_F(TransformTest, GunAtTheStreamOriginHasNoAim) {
    Transform& gun = Make("WaterStream");
    // With no aim the rotation is identity and forward is +z, so the gun sits 1.4 behind the
    // point, at z = -1.4.
    SetGunTransform(gun, {0.0f, -0.5f, 0.0f});
    EXPECT_TRUE(SameRotation(gun.rotation(), kIdentity, 1e-6f)) << "a zero aim looks nowhere in particular";
    EXPECT_TRUE(Near(gun.position(), {0.0f, -0.5f, -1.4f}, 1e-6f));
}

// Turns its object about z once every `speed` seconds from the Euler angles
// of its world rotation, and keeps the hand upright.
void CircularStep(Transform& body, Transform& hand, float dt, float speed) {
    Vec3 euler = body.eulerAngles();
    // At 60 frames a second and a speed of 2 this is 360 / 60 / 2 = 3 degrees a frame. A speed of
    // zero would divide by zero.
    euler.z -= 360.0f * dt / speed;
    body.SetEulerAngles(euler);
    // Must come after the body's turn, which carries the child along. Setting the world rotation
    // undoes that turn for the hand but leaves its position on the circle.
    hand.SetRotation(kIdentity);
}

TEST_F(TransformTest, CircularMovementTurnsTheBodyAndKeepsTheHandUpright) {
    Transform& body = Make("circle");
    body.SetEulerAngles({10.0f, 20.0f, 0.0f});
    Transform& hand = Make("hand", &body);
    hand.SetLocalPosition({0.0f, 1.0f, 0.0f});
    const float dt = 1.0f / 60.0f;

    CircularStep(body, hand, dt, 2.0f);
    EXPECT_TRUE(SameAngles(body.eulerAngles(), {10.0f, 20.0f, 357.0f}, 1e-3f));
    // Starts at 1 because one step was already taken, so 60 steps of 3 degrees make the 180
    // checked below.
    for (int frame = 1; frame < 60; ++frame) {
        CircularStep(body, hand, dt, 2.0f);
        EXPECT_TRUE(SameRotation(hand.rotation(), kIdentity, 1e-6f)) << frame;
    }
    // Half a turn in a second, with the tilt unchanged.
    EXPECT_TRUE(SameAngles(body.eulerAngles(), {10.0f, 20.0f, 180.0f}, 0.02f));
    EXPECT_TRUE(Near(hand.up(), kUp, 1e-5f));
    // Only the rotation is held upright. The position still goes round with the body.
    EXPECT_TRUE(Near(hand.position(), body.TransformPoint({0.0f, 1.0f, 0.0f}), 1e-5f));
    for (int frame = 0; frame < 60; ++frame) {
        CircularStep(body, hand, dt, 2.0f);
    }
    EXPECT_TRUE(SameAngles(body.eulerAngles(), {10.0f, 20.0f, 0.0f}, 0.02f)) << "a whole turn in two seconds";
}

} // namespace
} // namespace engine::testing

/*
 * Exercises ray and sphere-sweep queries against scenes holding box, sphere and mesh colliders.
 * The tests build a small scene, ask through the static Physics calls, and compare the hits with
 * distances worked out by hand. Those calls take no scene argument: they go to the active Scene,
 * so a fixture's scene has to exist before a query is made and must not be shadowed by a newer
 * one. Two larger tests use no fixed numbers and compare the results with a slow reference
 * instead, one asking the colliders in turn and one stepping along the ray.
 */
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "tests/engine/physics/TestMeshes.hpp"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

// Most expected distances follow from this point: a surface at depth z on the axis is z + 5 away,
// so a ball of radius 0.5 at the origin is hit at 4.5.
constexpr Vec3 kCamera{0.0f, 0.0f, -5.0f};
const Ray kStraightAhead(kCamera, {0.0f, 0.0f, 1.0f});

// GoogleTest builds a fresh fixture for each test, so every test starts with an empty scene that
// is also the active one. The helpers return references to components owned by that scene, which
// stay usable until the component is destroyed or the fixture ends.
class PhysicsWorldTest : public ::testing::Test {
  protected:
    // The position is local. With a parent it equals the world position only while that parent
    // sits unrotated and unscaled at the origin, as the parents in these tests do.
    SphereCollider& AddBall(const char* name, Vec3 position, float radius, Transform* parent = nullptr) {
        GameObject& object = scene.CreateObject(name, parent);
        object.transform().SetLocalPosition(position);
        auto& ball = object.AddComponent<SphereCollider>();
        ball.SetRadius(radius);
        return ball;
    }

    BoxCollider& AddBox(const char* name, Vec3 position, Vec3 size) {
        GameObject& object = scene.CreateObject(name);
        object.transform().SetLocalPosition(position);
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }

    Scene scene;
};

TEST_F(PhysicsWorldTest, RayReportsTheClosestColliderWithItsObjectAndTag) {
    // The far box is created first, so a query that returned the first collider made, rather than
    // the closest, would fail here.
    BoxCollider& far = AddBox("Far", {0, 0, 2}, Vec3(1.0f));
    SphereCollider& near = AddBall("Near", {0, 0, 0}, 0.5f);
    near.gameObject().SetTag("Diamond");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kStraightAhead, hit));
    EXPECT_EQ(hit.collider, &near);
    EXPECT_TRUE(hit.gameObject()->CompareTag("Diamond"));
    EXPECT_EQ(hit.gameObject()->name(), "Near");
    // The ball's front is at z = -0.5, and -0.5 - (-5) = 4.5.
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    EXPECT_NEAR(glm::length(hit.point - Vec3(0, 0, -0.5f)), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::length(hit.normal - Vec3(0, 0, -1)), 0.0f, 1e-6f);
    // Primitive colliders have no triangles, so the index is -1 and the texture coordinate is
    // zero. A mesh hit gives an index of 0 or more.
    EXPECT_EQ(hit.triangleIndex, -1);
    EXPECT_EQ(hit.textureCoord, Vec2(0.0f));

    // With the ball inactive the same ray must reach the box behind it, whose front face is at 2 -
    // 0.5 = 1.5, hence 6.5 from the camera.
    near.gameObject().SetActive(false);
    ASSERT_TRUE(Physics::Raycast(kStraightAhead, hit));
    EXPECT_EQ(hit.collider, &far);
    EXPECT_FLOAT_EQ(hit.distance, 6.5f);
}

TEST_F(PhysicsWorldTest, MaxDistanceEndsTheRayAndTheSweep) {
    AddBall("Ball", {0, 0, 0}, 0.5f);
    RaycastHit hit;
    // The limit is inclusive: the surface is at 4.5, so 4.4 falls short and exactly 4.5 still
    // hits.
    EXPECT_FALSE(Physics::Raycast(kStraightAhead, hit, 4.4f));
    EXPECT_TRUE(Physics::Raycast(kStraightAhead, hit, 4.5f));
    // For a sweep the limit applies to the travel of the sphere's centre. A radius of 0.1 touches
    // the ball 0.1 earlier, at 4.4, so 4.3 finds nothing.
    EXPECT_TRUE(Physics::SphereCastAll(kStraightAhead, 0.1f, 4.3f).empty());
    EXPECT_EQ(Physics::SphereCastAll(kStraightAhead, 0.1f, 4.4f).size(), 1u);
}

TEST_F(PhysicsWorldTest, SweepFindsASmallColliderTheThinRayMisses) {
    // The ball spans x from 0.04 to 0.08, so the thin ray on the axis passes it, while a sweep of
    // radius 0.05 reaches it.
    SphereCollider& diamond = AddBall("Diamond", {0.06f, 0.0f, 0.0f}, 0.02f);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(kStraightAhead, hit));
    const auto hits = Physics::SphereCastAll(kStraightAhead, 0.05f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, &diamond);
    // The sphere touches the ball where their centres are 0.07 apart.
    EXPECT_NEAR(hits[0].distance, 5.0f - std::sqrt(0.07f * 0.07f - 0.06f * 0.06f), 1e-5f);
    // The hit point is the contact on the collider's surface, not the centre of the moving sphere,
    // so it lies one ball radius (0.02) from the ball's centre.
    EXPECT_NEAR(glm::length(hits[0].point - Vec3(0.06f, 0, 0)), 0.02f, 1e-5f) << "the point is on the ball";
    ASSERT_TRUE(Physics::SphereCast(kStraightAhead, 0.05f, hit));
    EXPECT_EQ(hit.collider, &diamond);
}

// The sweep of a spraying frame: the surface (many triangles touched) and
// every diamond and key beside the ray come back once each, nearest first.
TEST_F(PhysicsWorldTest, SweepReportsEveryColliderTouchedOnceEachByDistance) {
    GameObject& surface = scene.CreateObject("Surface");
    auto& sphere = surface.AddComponent<MeshCollider>();
    // The mesh is a finely divided unit sphere, so the sweep meets many triangles near the pole of
    // contact, and they must collapse into a single hit for the collider.
    sphere.SetMesh(testing::MakeUvSphere(1.0f, 128, 64));
    // Touched when the centres are 0.07 apart: 3.5 - sqrt(0.07² - 0.04²) is about 3.443, ahead of
    // the key at about 3.749 and the surface at 3.95.
    SphereCollider& diamond = AddBall("Diamond", {0.04f, 0.0f, -1.5f}, 0.02f, &surface.transform());
    BoxCollider& key = AddBox("Key", {-0.03f, 0.03f, -1.2f}, Vec3(0.02f));
    // Its near side is 0.28 from the axis, well beyond the sweep radius of 0.05, so it must stay
    // out of the list.
    SphereCollider& aside = AddBall("Aside", {0.3f, 0.0f, -1.5f}, 0.02f);
    const auto hits = Physics::SphereCastAll(kStraightAhead, 0.05f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, &diamond);
    EXPECT_EQ(hits[1].collider, &key);
    EXPECT_EQ(hits[2].collider, &sphere);
    EXPECT_TRUE(std::is_sorted(hits.begin(), hits.end(),
                               [](const auto& a, const auto& b) { return a.distance < b.distance; }));
    // The tolerance is wider than elsewhere because flat triangles only approximate the unit
    // sphere.
    EXPECT_NEAR(hits[2].distance, 4.0f - 0.05f, 1e-3f);
    EXPECT_GE(hits[2].triangleIndex, 0);
    for (const auto& hit : hits) {
        EXPECT_NE(hit.collider, &aside);
    }
}

TEST_F(PhysicsWorldTest, EqualDistancesComeInCreationOrder) {
    // The two balls mirror each other about the ray, so both are touched after the same travel,
    // and distance alone cannot order them. The combined radius of 0.11 just exceeds their offset
    // of 0.1.
    SphereCollider& first = AddBall("First", {0.1f, 0, 0}, 0.05f);
    SphereCollider& second = AddBall("Second", {-0.1f, 0, 0}, 0.05f);
    const auto hits = Physics::SphereCastAll(kStraightAhead, 0.06f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_FLOAT_EQ(hits[0].distance, hits[1].distance);
    EXPECT_EQ(hits[0].collider, &first);
    EXPECT_EQ(hits[1].collider, &second);
}

// Every way of taking a collider out of play, and the way back.
struct HideCase {
    const char* name;
    std::function<void(Collider&, GameObject& parent)> hide;
    std::function<void(Collider&, GameObject& parent)> show; // empty: no way back
};

class PhysicsWorldHideTest : public PhysicsWorldTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(PhysicsWorldHideTest, HiddenIsNeverHitAndShownIsHitAgain) {
    GameObject& parent = scene.CreateObject("Diamond");
    SphereCollider& ball = AddBall("Gem", {0, 0, 0}, 0.1f, &parent.transform());
    // A scene's physics world goes away with its last collider. This ball, far off the ray, keeps
    // the world in place in the destroying cases, so the queries have to skip the hidden collider
    // rather than find no world.
    AddBall("Other", {5, 5, 5}, 0.1f); // keeps the world alive
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kStraightAhead, hit));

    GetParam().hide(ball, parent);
    // The queries run before and after the flush: a destroyed collider must be out of play as soon
    // as Destroy is called, not just once the pending destruction is carried out.
    EXPECT_FALSE(Physics::Raycast(kStraightAhead, hit));
    EXPECT_FALSE(Physics::SphereCast(kStraightAhead, 0.05f, hit));
    EXPECT_TRUE(Physics::SphereCastAll(kStraightAhead, 0.05f).empty());
    scene.FlushDestroys();
    EXPECT_TRUE(Physics::SphereCastAll(kStraightAhead, 0.05f).empty());

    // The destroying cases leave this empty, and they must, since after the flush the reference to
    // the ball no longer names a live component.
    if (GetParam().show) {
        GetParam().show(ball, parent);
        ASSERT_TRUE(Physics::Raycast(kStraightAhead, hit));
        EXPECT_EQ(hit.collider, &ball);
        EXPECT_EQ(Physics::SphereCastAll(kStraightAhead, 0.05f).size(), 1u);
    }
}

// The last argument turns each row's name into the test's suffix. GoogleTest needs these suffixes
// to be unique and made of letters, digits or underscores, so a new row's name may not contain
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Ways, PhysicsWorldHideTest,
    ::testing::Values(
        HideCase{"ColliderDisabled", [](Collider& c, GameObject&) { c.SetEnabled(false); },
                 [](Collider& c, GameObject&) { c.SetEnabled(true); }},
        HideCase{"ObjectInactive", [](Collider& c, GameObject&) { c.gameObject().SetActive(false); },
                 [](Collider& c, GameObject&) { c.gameObject().SetActive(true); }},
        HideCase{"ParentInactive", [](Collider&, GameObject& p) { p.SetActive(false); },
                 [](Collider&, GameObject& p) { p.SetActive(true); }},
        HideCase{"ComponentDestroyed", [](Collider& c, GameObject&) { c.scene().Destroy(c); }, {}},
        HideCase{"ParentDestroyed", [](Collider&, GameObject& p) { p.scene().Destroy(p); }, {}}),
    [](const auto& param) { return std::string(param.param.name); });

// The bonus level collects every diamond a sweep touched and disables each
// one's collider while going through the list.
TEST_F(PhysicsWorldTest, CollidersDisabledWhileGoingThroughHitsAreGoneFromTheNextSweep) {
    // Pointers are kept while more balls are added, which relies on components staying at their
    // address as the scene grows.
    std::vector<SphereCollider*> diamonds;
    for (int i = 0; i < 5; ++i) {
        // The balls sit at x = -0.06, -0.03, 0, 0.03 and 0.06, all within the reach of 0.1 + 0.02
        // around the axis.
        diamonds.push_back(&AddBall("Diamond", {0.03f * static_cast<float>(i - 2), 0, 0}, 0.02f));
    }
    AddBall("Far away", {3, 0, 0}, 0.02f);
    // The hits are held in a local list, so disabling colliders in the loop below changes the
    // world but not the list being walked.
    const auto hits = Physics::SphereCastAll(kStraightAhead, 0.1f);
    ASSERT_EQ(hits.size(), diamonds.size());
    for (const auto& hit : hits) {
        hit.collider->SetEnabled(false);
    }
    EXPECT_TRUE(Physics::SphereCastAll(kStraightAhead, 0.1f).empty());
    // Bringing one back shows that a slot left by a disabled collider does not block its return,
    // and that its four neighbours stay out.
    diamonds[3]->SetEnabled(true);
    const auto again = Physics::SphereCastAll(kStraightAhead, 0.1f);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].collider, diamonds[3]);
}

TEST_F(PhysicsWorldTest, HitsFollowMovingTurningAndScalingObjects) {
    // Half the depth is 0.1, so the front face is 4.9 from the camera.
    BoxCollider& box = AddBox("Box", {0, 0, 0}, {2.0f, 0.2f, 0.2f}); // a long bar across the ray
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kStraightAhead, hit));
    EXPECT_FLOAT_EQ(hit.distance, 4.9f);

    // The bar now spans y from 0.4 to 0.6, clear of the axis. Queries must see a changed transform
    // without being told about it.
    box.transform().SetLocalPosition({0, 0.5f, 0});
    EXPECT_FALSE(Physics::Raycast(kStraightAhead, hit)) << "moved above the ray";

    box.transform().SetLocalPosition({0, 0, 0});
    box.transform().SetLocalEulerAngles({0, 90, 0}); // the bar now lies along the ray
    ASSERT_TRUE(Physics::Raycast(kStraightAhead, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-5f);

    // The scale acts on the bar's local x, which lies along the ray after the turn. The half
    // length grows from 1 to 2, so the near end moves from 4 to 3.
    box.transform().SetLocalScale({2.0f, 1.0f, 1.0f});
    ASSERT_TRUE(Physics::Raycast(kStraightAhead, hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-5f);
    EXPECT_NEAR(glm::length(hit.normal - Vec3(0, 0, -1)), 0.0f, 1e-5f);

    // Local z points along world +x now: moving the centre there takes the
    // bar (0.1 half width) off the ray, with no change of the transform.
    box.SetCenter({0.0f, 0.0f, 0.5f});
    EXPECT_FALSE(Physics::Raycast(kStraightAhead, hit));
    // The local z extent becomes 0.5 ± 0.6, that is -0.1 to 1.1 along world x, which covers the
    // axis again.
    box.SetSize({2.0f, 0.2f, 1.2f});
    EXPECT_TRUE(Physics::Raycast(kStraightAhead, hit)) << "grown back over the ray";
}

TEST_F(PhysicsWorldTest, SphereColliderTakesTheLargestScale) {
    SphereCollider& ball = AddBall("Ball", {0, 0, 0}, 0.5f);
    // The radius becomes 0.5 * 3 = 1.5 in every direction, although only y is scaled by 3. The
    // rays at x = 1.6 and 1.4 lie on either side of that radius.
    ball.transform().SetLocalScale({1.0f, 3.0f, 0.5f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kStraightAhead, hit));
    EXPECT_FLOAT_EQ(hit.distance, 3.5f);
    EXPECT_FALSE(Physics::Raycast(Ray({1.6f, 0, -5}, {0, 0, 1}), hit));
    EXPECT_TRUE(Physics::Raycast(Ray({1.4f, 0, -5}, {0, 0, 1}), hit)) << "the bounds grow with the ball";
}

// One malformed query. The row's name tells which of the values is spoiled.
struct BadQuery {
    const char* name;
    Ray ray;
    float radius;
    float maxDistance;
};

class PhysicsWorldBadQueryTest : public PhysicsWorldTest, public ::testing::WithParamInterface<BadQuery> {};

TEST_P(PhysicsWorldBadQueryTest, FindsNothingAndSaysWhy) {
    AddBall("Ball", {0, 0, 0}, 1.0f);
    std::vector<std::string> lines;
    // The sink writes into a local vector by reference, so it must be removed before this function
    // can return. That is why RemoveSink comes ahead of the ASSERT below, which leaves the test on
    // failure.
    const int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
        if (level >= LogLevel::Warning) {
            lines.emplace_back(line);
        }
    });
    const BadQuery& query = GetParam();
    RaycastHit hit;
    // Raycast takes no radius, so rows with a spoiled radius would be good queries for it and are
    // left out. A NaN radius also compares unequal to zero and is skipped.
    if (query.radius == 0.0f) {
        EXPECT_FALSE(Physics::Raycast(query.ray, hit, query.maxDistance));
    }
    EXPECT_FALSE(Physics::SphereCast(query.ray, query.radius, hit, query.maxDistance));
    EXPECT_TRUE(Physics::SphereCastAll(query.ray, query.radius, query.maxDistance).empty());
    Log::RemoveSink(sink);
    // The two sweep calls run for every row, so at least two warnings are due. Rows that also cast
    // a ray may add another.
    ASSERT_GE(lines.size(), 2u);
    for (const std::string& line : lines) {
        EXPECT_NE(line.find("Physics."), std::string::npos) << line;
        EXPECT_NE(line.find("nothing hit"), std::string::npos) << line;
    }
}

// Fills the fields directly, so the direction reaches the query exactly as written, without
// passing through Ray's two-argument constructor.
Ray RawRay(Vec3 origin, Vec3 direction) {
    Ray ray;
    ray.origin = origin;
    ray.direction = direction;
    return ray;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Inputs, PhysicsWorldBadQueryTest,
    ::testing::Values(BadQuery{"ZeroDirection", Ray(kCamera, Vec3(0.0f)), 0.0f, kInf},
                      BadQuery{"NaNDirection", RawRay(kCamera, {kNaN, 0, 1}), 0.0f, kInf},
                      BadQuery{"InfiniteOrigin", RawRay({kInf, 0, 0}, {0, 0, 1}), 0.0f, kInf},
                      BadQuery{"NegativeDistance", kStraightAhead, 0.0f, -1.0f},
                      BadQuery{"NaNDistance", kStraightAhead, 0.0f, kNaN},
                      BadQuery{"NegativeRadius", kStraightAhead, -0.1f, kInf},
                      BadQuery{"NaNRadius", kStraightAhead, kNaN, kInf},
                      BadQuery{"InfiniteRadius", kStraightAhead, kInf, kInf}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PhysicsWorldTest, UnitLengthIsRestoredForAHandMadeDirection) {
    AddBall("Ball", {0, 0, 0}, 1.0f);
    RaycastHit hit;
    // The direction has length 7. Used as it stands, the hit would come out at 4 / 7, about 0.57,
    // instead of the true distance of 4.
    ASSERT_TRUE(Physics::Raycast(RawRay(kCamera, {0, 0, 7}), hit));
    EXPECT_FLOAT_EQ(hit.distance, 4.0f);
}

TEST_F(PhysicsWorldTest, SweepStartingInContactReportsDistanceZero) {
    // The box spans z from -5.05 to -4.85, so the camera itself is inside it. The sweep counts
    // that as contact at distance zero, whereas the ray ignores a solid it starts in.
    BoxCollider& box = AddBox("Box", {0, 0, -4.95f}, Vec3(0.2f));
    const auto hits = Physics::SphereCastAll(kStraightAhead, 0.1f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, &box);
    EXPECT_EQ(hits[0].distance, 0.0f);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(kStraightAhead, hit)) << "a ray starting inside a solid does not hit it";
}

TEST_F(PhysicsWorldTest, WorldIsDroppedWithItsLastColliderAndQueriesStaySafe) {
    SphereCollider& ball = AddBall("Ball", {0, 0, 0}, 1.0f);
    ASSERT_NE(PhysicsWorld::Find(scene), nullptr);
    EXPECT_EQ(PhysicsWorld::Find(scene)->colliderCount(), 1u);
    scene.Destroy(ball.gameObject());
    // Destroy alone does not settle the world's fate in this test: the world is looked up after
    // the flush has carried the destruction out.
    scene.FlushDestroys();
    EXPECT_EQ(PhysicsWorld::Find(scene), nullptr);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(kStraightAhead, hit));
    EXPECT_TRUE(Physics::SphereCastAll(kStraightAhead, 0.1f).empty());
}

// A plain TEST, because the fixture would bring its own scene. The first assertion also catches a
// scene left alive by an earlier test.
TEST(Physics, WithoutAnySceneFindsNothing) {
    ASSERT_EQ(Scene::Active(), nullptr);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(kStraightAhead, hit));
    EXPECT_FALSE(Physics::SphereCast(kStraightAhead, 0.1f, hit));
    EXPECT_TRUE(Physics::SphereCastAll(kStraightAhead, 0.1f).empty());
}

TEST(Physics, QueriesGoToTheActiveScene) {
    Scene first;
    first.CreateObject("Ball").AddComponent<SphereCollider>();
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(kStraightAhead, hit));
    {
        // The empty second scene hides the ball in the first. When it goes out of scope, the first
        // must become the active scene again.
        Scene second; // the most recent scene is the active one
        EXPECT_FALSE(Physics::Raycast(kStraightAhead, hit));
    }
    EXPECT_TRUE(Physics::Raycast(kStraightAhead, hit));
}

// The hierarchy over colliders against asking each collider in turn, through
// moves (refits), colliders leaving (emptied slots) and joining (rebuilds).
TEST_F(PhysicsWorldTest, ManyCollidersAgreeWithAskingEachOne) {
    // The seeds are fixed so that a failure can be repeated. C++ leaves the evaluation order of
    // the constructor arguments open, so layouts may differ between compilers, which is harmless
    // because the reference is computed from the same colliders.
    std::mt19937 random(21);
    std::uniform_real_distribution<float> coordinate(-2.0f, 2.0f);
    std::uniform_real_distribution<float> size(0.01f, 0.08f);
    std::vector<Collider*> colliders;
    for (int i = 0; i < 2000; ++i) {
        const Vec3 position(coordinate(random), coordinate(random), coordinate(random));
        if (i % 3 == 0) {
            BoxCollider& box = AddBox("Box", position, Vec3(size(random), size(random), size(random)));
            box.transform().SetLocalEulerAngles({coordinate(random) * 40, coordinate(random) * 40, 0});
            colliders.push_back(&box);
        } else {
            colliders.push_back(&AddBall("Ball", position, size(random)));
        }
    }
    // Compares the world's answers with a brute-force pass over the list. An ASSERT failing in
    // here leaves just this lambda, so later stages still run.
    const auto check = [&](const char* stage) {
        // Seeded afresh on each call, so every stage starts from the same random sequence and
        // differs in its colliders.
        std::mt19937 rays(5);
        for (int i = 0; i < 60; ++i) {
            const Vec3 origin = Vec3(coordinate(rays), coordinate(rays), -6.0f);
            // Each ray starts at z = -6 and aims at a point of the plane z = 0 with x and y
            // between -1 and 1, through the middle of the cloud.
            const Ray ray(origin, Vec3(coordinate(rays), coordinate(rays), 0.0f) * 0.5f - origin);
            std::vector<RaycastHit> expected;
            for (Collider* collider : colliders) {
                RaycastHit hit;
                if (collider->isActiveAndEnabled() && collider->SphereCast(ray, 0.1f, hit)) {
                    expected.push_back(hit);
                }
            }
            // The same order the sweep promises: by distance, with ties broken by serial, which
            // stands for creation order.
            std::sort(expected.begin(), expected.end(), [](const RaycastHit& a, const RaycastHit& b) {
                return a.distance != b.distance ? a.distance < b.distance
                                                : a.collider->serial() < b.collider->serial();
            });
            const auto hits = Physics::SphereCastAll(ray, 0.1f);
            ASSERT_EQ(hits.size(), expected.size()) << stage << ", ray " << i;
            for (std::size_t k = 0; k < hits.size(); ++k) {
                EXPECT_EQ(hits[k].collider, expected[k].collider) << stage << ", ray " << i;
                EXPECT_FLOAT_EQ(hits[k].distance, expected[k].distance);
            }
            RaycastHit closest;
            const bool found = Physics::Raycast(ray, closest);
            RaycastHit expectedClosest;
            float best = std::numeric_limits<float>::infinity();
            for (Collider* collider : colliders) {
                RaycastHit hit;
                if (collider->isActiveAndEnabled() && collider->Raycast(ray, hit) && hit.distance < best) {
                    best = hit.distance;
                    expectedClosest = hit;
                }
            }
            ASSERT_EQ(found, expectedClosest.collider != nullptr) << stage << ", ray " << i;
            if (found) {
                // Only the distance is compared, as two colliders hit equally far away would both
                // be correct answers.
                EXPECT_FLOAT_EQ(closest.distance, expectedClosest.distance) << stage;
            }
        }
    };
    check("built");
    for (std::size_t i = 0; i < colliders.size(); i += 7) {
        colliders[i]->transform().SetLocalPosition(
            {coordinate(random), coordinate(random), coordinate(random)});
    }
    check("some moved");
    // Every even index leaves, so 1000 of the 2000 remain. The next loop brings back the multiples
    // of 4, which makes 1500.
    for (std::size_t i = 0; i < colliders.size(); i += 2) {
        colliders[i]->SetEnabled(false);
    }
    check("half disabled");
    for (std::size_t i = 0; i < colliders.size(); i += 4) {
        colliders[i]->SetEnabled(true);
    }
    check("a quarter back");
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// Box and ball sweeps against their definition: the first distance at which
// the moving centre comes within the radius of the solid, found by stepping.
TEST(PrimitiveSweep, BoxAndBallAgreeWithSteppingAlongTheRay) {
    Scene scene;
    GameObject& object = scene.CreateObject("Shape");
    // Both colliders share one object and so one transform. They are asked directly, not through
    // the world, so neither can hide the other.
    auto& box = object.AddComponent<BoxCollider>();
    auto& ball = object.AddComponent<SphereCollider>();
    std::mt19937 random(17);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> sizes(0.05f, 0.6f);
    std::uniform_real_distribution<float> radii(0.0f, 0.3f);
    constexpr float kLength = 8.0f;
    // 8000 steps over a length of 8 give a spacing of 0.001.
    constexpr int kSteps = 8000;
    int touched = 0;
    for (int round = 0; round < 120; ++round) {
        object.transform().SetLocalPosition(Vec3(unit(random), unit(random), unit(random)) * 0.5f);
        object.transform().SetLocalEulerAngles(Vec3(unit(random), unit(random), unit(random)) * 180.0f);
        const Vec3 size(sizes(random), sizes(random), sizes(random));
        box.SetSize(size);
        ball.SetRadius(size.x * 0.5f);
        const float radius = radii(random);
        const Vec3 origin = Vec3(unit(random), unit(random), -1.0f) * 3.0f;
        const Vec3 aim =
            object.transform().position() + Vec3(unit(random), unit(random), unit(random)) * 0.5f;
        const Ray ray(origin, aim - origin);
        // Distance from a point to the box, zero inside it. Clamping in local space yields the
        // nearest point, and local lengths equal world lengths because the object is never scaled
        // here.
        const auto boxGap = [&](Vec3 p) {
            const Vec3 local = object.transform().InverseTransformPoint(p);
            return glm::length(local - glm::clamp(local, -0.5f * size, 0.5f * size));
        };
        const auto ballGap = [&](Vec3 p) {
            return std::max(glm::length(p - object.transform().position()) - size.x * 0.5f, 0.0f);
        };
        const struct {
            Collider* collider;
            std::function<float(Vec3)> gap;
        } shapes[] = {{&box, boxGap}, {&ball, ballGap}};
        for (const auto& shape : shapes) {
            RaycastHit hit;
            const bool found = shape.collider->SphereCast(ray, radius, hit, kLength);
            // On a miss the whole length is stepped through, so a sweep that wrongly reports
            // nothing is caught as well.
            const float end = found ? hit.distance : kLength;
            for (int step = 0; step <= kSteps; ++step) {
                const float t = kLength * static_cast<float>(step) / kSteps;
                // Stops 0.001 short of the reported contact, where the gap may already be down to
                // the radius through rounding.
                if (t >= end - 1e-3f) {
                    break;
                }
                ASSERT_GT(shape.gap(ray.GetPoint(t)), radius - 1e-4f)
                    << "round " << round << ": touched at " << t << " before the reported " << end;
            }
            if (!found) {
                continue;
            }
            ++touched;
            const float gap = shape.gap(ray.GetPoint(hit.distance));
            // At distance zero the sphere may start deeper than mere contact, with a gap below the
            // radius, so equality is required only after some travel.
            if (hit.distance > 0.0f) {
                EXPECT_NEAR(gap, radius, 1e-4f) << "round " << round;
            }
            EXPECT_NEAR(shape.gap(hit.point), 0.0f, 1e-4f) << "the point lies on the solid";
            EXPECT_NEAR(glm::length(ray.GetPoint(hit.distance) - hit.point), gap, 1e-4f);
        }
    }
    // Out of 240 sweeps. Without this, rays that mostly missed would leave the contact checks
    // above almost unused.
    EXPECT_GT(touched, 100);
}

} // namespace
} // namespace engine

/*
 * Tests mesh colliders through the public Physics queries: each test places meshes in a scene,
 * casts a ray or a ball, and compares the hit with values worked out by hand. Quads and spheres
 * are used because their texture coordinates follow a simple formula at each surface point.
 * Several tests move, turn or rescale an object between casts with no update call in between, so a
 * query has to see the transform as it stands at that moment. The fixture gives each test its own
 * scene.
 */
#include "engine/physics/MeshCollider.hpp"

#include "engine/core/Scene.hpp"
#include "engine/physics/Physics.hpp"
#include "tests/engine/physics/TestMeshes.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Looks along +z at shapes around the origin, so surfaces that face it have normals with negative
// z.
constexpr Vec3 kCamera{0.0f, 0.0f, -5.0f};

class MeshColliderTest : public ::testing::Test {
  protected:
    // The returned reference lets a test change the placement or the two-sided flag after the mesh
    // is set. Colliders are one-sided unless a test says otherwise.
    MeshCollider& AddMesh(const Mesh& mesh, const char* name = "Surface") {
        GameObject& object = scene.CreateObject(name);
        auto& collider = object.AddComponent<MeshCollider>();
        collider.SetMesh(mesh);
        return collider;
    }

    Scene scene;
};

// The quad's texture coordinates are linear in its plane: a ray straight
// at (x, y) must read ((x + 1) / 2, (y + 1) / 2), whatever the placement.
TEST_F(MeshColliderTest, QuadTextureCoordinatesAreTheAnalyticValues) {
    MeshCollider& quad = AddMesh(testing::MakeQuad());
    struct Placement {
        Vec3 position;
        Vec3 scale;
    };
    // The second placement moves and stretches unevenly: point (0.5, -0.25) lands at (3.5, 0.875,
    // 0.5), yet must still read (0.75, 0.375), at distance 5.5.
    const Placement placements[] = {{{0, 0, 0}, {1, 1, 1}}, {{2, 1, 0.5f}, {3, 0.5f, 1}}};
    // Includes the centre, which lies on a diagonal, and the exact corner (-1, -1), so borders
    // must count as hits.
    const Vec2 points[] = {{0.0f, 0.0f}, {0.5f, -0.25f}, {-0.9f, 0.8f}, {0.99f, 0.99f}, {-1.0f, -1.0f}};
    for (const Placement& placement : placements) {
        quad.transform().SetLocalPosition(placement.position);
        quad.transform().SetLocalScale(placement.scale);
        for (const Vec2 p : points) {
            const Vec3 world =
                placement.position + Vec3(p.x * placement.scale.x, p.y * placement.scale.y, 0.0f);
            const Vec3 origin(world.x, world.y, -5.0f);
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(Ray(origin, {0, 0, 1}), hit)) << p.x << ", " << p.y;
            EXPECT_NEAR(hit.textureCoord.x, (p.x + 1.0f) / 2.0f, 1e-5f);
            EXPECT_NEAR(hit.textureCoord.y, (p.y + 1.0f) / 2.0f, 1e-5f);
            EXPECT_NEAR(hit.distance, 5.0f + placement.position.z, 1e-5f);
            EXPECT_NEAR(glm::length(hit.point - world), 0.0f, 1e-5f);
            // The second scale is uneven, so this also checks that the world normal comes out at
            // unit length.
            EXPECT_NEAR(glm::length(hit.normal - Vec3(0, 0, -1)), 0.0f, 1e-5f);
            EXPECT_EQ(hit.collider, &quad);
            EXPECT_EQ(hit.gameObject(), &quad.gameObject());
            EXPECT_EQ(hit.transform(), &quad.transform());
            EXPECT_GE(hit.triangleIndex, 0);
            EXPECT_LT(hit.triangleIndex, 2);
        }
    }
}

// A ray from the camera aimed at the sphere point of longitude `longitude`
// on the equator or at `latitude`; the hit reads the analytic coordinate up
// to the flatness of the facets.
Ray RayAtSpherePoint(float longitude, float latitude, float radius) {
    const Vec3 point = radius * Vec3(std::cos(latitude) * std::cos(longitude), std::sin(latitude),
                                     std::cos(latitude) * std::sin(longitude));
    // The direction is not of unit length here, yet the mirrored test expects distances in world
    // units from such a ray.
    return Ray(kCamera, point - kCamera);
}

TEST_F(MeshColliderTest, UvSphereTextureCoordinatesMatchTheAnalyticValues) {
    constexpr int kSegments = 64;
    constexpr int kRings = 32;
    AddMesh(testing::MakeUvSphere(1.0f, kSegments, kRings));
    // From 5 units away a unit sphere shows only points with z below -0.2, and each aim has to be
    // one of them or the ray would meet another point first. The closest call is (200, -30), with
    // z = cos(-30) * sin(200) = -0.296.
    const struct {
        float longitudeDegrees;
        float latitudeDegrees;
    } aims[] = {{270, 0}, {240, 10}, {200, -30}, {300, 45}, {250, -60}, {265, 70}};
    for (const auto& aim : aims) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(
            RayAtSpherePoint(aim.longitudeDegrees * kPi / 180.0f, aim.latitudeDegrees * kPi / 180.0f, 1.0f),
            hit));
        // Computed from the point actually hit, not from the aim, because a flat facet lies
        // slightly inside the true sphere and the ray meets it a little to the side.
        const Vec2 expected = testing::SphereTextureCoord(hit.point);
        // Facets are flat: allow a small part of one facet.
        EXPECT_NEAR(hit.textureCoord.x, expected.x, 0.2f / kSegments) << aim.longitudeDegrees;
        EXPECT_NEAR(hit.textureCoord.y, expected.y, 0.2f / kRings) << aim.latitudeDegrees;
        EXPECT_NEAR(glm::length(hit.point), 1.0f, 0.01f);
        EXPECT_LT(glm::dot(hit.normal, glm::normalize(hit.point - kCamera)), 0.0f) << "normal faces the ray";
        const Vec3 w = hit.barycentricCoordinate;
        EXPECT_NEAR(w.x + w.y + w.z, 1.0f, 1e-5f);
    }
}

struct TurnCase {
    float degrees;
    float uShift; // how far the coordinate under the same ray moves
};

// Reuses the scene and AddMesh of the fixture and adds the turn as a parameter.
class MeshColliderTurnTest : public MeshColliderTest, public ::testing::WithParamInterface<TurnCase> {};

// The level object turns about the world's up axis; the same ray from the
// camera then hits the coordinate that was a quarter (or half) turn away.
TEST_P(MeshColliderTurnTest, SameRayHitsTheCoordinateTheTurnBroughtThere) {
    MeshCollider& sphere = AddMesh(testing::MakeUvSphere(1.0f, 64, 32));
    const Ray ray = RayAtSpherePoint(240.0f * kPi / 180.0f, 0.0f, 1.0f);
    RaycastHit before;
    ASSERT_TRUE(Physics::Raycast(ray, before));
    // The transform changes after the first cast, so a placement remembered from that cast would
    // give the old coordinate again.
    sphere.transform().Rotate(kUp, GetParam().degrees, Space::World);
    RaycastHit after;
    ASSERT_TRUE(Physics::Raycast(ray, after));
    // Adding 1 keeps the operand of fmod positive when the shift is negative, since fmod keeps the
    // sign of its operand. Longitude 240 reads 0.667; a half turn gives 0.667 + 0.5 + 1 = 2.167,
    // which wraps to 0.167.
    const float expected = std::fmod(before.textureCoord.x + GetParam().uShift + 1.0f, 1.0f);
    EXPECT_NEAR(after.textureCoord.x, expected, 0.005f);
    EXPECT_NEAR(after.textureCoord.y, before.textureCoord.y, 0.005f);
    EXPECT_NEAR(after.distance, before.distance, 0.005f);
}

// A positive turn about the up axis carries surface points towards lower longitudes, so the ray
// finds what was at a higher one: 90 degrees adds 90 / 360 = 0.25. The turn of -30 is not a whole
// number of the 5.625-degree segments, so the ray meets a different spot on a facet.
INSTANTIATE_TEST_SUITE_P(Turns, MeshColliderTurnTest,
                         ::testing::Values(TurnCase{90.0f, 0.25f}, TurnCase{-90.0f, -0.25f},
                                           TurnCase{180.0f, 0.5f}, TurnCase{-30.0f, -1.0f / 12.0f}));

TEST_F(MeshColliderTest, OneSidedIgnoresBackFacesTwoSidedDoesNot) {
    MeshCollider& sphere = AddMesh(testing::MakeUvSphere(1.0f, 32, 16));
    // Starts at the centre, so the ray can meet the sphere only from behind its faces.
    const Ray fromInside({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(fromInside, hit)) << "the inside of a one-sided sphere is its back";
    sphere.SetTwoSided(true);
    ASSERT_TRUE(Physics::Raycast(fromInside, hit));
    EXPECT_NEAR(hit.distance, 1.0f, 0.01f);
    EXPECT_LT(glm::dot(hit.normal, fromInside.direction), 0.0f) << "the normal turns to face the ray";
}

TEST_F(MeshColliderTest, MirroredPlacementKeepsFrontFacesAndMirrorsCoordinates) {
    MeshCollider& sphere = AddMesh(testing::MakeUvSphere(1.0f, 64, 32));
    // A negative scale on one axis reverses the winding of the triangles in world space. If the
    // front test ignored that, the near side would be skipped as a back face and the far side hit
    // instead, which the distance check of about 4.16 would catch.
    sphere.transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(RayAtSpherePoint(240.0f * kPi / 180.0f, 0.0f, 1.0f), hit));
    EXPECT_NEAR(hit.distance,
                glm::length(Vec3(std::cos(4.0f * kPi / 3.0f), 0.0f, std::sin(4.0f * kPi / 3.0f)) - kCamera),
                0.01f);
    EXPECT_LT(hit.normal.z, 0.0f);
    // Mirroring x maps longitude L to 180 - L: 240 degrees reads 300.
    EXPECT_NEAR(hit.textureCoord.x, 300.0f / 360.0f, 0.005f);
}

TEST_F(MeshColliderTest, SweepTouchesBesideTheEdgeAndReportsTheCoordinateThere) {
    AddMesh(testing::MakeQuad());
    // Passes 0.03 outside the edge at x = 1: a ray misses, while a ball of radius 0.05 touches.
    const Ray besideTheRightEdge({1.03f, 0.5f, -5.0f}, {0, 0, 1});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(besideTheRightEdge, hit));
    const auto hits = Physics::SphereCastAll(besideTheRightEdge, 0.05f);
    // One hit for the collider, not one for each triangle in reach.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(glm::length(hits[0].point - Vec3(1.0f, 0.5f, 0.0f)), 0.0f, 1e-5f);
    // The touch comes sqrt(0.0025 - 0.0009) = 0.04 before the plane, at distance 4.96. The
    // coordinate is read at the contact point (1, 0.5), not at the ball's centre, which lies off
    // the quad.
    EXPECT_NEAR(hits[0].distance, 5.0f - std::sqrt(0.05f * 0.05f - 0.03f * 0.03f), 1e-5f);
    EXPECT_NEAR(hits[0].textureCoord.x, 1.0f, 1e-5f);
    EXPECT_NEAR(hits[0].textureCoord.y, 0.75f, 1e-5f);
}

TEST_F(MeshColliderTest, ColliderWithoutMeshOrWithFlatScaleIsNeverHit) {
    GameObject& object = scene.CreateObject("Empty");
    object.AddComponent<MeshCollider>();
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray(kCamera, {0, 0, 1}), hit));
    EXPECT_TRUE(Physics::SphereCastAll(Ray(kCamera, {0, 0, 1}), 0.1f).empty());

    MeshCollider& quad = AddMesh(testing::MakeQuad());
    // A zero scale has no inverse, so a world ray cannot be carried into the mesh's own space. The
    // collider must drop out of queries and come back once the scale is usable again.
    quad.transform().SetLocalScale({1.0f, 0.0f, 1.0f});
    EXPECT_FALSE(Physics::Raycast(Ray(kCamera, {0, 0, 1}), hit));
    quad.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    EXPECT_TRUE(Physics::Raycast(Ray(kCamera, {0, 0, 1}), hit)) << "back to a usable placement";
}

TEST_F(MeshColliderTest, SharedShapeServesEveryCopy) {
    // One shape is held by three colliders. It carries no placement of its own, so equal
    // coordinates at three positions show that each collider applies its own transform.
    const auto shape = std::make_shared<const MeshShape>(testing::MakeQuad());
    for (int i = 0; i < 3; ++i) {
        GameObject& copy = scene.CreateObject("Copy");
        copy.AddComponent<MeshCollider>().SetShape(shape);
        // The quads are 2 wide and stand 3 apart, so each ray can meet just one copy.
        copy.transform().SetLocalPosition({3.0f * static_cast<float>(i), 0.0f, 0.0f});
    }
    for (int i = 0; i < 3; ++i) {
        RaycastHit hit;
        ASSERT_TRUE(
            Physics::Raycast(Ray({3.0f * static_cast<float>(i) + 0.5f, 0.0f, -5.0f}, {0, 0, 1}), hit));
        EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-5f);
        EXPECT_NEAR(hit.transform()->position().x, 3.0f * static_cast<float>(i), 1e-6f);
    }
}

} // namespace
} // namespace engine

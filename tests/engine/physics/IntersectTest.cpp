/*
 * Checks the geometric queries in intersect against answers reached another way. Random triangles
 * are tested by brute force: closest points against a grid of samples, sphere sweeps against small
 * steps along the path. Fixed cases then pin exact distances for faces, edges, corners, back faces
 * and starts in contact. The stepping test measures its gaps with ClosestPointOnTriangle, so its
 * verdict means something only while the closest-point test passes. Corner order sets which side
 * of a triangle is the front, so it matters wherever a case asks for front faces alone.
 */
#include "engine/physics/Intersect.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace engine {
namespace {

using namespace intersect;

// Zero for a point on the triangle itself, which is how the sweep test below checks that a
// reported contact lies on the surface.
float DistanceToTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    return glm::length(p - ClosestPointOnTriangle(p, a, b, c));
}

TEST(ClosestPointOnTriangle, NoSampleOfTheTriangleIsCloser) {
    // The fixed seed repeats the same triangles on each run, so the round number in a failure
    // message leads back to the failing input.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-2.0f, 2.0f);
    const auto point = [&] { return Vec3(coordinate(random), coordinate(random), coordinate(random)); };
    for (int round = 0; round < 200; ++round) {
        const Vec3 a = point(), b = point(), c = point(), p = point();
        const Vec3 closest = ClosestPointOnTriangle(p, a, b, c);
        // No weight may be clearly negative, or the point lies past an edge. Without this check a
        // wrong answer outside the triangle but nearer to p would beat every sample and pass.
        const Vec3 weights = Barycentric(closest, a, b, c);
        EXPECT_GE(weights.x, -1e-4f);
        EXPECT_GE(weights.y, -1e-4f);
        EXPECT_GE(weights.z, -1e-4f);
        const float best = glm::length(p - closest);
        constexpr int kSteps = 40;
        for (int i = 0; i <= kSteps; ++i) {
            // Keeping i + j within kSteps keeps u + v at or below 1, so samples stay inside the
            // triangle: 861 per round, borders included. With i = 40 and j = 0, u is 1 and the
            // sample is corner b.
            for (int j = 0; i + j <= kSteps; ++j) {
                const float u = static_cast<float>(i) / kSteps;
                const float v = static_cast<float>(j) / kSteps;
                const Vec3 sample = a + (b - a) * u + (c - a) * v;
                ASSERT_GE(glm::length(p - sample), best - 1e-4f) << "round " << round;
            }
        }
    }
}

struct RayTriangleCase {
    const char* name;
    Vec3 origin;
    Vec3 direction;
    bool frontOnly;
    bool hits;
    // Measured along the normalized direction, and not looked at when hits is false.
    float distance;
};

class RayTriangleTest : public ::testing::TestWithParam<RayTriangleCase> {};

TEST_P(RayTriangleTest, HitsWhereExpected) {
    // Triangle in z = 0 whose front faces -z.
    const Vec3 a(-1, -1, 0), b(-1, 1, 0), c(1, 1, 0);
    const RayTriangleCase& test = GetParam();
    TriangleHit hit;
    // RayTriangle takes one corner and the two edges leaving it, not three corners.
    const bool found = RayTriangle(test.origin, glm::normalize(test.direction), a, b - a, c - a, 100.0f,
                                   test.frontOnly, hit);
    ASSERT_EQ(found, test.hits);
    if (found) {
        EXPECT_NEAR(hit.distance, test.distance, 1e-5f);
        // u weighs b, v weighs c and a gets the remainder. Rebuilding the point this way and
        // comparing it with the point along the ray catches swapped weights, which the distance
        // alone would not show.
        const Vec3 point = a * (1.0f - hit.u - hit.v) + b * hit.u + c * hit.v;
        EXPECT_NEAR(glm::length(point - (test.origin + glm::normalize(test.direction) * hit.distance)), 0.0f,
                    1e-5f);
    }
}

// The hypotenuse runs from a to c along y = x, so (-0.5, 0.5) is inside, (0.5, -0.5) outside and
// (0, 0) on the edge, which counts as a hit. The slanted ray covers 3 in x and 3 in z, hence 3 *
// sqrt(2) = 4.2426.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayTriangleTest,
    ::testing::Values(RayTriangleCase{"front", {-0.5f, 0.5f, -3}, {0, 0, 1}, true, true, 3.0f},
                      RayTriangleCase{"back culled", {-0.5f, 0.5f, 3}, {0, 0, -1}, true, false, 0.0f},
                      RayTriangleCase{"back two-sided", {-0.5f, 0.5f, 3}, {0, 0, -1}, false, true, 3.0f},
                      RayTriangleCase{"outside", {0.5f, -0.5f, -3}, {0, 0, 1}, true, false, 0.0f},
                      RayTriangleCase{"on an edge", {0.0f, 0.0f, -3}, {0, 0, 1}, true, true, 3.0f},
                      RayTriangleCase{"pointing away", {-0.5f, 0.5f, -3}, {0, 0, -1}, false, false, 0.0f},
                      RayTriangleCase{"parallel", {-0.5f, 0.5f, -3}, {1, 0, 0}, false, false, 0.0f},
                      RayTriangleCase{"slanted", {-3.5f, 0.5f, -3}, {1, 0, 1}, true, true, 4.2426407f}),
    [](const auto& param) {
        // GoogleTest accepts only letters, digits and underscores in these names: "back two-sided"
        // becomes "back_two_sided".
        std::string name = param.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// The sweep is checked against the definition: the first t at which the
// distance from the moving centre to the triangle falls to the radius,
// found by stepping along the ray.
TEST(SweepSphereTriangle, AgreesWithSteppingAlongTheRay) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> coordinate(-1.0f, 1.0f);
    std::uniform_real_distribution<float> radii(0.01f, 0.4f);
    const auto point = [&] { return Vec3(coordinate(random), coordinate(random), coordinate(random)); };
    constexpr float kLength = 6.0f;
    // Steps are 6 / 6000 = 0.001 apart, the same size as the margin kept before the reported
    // contact.
    constexpr int kSteps = 6000;
    int hits = 0;
    for (int round = 0; round < 300; ++round) {
        const Vec3 a = point(), b = point(), c = point();
        const float radius = radii(random);
        const Vec3 origin = point() * 3.0f;
        // Aim near the triangle so that faces, edges and corners all come up.
        const Vec3 target = (a + b + c) / 3.0f + point() * 0.8f;
        const Vec3 direction = glm::normalize(target - origin);
        SweepContact contact;
        const bool found = SweepSphereTriangle(origin, direction, radius, a, b, c, kLength, false, contact);
        // A miss claims that the whole length is free, so the stepping then covers the full path.
        const float end = found ? contact.distance : kLength;
        for (int step = 0; step <= kSteps; ++step) {
            const float t = kLength * static_cast<float>(step) / kSteps;
            // Stops just short of the contact, where the gap is allowed to reach the radius. A
            // sweep that starts in contact has end = 0 and leaves at the first step.
            if (t >= end - 1e-3f) {
                break;
            }
            ASSERT_GT(DistanceToTriangle(origin + direction * t, a, b, c), radius - 1e-4f)
                << "round " << round << ": touched at " << t << " before the reported " << end;
        }
        if (!found) {
            continue;
        }
        ++hits;
        const Vec3 centre = origin + direction * contact.distance;
        const float gap = DistanceToTriangle(centre, a, b, c);
        // A sweep that had to travel stops exactly one radius away. One that began in contact may
        // overlap by any amount, so its gap has an upper bound only.
        if (contact.distance > 0.0f) {
            EXPECT_NEAR(gap, radius, 1e-4f) << "round " << round;
        } else {
            EXPECT_LE(gap, radius + 1e-5f) << "round " << round;
        }
        EXPECT_NEAR(DistanceToTriangle(contact.point, a, b, c), 0.0f, 1e-4f) << "contact off the triangle";
        EXPECT_NEAR(glm::length(centre - contact.point), gap, 1e-4f);
    }
    EXPECT_GT(hits, 50); // the aim makes most sweeps touch; a broken test would find none
}

TEST(SweepSphereTriangle, TouchesAtFaceEdgeAndCorner) {
    const Vec3 a(0, 0, 0), b(0, 1, 0), c(1, 0, 0); // front faces -z
    const float r = 0.1f;
    struct Case {
        const char* name;
        Vec3 origin;
        Vec3 direction;
        float distance;
        Vec3 point;
    };
    // The edge and corner paths pass 0.05 beside the triangle; for the corner that is the length
    // of (0.03, 0.04). The ball touches when its centre is still sqrt(0.01 - 0.0025) = 0.0866
    // short of the plane, at distance 1.9134. The last case moves within the triangle's plane and
    // meets the rim at 2 - 0.1 = 1.9.
    const Case cases[] = {
        {"face", {0.2f, 0.2f, -2}, {0, 0, 1}, 2.0f - r, {0.2f, 0.2f, 0}},
        {"edge", {0.5f, -0.05f, -2}, {0, 0, 1}, 2.0f - std::sqrt(r * r - 0.05f * 0.05f), {0.5f, 0, 0}},
        {"corner", {-0.03f, -0.04f, -2}, {0, 0, 1}, 2.0f - std::sqrt(r * r - 0.05f * 0.05f), {0, 0, 0}},
        {"sideways into an edge", {0.5f, -2, 0}, {0, 1, 0}, 2.0f - r, {0.5f, 0, 0}},
    };
    for (const Case& test : cases) {
        SweepContact contact;
        ASSERT_TRUE(SweepSphereTriangle(test.origin, test.direction, r, a, b, c, 10.0f, false, contact))
            << test.name;
        EXPECT_NEAR(contact.distance, test.distance, 1e-5f) << test.name;
        EXPECT_NEAR(glm::length(contact.point - test.point), 0.0f, 1e-5f) << test.name;
    }
}

TEST(SweepSphereTriangle, FrontOnlyIgnoresApproachFromBehindAndShortSweeps) {
    const Vec3 a(0, 0, 0), b(0, 1, 0), c(1, 0, 0);
    SweepContact contact;
    EXPECT_TRUE(SweepSphereTriangle({0.2f, 0.2f, -2}, {0, 0, 1}, 0.1f, a, b, c, 10.0f, true, contact));
    EXPECT_FALSE(SweepSphereTriangle({0.2f, 0.2f, 2}, {0, 0, -1}, 0.1f, a, b, c, 10.0f, true, contact));
    EXPECT_TRUE(SweepSphereTriangle({0.2f, 0.2f, 2}, {0, 0, -1}, 0.1f, a, b, c, 10.0f, false, contact));
    EXPECT_FALSE(SweepSphereTriangle({0.2f, 0.2f, -2}, {0, 0, 1}, 0.1f, a, b, c, 1.8f, false, contact))
        << "the contact at 1.9 lies past the end of the sweep";
}

// The centre starts 0.05 from the face with radius 0.1 and moves away from it. That still counts
// as a hit, at exactly zero, with the closest point of the triangle as the contact.
TEST(SweepSphereTriangle, StartingInContactReportsDistanceZero) {
    const Vec3 a(0, 0, 0), b(0, 1, 0), c(1, 0, 0);
    SweepContact contact;
    ASSERT_TRUE(SweepSphereTriangle({0.2f, 0.2f, -0.05f}, {0, 0, -1}, 0.1f, a, b, c, 10.0f, false, contact));
    EXPECT_EQ(contact.distance, 0.0f);
    EXPECT_NEAR(glm::length(contact.point - Vec3(0.2f, 0.2f, 0)), 0.0f, 1e-6f);
}

TEST(RayEntersCapsule, BodyEndsAndMisses) {
    // With radius 0.5 the capsule reaches from y = -0.5 to y = 2.5. The first ray meets the side
    // at x = -0.5 after 2.5, the second the top at y = 2.5, also after 2.5.
    const Vec3 a(0, 0, 0), b(0, 2, 0);
    float t = 0.0f;
    ASSERT_TRUE(RayEntersCapsule({-3, 1, 0}, {1, 0, 0}, a, b, 0.5f, t));
    EXPECT_NEAR(t, 2.5f, 1e-5f);
    ASSERT_TRUE(RayEntersCapsule({0, 5, 0}, {0, -1, 0}, a, b, 0.5f, t)) << "along the axis: the end ball";
    EXPECT_NEAR(t, 2.5f, 1e-5f);
    // Passes the axis at 0.6, just outside the radius of 0.5.
    EXPECT_FALSE(RayEntersCapsule({-3, 1, 0.6f}, {1, 0, 0}, a, b, 0.5f, t));
    EXPECT_FALSE(RayEntersCapsule({0.1f, 1, 0}, {1, 0, 0}, a, b, 0.5f, t)) << "starts inside";
}

} // namespace
} // namespace engine

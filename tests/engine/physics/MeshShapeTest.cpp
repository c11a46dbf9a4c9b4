/*
 * Checks MeshShape's ray and sphere queries against a plain loop over the triangles, then how it
 * copes with damaged, untextured and empty meshes. Seeded random rays go both to the shape and to
 * the loop, which calls the intersect functions directly, and the two must agree on whether and
 * how far away they hit. Sweeps are repeated under several placements and radii, so the local and
 * world forms of one ray have to stay in step.
 */
#include "engine/physics/MeshShape.hpp"

#include "engine/core/Log.hpp"
#include "tests/engine/physics/TestMeshes.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float kFar = 100.0f;

// Starting at infinity lets the first hit win the strict distance comparison; triangle means
// nothing until found is true.
struct Reference {
    bool found = false;
    float distance = std::numeric_limits<float>::infinity();
    std::uint32_t triangle = 0;
};

// Every triangle of the mesh, one by one: what the hierarchy must agree with.
Reference BruteForceRay(const Mesh& mesh, Vec3 origin, Vec3 direction) {
    Reference best;
    for (std::uint32_t t = 0; t < mesh.triangleCount(); ++t) {
        const Vec3 a = mesh.positions[mesh.indices[3 * t]];
        const Vec3 b = mesh.positions[mesh.indices[3 * t + 1]];
        const Vec3 c = mesh.positions[mesh.indices[3 * t + 2]];
        intersect::TriangleHit hit;
        // RayTriangle takes one corner and the two edges leaving it. On equal distances the strict
        // comparison keeps the lower triangle index.
        if (intersect::RayTriangle(origin, direction, a, b - a, c - a, kFar, false, hit) &&
            hit.distance < best.distance) {
            best = {true, hit.distance, t};
        }
    }
    return best;
}

// Moves the corners into world space and sweeps there, so the sphere stays round and distances are
// in world units even under uneven scale.
Reference BruteForceSweep(const Mesh& mesh, const Mat4& toWorld, Vec3 origin, Vec3 direction, float radius) {
    Reference best;
    for (std::uint32_t t = 0; t < mesh.triangleCount(); ++t) {
        Vec3 corner[3];
        for (int k = 0; k < 3; ++k) {
            corner[k] = Vec3(toWorld *
                             Vec4(mesh.positions[mesh.indices[3 * t + static_cast<std::uint32_t>(k)]], 1.0f));
        }
        intersect::SweepContact contact;
        if (intersect::SweepSphereTriangle(origin, direction, radius, corner[0], corner[1], corner[2], kFar,
                                           false, contact) &&
            contact.distance < best.distance) {
            best = {true, contact.distance, t};
        }
    }
    return best;
}

std::vector<std::pair<Vec3, Vec3>> RandomRays(int count, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> coordinate(-1.0f, 1.0f);
    std::vector<std::pair<Vec3, Vec3>> rays;
    for (int i = 0; i < count; ++i) {
        // Origins fall in a cube of half side 4, targets in one of half side 1 like the soups, so
        // many rays cross the mesh. The unit direction makes hit distances plain lengths.
        const Vec3 origin = Vec3(coordinate(random), coordinate(random), coordinate(random)) * 4.0f;
        const Vec3 target = Vec3(coordinate(random), coordinate(random), coordinate(random));
        rays.emplace_back(origin, glm::normalize(target - origin));
    }
    return rays;
}

TEST(MeshShape, RayAgreesWithEveryTriangleOneByOne) {
    const Mesh mesh = testing::MakeTriangleSoup(3000, 1.0f, 0.08f, 3);
    const MeshShape shape(mesh);
    ASSERT_EQ(shape.triangleCount(), mesh.triangleCount());
    int hits = 0;
    for (const auto& [origin, direction] : RandomRays(500, 4)) {
        const Reference expected = BruteForceRay(mesh, origin, direction);
        MeshShape::RayHit hit;
        const bool found = shape.Raycast(origin, direction, kFar, false, hit);
        ASSERT_EQ(found, expected.found);
        if (found) {
            ++hits;
            EXPECT_FLOAT_EQ(hit.distance, expected.distance);
            EXPECT_EQ(hit.triangle, expected.triangle);
        }
    }
    // Without this floor the test could pass with both sides missing every time.
    EXPECT_GT(hits, 100);
}

TEST(MeshShape, SweepAgreesWithEveryTriangleOneByOneUnderAnyPlacement) {
    const Mesh mesh = testing::MakeTriangleSoup(1500, 1.0f, 0.08f, 5);
    const MeshShape shape(mesh);
    const Mat4 placements[] = {
        Mat4(1.0f),
        glm::translate(Mat4(1.0f), Vec3(0.3f, -0.2f, 0.5f)) * glm::mat4_cast(AngleAxis(35.0f, {1, 2, 3})) *
            glm::scale(Mat4(1.0f), Vec3(1.5f, 0.5f, 1.0f)),
        glm::scale(Mat4(1.0f), Vec3(-1.0f, 1.0f, 2.0f)), // mirrored
    };
    for (const Mat4& toWorld : placements) {
        const Mat4 toLocal = glm::inverse(toWorld);
        const Mat3 toLocalLinear(toLocal);
        for (const float radius : {0.0f, 0.02f, 0.1f}) {
            // A world sphere becomes an ellipsoid in local space; its reach along local axis i is
            // the radius times the length of row i of the inverse. glm indexes columns first,
            // hence [0][i], [1][i], [2][i]. For the mirrored placement the inverse scale is (-1,
            // 1, 0.5), so radius 0.1 gives (0.1, 0.1, 0.05).
            Vec3 grow;
            for (int i = 0; i < 3; ++i) {
                grow[i] =
                    radius * glm::length(Vec3(toLocalLinear[0][i], toLocalLinear[1][i], toLocalLinear[2][i]));
            }
            int hits = 0;
            for (const auto& [origin, direction] : RandomRays(150, 6)) {
                const Reference expected = BruteForceSweep(mesh, toWorld, origin, direction, radius);
                MeshShape::SweepHit hit;
                // The local direction is not normalised again: origin + s * direction then has the
                // same s in both spaces, so one distance serves both.
                const bool found =
                    shape.SphereCast(toWorld, Vec3(toLocal * Vec4(origin, 1.0f)), toLocalLinear * direction,
                                     grow, origin, direction, radius, kFar, false, hit);
                ASSERT_EQ(found, expected.found) << "radius " << radius;
                if (found) {
                    ++hits;
                    EXPECT_NEAR(hit.contact.distance, expected.distance, 1e-4f)
                        << "radius " << radius << " placement " << &toWorld - placements;
                }
            }
            EXPECT_GT(hits, 30);
        }
    }
}

// The sink holds this object's address, so copying is ruled out and the destructor removes the
// sink before lines goes away.
class LogCapture {
  public:
    LogCapture() {
        m_id = Log::AddSink([this](LogLevel level, std::string_view line) {
            if (level >= LogLevel::Warning) {
                lines.emplace_back(line);
            }
        });
    }
    ~LogCapture() { Log::RemoveSink(m_id); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;

  private:
    int m_id = 0;
};

TEST(MeshShape, LeavesOutBrokenTrianglesKeepsTheRestAndTheirIndices) {
    Mesh mesh = testing::MakeQuad();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    mesh.positions.push_back({nan, 0.0f, 0.0f});
    mesh.uvs.push_back({0.0f, 0.0f});
    // Triangle 0 indexes past the positions, triangle 1 has a NaN corner,
    // triangle 2 has no area; the quad's own triangles come last.
    mesh.indices.insert(mesh.indices.begin(), {0, 1, 99, 0, 1, 4, 0, 0, 1});
    // Sixteen indices now: five whole triangles and one left over.
    mesh.indices.push_back(2); // a stray index: not a whole triangle
    // Has to exist before the shape, or lines logged during its construction would be missed.
    LogCapture log;
    const MeshShape shape(mesh);
    EXPECT_EQ(shape.triangleCount(), 2u);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("whole number of triangles"), std::string::npos);
    EXPECT_NE(log.lines[1].find("1 triangles index past"), std::string::npos);

    MeshShape::RayHit hit;
    // The quad's triangles now sit at places 3 and 4. They meet along y = x, and (0.5, -0.5) is on
    // the side of 4; u there is (0.5 + 1) / 2 = 0.75.
    ASSERT_TRUE(shape.Raycast({0.5f, -0.5f, -3.0f}, {0, 0, 1}, kFar, true, hit));
    EXPECT_EQ(hit.triangle, 4u) << "hits name the triangle's place in the mesh";
    EXPECT_NEAR(shape.TextureCoord(hit.triangle, hit.weights).x, 0.75f, 1e-6f);
}

TEST(MeshShape, MeshWithoutTextureCoordinatesReportsZero) {
    Mesh mesh = testing::MakeQuad();
    mesh.uvs.clear();
    const MeshShape shape(mesh);
    EXPECT_FALSE(shape.hasTextureCoords());
    MeshShape::RayHit hit;
    // This point is on the diagonal both triangles share, so either may be hit; the expected
    // coordinate is zero for both.
    ASSERT_TRUE(shape.Raycast({0.5f, 0.5f, -3.0f}, {0, 0, 1}, kFar, true, hit));
    EXPECT_EQ(shape.TextureCoord(hit.triangle, hit.weights), Vec2(0.0f));
}

TEST(MeshShape, EmptyMeshIsNeverHit) {
    const MeshShape shape(Mesh{});
    MeshShape::RayHit hit;
    EXPECT_EQ(shape.triangleCount(), 0u);
    EXPECT_FALSE(shape.Raycast({0, 0, -3}, {0, 0, 1}, kFar, false, hit));
}

} // namespace
} // namespace engine

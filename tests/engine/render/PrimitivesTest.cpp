#include "engine/render/Primitives.hpp"

#include "app/DemoArt.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Front faces wind clockwise seen from outside: in the engine's left-handed
// world that is cross(b - a, c - a) pointing the way the surface normals do.
void ExpectWindingAgreesWithNormals(const Mesh& mesh) {
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    for (std::size_t t = 0; t < mesh.triangleCount(); ++t) {
        const std::uint32_t ia = mesh.indices[3 * t];
        const std::uint32_t ib = mesh.indices[3 * t + 1];
        const std::uint32_t ic = mesh.indices[3 * t + 2];
        const Vec3 a = mesh.positions[ia];
        const Vec3 n = glm::cross(mesh.positions[ib] - a, mesh.positions[ic] - a);
        if (glm::length(n) < 1e-7f) {
            continue; // the zero-area triangles at a pole
        }
        const Vec3 normal = mesh.normals[ia] + mesh.normals[ib] + mesh.normals[ic];
        ASSERT_GT(glm::dot(glm::normalize(n), glm::normalize(normal)), 0.5f)
            << mesh.name << " triangle " << t;
    }
}

TEST(PrimitivesTest, ClosedShapesFaceOutward) {
    ExpectWindingAgreesWithNormals(*MakeSphere(1.0f, 12, 8));
    ExpectWindingAgreesWithNormals(*spritz::demo::MakeJarMesh());
}

TEST(PrimitivesTest, QuadFacesTheDefaultCamera) {
    const auto quad = MakeQuad(2.0f, 4.0f);
    ExpectWindingAgreesWithNormals(*quad);
    EXPECT_EQ(quad->normals[0], -kForward);
    Vec3 min;
    Vec3 max;
    quad->Bounds(min, max);
    EXPECT_EQ(min, Vec3(-1.0f, -2.0f, 0.0f));
    EXPECT_EQ(max, Vec3(1.0f, 2.0f, 0.0f));
}

} // namespace
} // namespace engine

#include "engine/physics/MeshCollider.hpp"

#include <cmath>

namespace engine {
namespace {

// The common scale of a linear map that is a rotation (or mirror) times an
// even scale; 0 when it scales unevenly or shears.
float EvenScale(const Mat3& linear) {
    const float scale = glm::length(linear[0]);
    constexpr float kTolerance = 1e-4f;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(glm::length(linear[i]) - scale) > kTolerance * scale) {
            return 0.0f;
        }
        if (std::fabs(glm::dot(linear[i], linear[(i + 1) % 3])) > kTolerance * scale * scale) {
            return 0.0f;
        }
    }
    return scale;
}

} // namespace

void MeshCollider::SetMesh(const Mesh& mesh) {
    SetShape(std::make_shared<const MeshShape>(mesh));
}

void MeshCollider::SetShape(std::shared_ptr<const MeshShape> shape) {
    m_shape = std::move(shape);
    ShapeChanged();
}

Aabb MeshCollider::WorldBounds(const Mat4& toWorld) const {
    return m_shape != nullptr ? m_shape->bounds().Transformed(toWorld) : Aabb{};
}

bool MeshCollider::RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    if (m_shape == nullptr) {
        return false;
    }
    const Mat4& toLocal = worldToLocal();
    // The local direction keeps the world length per unit of t, so the
    // distance found in mesh space is the world distance.
    const Vec3 origin = Vec3(toLocal * Vec4(ray.origin, 1.0f));
    const Vec3 direction = Mat3(toLocal) * ray.direction;
    MeshShape::RayHit found;
    if (!m_shape->Raycast(origin, direction, maxDistance, !m_twoSided, found)) {
        return false;
    }
    Vec3 normal = glm::normalize(glm::transpose(Mat3(toLocal)) * found.faceNormal);
    if (glm::dot(normal, ray.direction) > 0.0f) {
        normal = -normal; // a back face of a two-sided collider
    }
    hit = {};
    hit.distance = found.distance;
    hit.point = ray.GetPoint(found.distance);
    hit.normal = normal;
    hit.triangleIndex = static_cast<int>(found.triangle);
    hit.barycentricCoordinate = found.weights;
    hit.textureCoord = m_shape->TextureCoord(found.triangle, found.weights);
    return true;
}

bool MeshCollider::SphereCastShape(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const {
    if (m_shape == nullptr) {
        return false;
    }
    const Mat4& toWorld = placement().toWorld;
    const Mat4& worldToMesh = worldToLocal();
    const Mat3 toLocal(worldToMesh);
    const Vec3 origin = Vec3(worldToMesh * Vec4(ray.origin, 1.0f));
    MeshShape::SweepHit found;
    const float scale = EvenScale(Mat3(toWorld));
    if (scale > 0.0f) {
        // Turned, moved, mirrored or evenly scaled: the world ball is a ball in
        // mesh space too, and the mesh's own precomputed frames serve.
        const Vec3 direction = glm::normalize(toLocal * ray.direction);
        if (!m_shape->SphereCastLocal(origin, direction, radius / scale, maxDistance / scale, !m_twoSided,
                                      found)) {
            return false;
        }
        found.contact.distance *= scale;
        found.contact.point = Vec3(toWorld * Vec4(found.contact.point, 1.0f));
        found.contact.normal = glm::normalize(Mat3(toWorld) * found.contact.normal);
    } else {
        const Vec3 direction = toLocal * ray.direction;
        // The world ball seen in mesh space is an ellipsoid; row i of the
        // inverse gives its half extent along local axis i.
        Vec3 grow;
        for (int i = 0; i < 3; ++i) {
            grow[i] = radius * glm::length(Vec3(toLocal[0][i], toLocal[1][i], toLocal[2][i]));
        }
        if (!m_shape->SphereCast(toWorld, origin, direction, grow, ray.origin, ray.direction, radius,
                                 maxDistance, !m_twoSided, found)) {
            return false;
        }
    }
    hit = {};
    hit.distance = found.contact.distance;
    hit.point = found.contact.point;
    hit.normal = found.contact.normal;
    hit.triangleIndex = static_cast<int>(found.triangle);
    hit.barycentricCoordinate = found.weights;
    hit.textureCoord = m_shape->TextureCoord(found.triangle, found.weights);
    return true;
}

} // namespace engine

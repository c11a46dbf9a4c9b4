/*
 * Converts between world, camera, viewport and screen coordinates for a perspective camera. Screen
 * conversions go through pixelRect, so they follow the target texture's size when there is one and
 * the screen's otherwise. Points and rays use engine space with z forward; the GL matrices are
 * built on top of that.
 */
#include "engine/render/Camera.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Texture2D.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// Nothing is cached: each call searches the active scene again.
Camera* Camera::main() {
    Scene* scene = Scene::Active();
    if (scene == nullptr) {
        return nullptr;
    }
    if (Camera* tagged = scene->FindFirstOfType<Camera>(
            [](const Camera* c) { return c->gameObject().CompareTag(kMainCameraTag); })) {
        return tagged;
    }
    return scene->FindObjectOfType<Camera>();
}

void Camera::SetFieldOfView(float degrees) {
    m_fieldOfView = std::clamp(degrees, 1.0f, 179.0f);
}

Vec4 Camera::pixelRect() const {
    const auto w = static_cast<float>(m_target ? m_target->width() : Screen::width());
    const auto h = static_cast<float>(m_target ? m_target->height() : Screen::height());
    return {m_rect.x * w, m_rect.y * h, m_rect.z * w, m_rect.w * h};
}

float Camera::aspect() const {
    const Vec4 r = pixelRect();
    // An empty viewport counts as square, which keeps the division by zero out of the projection.
    return r.w > 0.0f ? r.z / r.w : 1.0f;
}

Vec2 Camera::ScreenToViewport(Vec2 screenPx) const {
    const Vec4 r = pixelRect();
    // Without width or height, the point falls in the middle of that axis.
    return {r.z > 0.0f ? (screenPx.x - r.x) / r.z : 0.5f, r.w > 0.0f ? (screenPx.y - r.y) / r.w : 0.5f};
}

Vec3 Camera::CameraSpacePoint(float vx, float vy, float z) const {
    const float halfHeight = std::tan(glm::radians(m_fieldOfView) * 0.5f);
    // Viewport 0..1 becomes -1..1, then widens with depth. At 60 degrees halfHeight is about
    // 0.577, so the top edge (vy = 1) at z = 10 is at y = 5.77.
    return {(vx * 2.0f - 1.0f) * halfHeight * aspect() * z, (vy * 2.0f - 1.0f) * halfHeight * z, z};
}

Ray Camera::ScreenPointToRay(Vec2 screenPx) const {
    const Vec2 v = ScreenToViewport(screenPx);
    const Vec3 onNear = CameraSpacePoint(v.x, v.y, m_near);
    const Quat rotation = transform().rotation();
    // The offset from the camera to the near-plane point also serves as the ray's direction.
    return Ray(transform().position() + rotation * onNear, rotation * onNear);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec4 local = worldToCameraMatrix() * Vec4(world, 1.0f);
    const float halfHeight = std::tan(glm::radians(m_fieldOfView) * 0.5f);
    // Behind the camera the projection mirrors, as a perspective divide does.
    const float z = std::abs(local.z) > 1e-6f ? local.z : 1e-6f;
    const float nx = local.x / (z * halfHeight * aspect());
    const float ny = local.y / (z * halfHeight);
    // Returns the true depth, not the guarded z, so callers can recognise a point behind the
    // camera by its negative z.
    return {(nx + 1.0f) * 0.5f, (ny + 1.0f) * 0.5f, local.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 v = WorldToViewportPoint(world);
    const Vec4 r = pixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screenPxAndDepth) const {
    const Vec2 v = ScreenToViewport(Vec2(screenPxAndDepth));
    const Vec3 local = CameraSpacePoint(v.x, v.y, screenPxAndDepth.z);
    return transform().position() + transform().rotation() * local;
}

Mat4 Camera::worldToCameraMatrix() const {
    // Built from position and rotation alone, so the object's scale does not affect the view.
    const Mat4 cameraToWorld =
        glm::translate(Mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(cameraToWorld);
}

Mat4 Camera::glViewMatrix() const {
    // The flip is applied after the world-to-camera step: a point 5 in front goes from z = 5 to z
    // = -5.
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * worldToCameraMatrix();
}

Mat4 Camera::glProjectionMatrix() const {
    return glm::perspective(glm::radians(m_fieldOfView), aspect(), m_near, m_far);
}

} // namespace engine

#include "game/gameplay/NozzleView.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Ray.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

namespace spritz {

namespace {

// A stream that was off this long starts its next stroke where it aims, not
// eased from where the last one ended.
constexpr float kFreshStroke = 0.3f;
// Never toward the camera: the object would hide the nozzle.
constexpr float kLeastDepth = 0.15f;
const engine::Vec3 kNozzleUp{0.0f, 0.0f, -1.0f};

engine::Vec3 AwayFromCamera(engine::Vec3 direction) {
    direction.z = std::max(direction.z, kLeastDepth);
    return glm::normalize(direction);
}

// The point seen at `pixel` that lies `radius` from `centre`, the one nearer
// the camera; without one (the sight line passes the sphere by), the point
// seen there at `depth`.
engine::Vec3 PointOnSphere(const engine::Camera& camera, engine::Vec2 pixel, engine::Vec3 centre,
                           float radius, float depth) {
    const engine::Ray ray = camera.ScreenPointToRay(pixel);
    const engine::Vec3 along = glm::normalize(ray.direction);
    const engine::Vec3 fromCentre = ray.origin - centre;
    const float half = glm::dot(along, fromCentre);
    const float discriminant = half * half - (glm::dot(fromCentre, fromCentre) - radius * radius);
    if (discriminant < 0.0f) {
        return camera.ScreenToWorldPoint({pixel, depth});
    }
    const float root = std::sqrt(discriminant);
    const float nearer = -half - root;
    return ray.origin + along * (nearer > 0.0f ? nearer : -half + root);
}

} // namespace

void NozzleView::OnEnable() {
    if (engine::Time::TimeSinceStart() - m_OffSince > kFreshStroke) {
        m_HasShown = false;
    }
}

void NozzleView::OnDisable() {
    m_OffSince = engine::Time::TimeSinceStart();
}

void NozzleView::LateUpdate() {
    if (m_View == nullptr) {
        return;
    }
    const engine::Transform& stream = transform();
    const engine::Vec3 target = stream.forward();
    const engine::Vec3 hit = stream.position() + target * m_Reach;
    const engine::Vec3 shown = m_HasShown ? m_Shown : target;
    m_Shown = Direction(hit, shown, target, engine::Time::DeltaTime(), engine::Camera::main());
    m_HasShown = true;
    // The roll left at zero, as the stream object's own.
    engine::Vec3 euler = engine::QuatToEuler(engine::LookRotation(m_Shown, kNozzleUp));
    euler.z = 0.0f;
    m_View->SetPosition(hit - m_Shown * m_Reach);
    m_View->SetRotation(engine::EulerToQuat(euler));
}

engine::Vec3 NozzleView::Direction(engine::Vec3 hit, engine::Vec3 shown, engine::Vec3 target, float seconds,
                                   const engine::Camera* camera) const {
    const float share = 1.0f - std::exp(-m_EasePerSecond * std::max(0.0f, seconds));
    engine::Vec3 eased = shown + (target - shown) * share;
    eased = glm::length(eased) > 1e-4f ? AwayFromCamera(eased) : AwayFromCamera(target);
    return camera != nullptr ? KeptInSight(hit, eased, *camera) : eased;
}

engine::Vec3 NozzleView::KeptInSight(engine::Vec3 hit, engine::Vec3 direction,
                                     const engine::Camera& camera) const {
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    const float margin = m_Margin * std::min(width, height);
    const engine::Vec2 low{margin, margin};
    const engine::Vec2 high{width - margin, std::max(margin, CeilingY(height) - margin)};
    // Mouth and grip each pulled back into the free area, a few rounds, as
    // turning for one moves the other.
    for (int round = 0; round < 12; ++round) {
        bool moved = false;
        for (const float back : {m_Reach, m_Reach + m_Length}) {
            const engine::Vec3 point = hit - direction * back;
            const engine::Vec3 screen = camera.WorldToScreenPoint(point);
            const engine::Vec2 inside = glm::clamp(engine::Vec2(screen), low, high);
            if (screen.z <= 0.0f || inside == engine::Vec2(screen)) {
                continue;
            }
            const engine::Vec3 toward = hit - PointOnSphere(camera, inside, hit, back, screen.z);
            if (glm::length(toward) > 1e-4f) {
                direction = AwayFromCamera(glm::normalize(toward));
                moved = true;
            }
        }
        if (!moved) {
            break;
        }
    }
    return direction;
}

float NozzleView::CeilingY(float screenHeight) const {
    const std::shared_ptr<engine::GameObject> ceiling = m_Ceiling.lock();
    if (!ceiling || ceiling->isDestroyed() || !ceiling->activeInHierarchy()) {
        return screenHeight;
    }
    auto* rect = ceiling->GetComponent<engine::RectTransform>();
    return rect != nullptr ? std::min(screenHeight, rect->ScreenRect().y) : screenHeight;
}

} // namespace spritz

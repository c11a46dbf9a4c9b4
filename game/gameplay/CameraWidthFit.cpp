/*
 * Every LateUpdate derives a vertical field of view from the screen's aspect and sets it on the
 * same object's camera.
 */
#include "game/gameplay/CameraWidthFit.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"

#include <algorithm>
#include <cmath>

namespace spritz {

float CameraWidthFit::FieldOfViewFor(float aspect) const {
    if (aspect <= 0.0f || m_Distance <= 0.0f) {
        return m_LeastFieldOfView;
    }
    const float halfAcross = m_HalfWidth / m_Distance; // tangent of half the horizontal angle
    const float needed = 2.0f * std::atan(halfAcross / aspect) * 180.0f / 3.14159265f;
    // With the defaults, aspect 0.25 needs 43.6 degrees, while 0.5 needs 22.6 and gets 34; a
    // minimum above 120 makes std::clamp undefined.
    return std::clamp(needed, m_LeastFieldOfView, 120.0f);
}

void CameraWidthFit::LateUpdate() {
    if (auto* camera = gameObject().GetComponent<engine::Camera>()) {
        // A zero height divides by 1 instead.
        const float aspect = static_cast<float>(engine::Screen::width()) /
                             static_cast<float>(std::max(1, engine::Screen::height()));
        camera->SetFieldOfView(FieldOfViewFor(aspect));
    }
}

} // namespace spritz

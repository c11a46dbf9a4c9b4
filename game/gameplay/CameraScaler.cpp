#include "game/gameplay/CameraScaler.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/CanvasScaler.hpp"

namespace spritz {
namespace {

constexpr float kSixteenByNine = 1.7777778f;
constexpr float kTallRatio = 1.8f;
constexpr float kNotchRatio = 2.01f;
constexpr float kNotchDrop = 100.0f;

// Height over width, or 0 when the screen has no size yet.
float ScreenRatio(int width, int height) {
    return width > 0 ? static_cast<float>(height) / static_cast<float>(width) : 0.0f;
}

} // namespace

float TallScreenFieldOfView(float ratio, float baseFov) {
    const float x = ratio / kSixteenByNine;
    return (x + (x - 1.0f) * -0.5f) * baseFov;
}

void CameraScaler::Awake() {
    if (const auto* camera = gameObject().GetComponent<engine::Camera>()) {
        m_BaseFieldOfView = camera->fieldOfView();
    }
    Fit(engine::Screen::width(), engine::Screen::height());
}

void CameraScaler::LateUpdate() {
    if (engine::Screen::width() != m_FittedWidth || engine::Screen::height() != m_FittedHeight) {
        Fit(engine::Screen::width(), engine::Screen::height());
    }
}

void CameraScaler::Fit(int width, int height) {
    m_FittedWidth = width;
    m_FittedHeight = height;
    const float ratio = ScreenRatio(width, height);
    engine::Log::Info("Screen:{},{}, Ratio:{}", width, height, ratio);
    const bool tall = ratio > kTallRatio;
    if (auto* camera = gameObject().GetComponent<engine::Camera>()) {
        camera->SetFieldOfView(tall ? TallScreenFieldOfView(ratio, 50.0f) : m_BaseFieldOfView);
    }
    if (tall && m_Canvas != nullptr) {
        m_Canvas->SetMatchWidthOrHeight(0.0f);
    }
    DropTopBar(ratio >= kNotchRatio);
}

void CameraScaler::DropTopBar(bool dropped) {
    if (dropped == m_TopBarDropped) {
        return;
    }
    m_TopBarDropped = dropped;
    for (engine::GameObject* bar : m_TopBar) {
        if (bar != nullptr) {
            engine::Vec3 position = bar->transform().localPosition();
            position.y += dropped ? -kNotchDrop : kNotchDrop;
            bar->transform().SetLocalPosition(position);
        }
    }
}

void CameraScaler2::Awake() {
    const float ratio = ScreenRatio(engine::Screen::width(), engine::Screen::height());
    if (ratio <= kTallRatio) {
        return;
    }
    if (auto* camera = gameObject().GetComponent<engine::Camera>()) {
        camera->SetFieldOfView(TallScreenFieldOfView(ratio, 60.0f));
    }
}

} // namespace spritz

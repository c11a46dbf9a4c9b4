#include "game/gameplay/CameraScaler.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

namespace spritz {
namespace {

constexpr float kSixteenByNine = 1.7777778f;
constexpr float kTallRatio = 1.8f;
constexpr float kNotchRatio = 2.01f;
constexpr float kNotchDrop = 100.0f;
// The 16:9 portrait view keeps the turning object within its width. Every
// level object fits one box (2.3 x 2.0 x 2.3, see tools/levelgen), whose
// corners, seen from the play camera at any turn, reach up to 0.48 and down
// to 0.69 of the view's half height at 16:9: with a little room, the band
// the camera keeps inside the free area on wider screens.
constexpr float kPortraitWidthShare = 9.0f / 16.0f;
constexpr float kObjectTopShare = 0.5f;
constexpr float kObjectFootShare = 0.72f;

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
    m_BaseRotation = transform().rotation();
    Fit(engine::Screen::width(), engine::Screen::height());
}

void CameraScaler::Start() {
    Fit(engine::Screen::width(), engine::Screen::height()); // the HUD is in place now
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
    transform().SetRotation(m_BaseRotation);
    if (auto* camera = gameObject().GetComponent<engine::Camera>()) {
        camera->SetFieldOfView(tall ? TallScreenFieldOfView(ratio, 50.0f) : m_BaseFieldOfView);
    }
    if (tall && m_Canvas != nullptr) {
        m_Canvas->SetMatchWidthOrHeight(0.0f);
    }
    if (!tall && ratio > 0.0f) {
        FrameInFreeArea(width, height);
    }
    DropTopBar(ratio >= kNotchRatio);
}

float CameraScaler::HudDepth(int width, int height) const {
    if (m_Canvas == nullptr) {
        return 0.0f;
    }
    float depth = 0.0f; // in canvas units
    for (const engine::RectTransform* row : m_Hud) {
        if (row != nullptr && row->anchorMin().y == 1.0f && row->anchorMax().y == 1.0f) {
            depth = std::max(depth, row->pivot().y * row->sizeDelta().y - row->anchoredPosition().y);
        }
    }
    return depth * m_Canvas->ScaleFactor({static_cast<float>(width), static_cast<float>(height)});
}

// In units of the tangent of the angle off the view's axis, the object
// takes `across` either side of it, `top` above and `foot` below. `pixels`
// per unit frames that in the free area; the camera then turns up (about its
// own position, so it sees the same sides of the object) until the object
// sits in that area, staying where it is at 16:9 where it can.
void CameraScaler::FrameInFreeArea(int width, int height) {
    auto* camera = gameObject().GetComponent<engine::Camera>();
    if (camera == nullptr) {
        return;
    }
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float base = std::tan(glm::radians(m_BaseFieldOfView) * 0.5f);
    const float across = base * kPortraitWidthShare;
    const float top = base * kObjectTopShare;
    const float foot = base * kObjectFootShare;
    const float free = h - HudDepth(width, height);
    const float pixels = std::max(h * 0.5f / base, std::min(w * 0.5f / across, free / (top + foot)));
    camera->SetFieldOfView(glm::degrees(2.0f * std::atan(h * 0.5f / pixels)));
    const float lowest = foot * pixels;
    const float highest = free - top * pixels;
    const float origin = highest < lowest ? highest : std::clamp(h * 0.5f, lowest, highest);
    const float up = std::atan((h * 0.5f - origin) / pixels);
    transform().SetRotation(m_BaseRotation * engine::AngleAxis(-glm::degrees(up), {1.0f, 0.0f, 0.0f}));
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

/*
 * Supplies the paint behaviour through the hooks that the base class calls during its frame. A
 * press picks the colour, which then feeds the aim circle, the brush and the final fill of the
 * layers. Circle passes the surface's target array to the stamp and adds the newly covered texels
 * to the shared count, while PixelLeft reads the same array to tell what is still unpainted.
 * StartSurfaces must have filled those arrays before either can answer for a surface.
 */
#include "game/gameplay/WaterSplash_ColorMode.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/flow/Tweens.hpp"
#include "game/gameplay/BrushStamp.hpp"
#include "game/gameplay/PaintStamp.hpp"

#include <algorithm>

namespace spritz {

// Assigned in the body because an initializer list cannot name members of the base class. The
// values replace the base defaults of 20 and 30.
WaterSplash_ColorMode::WaterSplash_ColorMode() {
    m_BrushSize = 0;
    m_RotateSpeed = 70.0f;
}

void WaterSplash_ColorMode::Start() {
    // No hard setting and no water colour: the water stays as it is.
    StartSurfaces();
    // Only reported: the level stays playable because OnPress falls back to white.
    if (m_ColorList.empty()) {
        engine::Log::Error("{}: a paint level without colours; it paints white", gameObject().name());
    }
}

// The index needs a Range that leaves out its upper bound: with three colours it must be 0, 1 or
// 2. Draws are independent, so the same colour may come twice in a row.
void WaterSplash_ColorMode::OnPress() {
    m_CurrentColor = m_ColorList.empty() ? engine::Color::White()
                                         : m_ColorList[static_cast<std::size_t>(engine::Random::Range(
                                               0, static_cast<int>(m_ColorList.size())))];
}

// Alpha is forced to 1 so that the circle stays opaque; the colour's own alpha still reaches the
// brush through BrushColor().
engine::Color WaterSplash_ColorMode::AimColor() const {
    return {m_CurrentColor.r, m_CurrentColor.g, m_CurrentColor.b, 1.0f};
}

// Keeps the sweep's own hit, without the base class's recast. The thin ray's hit is listed
// earlier, so a sweep hit stamps only surfaces that the ray did not strike.
void WaterSplash_ColorMode::AddSweepHit(const engine::RaycastHit& touched, const engine::Camera& /*camera*/) {
    m_Hit.push_back(touched);
}

void WaterSplash_ColorMode::Circle(int id, engine::Texture2D& tex, int cx, int cy, int r, engine::Color col) {
    if (id < 0 || static_cast<std::size_t>(id) >= m_TargetArray.size()) {
        engine::Log::Warning("{}: paint stamp on surface {}, which does not exist", gameObject().name(), id);
        return;
    }
    const int covered =
        StampPaint(tex, m_TargetArray[static_cast<std::size_t>(id)], cx, cy, r, m_SoftEdge, col);
    // Capped at the number of dirt texels: with a target of 1000, a count of 995 and 10 newly
    // covered, the result is 1000.
    m_Count = std::min(m_Count + covered, m_Target);
}

// Chains a 0.3 s hop, a 0.1 s settling, a 0.5 s pause and a 0.5 s flight, so payment comes about
// 1.4 s after the touch. The 0.4 s spin spans hop and settling. Each callback checks the key again
// and pays at once if it is gone, otherwise it hands the duty on.
void WaterSplash_ColorMode::FlyKey(engine::GameObject& go, engine::Vec3 target,
                                   std::shared_ptr<WaterSplashLinks> links) {
    constexpr float kSpin = 0.4f;
    constexpr float kHop = 0.3f;
    constexpr float kHopHeight = 0.7f;
    constexpr float kSettle = 0.1f;
    constexpr float kSettleHeight = 0.5f;
    constexpr float kPause = 0.5f;
    constexpr float kFlight = 0.5f;
    const float y0 = go.transform().position().y;
    std::weak_ptr<engine::GameObject> key = go.weak();
    engine::Tweens::RotateAround(go, {0.0f, 0.0f, 1.0f}, 360.0f, kSpin).SetEase(engine::Ease::InOutQuad);
    engine::Tweens::MoveLocalY(go, y0 + kHopHeight, kHop)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([key, target, links, y0] {
            auto object = key.lock();
            if (!object || object->isDestroyed()) {
                links->OnKeyCollected();
                return;
            }
            engine::GameObject& settling = *object;
            // Both heights count from the starting height, so the key drops back by 0.2 from the
            // top of its hop.
            engine::Tweens::MoveLocalY(settling, y0 + kSettleHeight, kSettle)
                .SetEase(engine::Ease::OutCubic)
                .OnComplete([key, target, links] {
                    if (auto flying = key.lock(); flying && !flying->isDestroyed()) {
                        FlyKeyToSlot(*flying, target, kFlight, kPause, links);
                    } else {
                        links->OnKeyCollected();
                    }
                });
        });
}

void WaterSplash_ColorMode::RemoveMask() {
    const engine::Color32 finished = engine::Color32::FromColor(m_CurrentColor);
    for (const auto& layer : m_MaskTexture) {
        if (layer) {
            layer->Fill(finished);
            layer->Apply();
        }
    }
}

void WaterSplash_ColorMode::PerfectMove() {
    engine::Log::Debug("PERFECT");
    WaterSplash::PerfectMove();
}

// A negative or too large surface number, or an index past the array, answers false, so callers
// need no bounds check of their own.
bool WaterSplash_ColorMode::PixelLeft(int surface, std::size_t index) const {
    if (surface < 0 || static_cast<std::size_t>(surface) >= m_TargetArray.size()) {
        return false;
    }
    const auto& target = m_TargetArray[static_cast<std::size_t>(surface)];
    // A covered texel leaves the target (its red byte cleared).
    return index < target.size() && IsDirtPixel(target[index]);
}

} // namespace spritz

#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Texture2D.hpp"

#include <memory>
#include <vector>

namespace spritz::demo {

// The demo's stand-in for the cleaning gameplay: the object turns; while the
// pointer is held, the point a little above it is cleaned by a soft round
// brush stamped into the mask, with a water jet and a splash at the hit.
class DemoSpray : public engine::Component {
  public:
    static constexpr float kTurnDegreesPerSecond = 30.0f;
    static constexpr int kBrushRadius = 22;
    static constexpr float kSoftEdge = 0.35f;
    // The stream hits this share of the screen height above the finger.
    static constexpr float kAimAbove = 0.06f;

    DemoSpray(std::shared_ptr<engine::Texture2D> mask, engine::ParticleSystem& jet,
              engine::ParticleSystem& splash);

    // Clears a soft disc of the mask around pixel (cx, cy): the remaining
    // dirt (alpha) only ever goes down. Only the disc's square is marked.
    static void Stamp(engine::Texture2D& mask, int cx, int cy, int radius, float softEdge);

    int stamps() const { return m_stamps; }
    bool celebrated() const { return m_celebrated; }

    // Confetti from above and stars at the last hit, once, when the finger
    // lifts after this many stamps.
    static constexpr int kStampsToCelebrate = 90;
    void SetCelebration(std::vector<engine::ParticleSystem*> confetti, engine::ParticleSystem& stars);

  protected:
    void Update() override;

  private:
    void Spray();
    void StopSpray();

    std::shared_ptr<engine::Texture2D> m_mask;
    engine::ParticleSystem* m_jet;
    engine::ParticleSystem* m_splash;
    std::vector<engine::ParticleSystem*> m_confetti;
    engine::ParticleSystem* m_stars = nullptr;
    engine::Vec3 m_lastHit{0.0f};
    int m_stamps = 0;
    bool m_celebrated = false;
};

} // namespace spritz::demo

#pragma once

#include "engine/flow/Behaviour.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/gameplay/WaterLevel.hpp"

#include <vector>

namespace engine {
class GameObject;
class MeshRenderer;
} // namespace engine

namespace spritz {

// Sits on the water stream object: shows the nozzle of the equipped tool,
// sizes the jet and its splashes by the player's spray level and takes the
// water colour. Refreshes each time the stream object is switched on.
class WaterParticles : public engine::Behaviour {
  public:
    engine::ParticleSystem* m_Spray = nullptr;      // the water jet
    engine::ParticleSystem* m_SplashBig = nullptr;  // the large splash drops
    engine::ParticleSystem* m_SpraySmall = nullptr; // the small splash drops
    std::vector<engine::GameObject*> m_Models;      // one nozzle model per tool id
    std::vector<WaterLevel> m_WaterLevels;          // jet settings per spray level
    // The solid core of the jet, drawn as a mesh; SetColor tints its colour
    // (m_StreamCoreColor under white water) as it tints the drops.
    engine::MeshRenderer* m_StreamCore = nullptr;
    engine::Color m_StreamCoreColor = engine::Color::White();

    // Applies the equipped tool and the spray level of the player record.
    void Refresh();
    // The jet, the large and the small splash take the constant start colour
    // c, which tints the look of their drops (white leaves it as it is).
    void SetColor(engine::Color c);

    // One setting of one particle system; a null system is left alone.
    static void SetColor(engine::ParticleSystem* ps, engine::Color c);
    static void SetSize(engine::ParticleSystem* ps, float val);
    static void SetSize(engine::ParticleSystem* ps, const engine::MinMaxCurve& val);
    static void SetRadius(engine::ParticleSystem* ps, float val);
    static void SetAngle(engine::ParticleSystem* ps, float val);
    static void SetRate(engine::ParticleSystem* ps, int val);

  protected:
    void OnEnable() override { Refresh(); }
    // Drops of the last spray would otherwise hang where they were and
    // reappear there the next time the stream comes on.
    void OnDisable() override;

  private:
    // Shows model `tool` only; an id without a model shows none.
    void ShowModel(int tool);
    // The row for a spray level: the last row above the table, the first below it.
    const WaterLevel* RowFor(int sprayLevel) const;

    bool m_warnedNoLevels = false;
};

} // namespace spritz

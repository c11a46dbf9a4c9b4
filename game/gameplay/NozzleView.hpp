#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

#include <memory>

namespace engine {
class Camera;
class GameObject;
class Transform;
} // namespace engine

namespace spritz {

// Where the player sees the nozzle. The stream object (this component's
// object) is placed by the cleaning surface each frame, 1.4 units back from
// the hit point and aimed at it; that pose jumps from side to side as the hit
// point crosses the object's middle and often lies off the screen or over the
// HUD. `m_View`, the child that holds the nozzle models and the jet, is drawn
// instead on the same sphere around the hit point (so the jet still lands
// on it), its direction eased toward the stream object's and kept where the
// play camera shows it: inside the screen's sides and bottom and under
// `m_Ceiling` (the lowest element of the HUD).
class NozzleView : public engine::Component {
  public:
    engine::Transform* m_View = nullptr;
    std::weak_ptr<engine::GameObject> m_Ceiling;
    float m_Reach = 1.4f;         // from the mouth to the hit point
    float m_Length = 0.55f;       // from the mouth back to the model's far end
    float m_EasePerSecond = 7.0f; // the share left to go falls by e each 1/7 s
    float m_Margin = 0.05f;       // share of the screen kept clear at the edges

    // The direction the view sprays in now (world), for a hit point `hit`
    // aimed at from `target`, after `seconds` of easing from `shown`, kept in
    // sight of `camera`. Exposed for its tests.
    engine::Vec3 Direction(engine::Vec3 hit, engine::Vec3 shown, engine::Vec3 target, float seconds,
                           const engine::Camera* camera) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    // `direction` turned, if it must be, so that the nozzle's mouth and grip
    // lie in the part of the screen the play leaves free.
    engine::Vec3 KeptInSight(engine::Vec3 hit, engine::Vec3 direction, const engine::Camera& camera) const;
    // The screen's top edge for the nozzle, in pixels from the bottom.
    float CeilingY(float screenHeight) const;

    engine::Vec3 m_Shown{0.0f, 0.0f, 1.0f};
    bool m_HasShown = false;
    float m_OffSince = 0.0f;
};

} // namespace spritz

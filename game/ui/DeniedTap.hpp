#pragma once

#include "engine/core/Component.hpp"
#include "engine/ui/PointerEvents.hpp"

#include <functional>
#include <memory>

namespace engine {
class AudioClip;
} // namespace engine

namespace spritz {

// Answers a tap on something that cannot be used yet (a locked tool, a
// collection still filling): the object gives a short shake and a soft
// "no" sound plays, so the tap is seen to have landed.
class DeniedTap : public engine::Component, public engine::PointerClickHandler {
  public:
    static constexpr float kShakeSeconds = 0.36f;
    static constexpr float kShakeUnits = 14.0f; // sideways, in canvas units
    static constexpr int kShakeSwings = 3;

    std::function<bool()> m_IsDenied; // asked at each tap; none: every tap is denied
    std::shared_ptr<engine::AudioClip> m_Sound;
    float m_SoundVolume = 1.0f;

    void OnPointerClick(const engine::PointerEventData& event) override;
    // Shakes and plays the sound as a denied tap does.
    void Deny();
    bool isShaking() const { return m_shaking; }

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    void Settle();

    bool m_shaking = false;
    float m_elapsed = 0.0f;
    float m_restX = 0.0f; // where the object stands when still
};

} // namespace spritz

#pragma once

#include "engine/core/Component.hpp"
#include "engine/ui/AnimatorController.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Plays an AnimatorController on its object: one layer, one current state,
// triggers that move between states. Each activation of the object starts
// again from the default state with no trigger pending, and puts back what
// the clips animate as it was before the animator first moved it (so a popup closed
// by its fading "Hide" and reopened without "Show" is visible, not stuck at
// the closing's last pose). A trigger lasts until the next tick: it moves
// the animator if the state it is in then listens to it, and is dropped
// otherwise, so an "idle" sent to a resting banner cannot cut short the
// "action" that comes later. A disabled animator does not tick: it holds its
// pose and its triggers.
class Animator : public Component {
  public:
    const std::shared_ptr<const AnimatorController>& controller() const { return m_controller; }
    // Enters the default state at once.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    void SetTrigger(std::string_view trigger);
    bool IsTriggerPending(std::string_view trigger) const;
    // Jumps to a state (unknown names are logged and ignored).
    void Play(std::string_view state);

    // The name of the current state of the first layer ("" without a controller).
    const std::string& currentStateName() const;
    bool IsInState(std::string_view name) const { return currentStateName() == name; }

    void SetUseUnscaledTime(bool unscaled) { m_unscaled = unscaled; }

    // Advances by `seconds`: the triggers set since the last tick first (then
    // forgotten), then the clip, moving on at clip ends; then writes the pose. Update calls it with frame
    // time.
    void Tick(float seconds);

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    void Enter(const AnimatorState* state);
    void RecordRestPose();
    void RestoreRestPose() const;
    bool FireTriggers();
    void ApplyPose() const;

    std::shared_ptr<const AnimatorController> m_controller;
    const AnimatorState* m_state = nullptr;
    float m_time = 0.0f;
    std::vector<std::string> m_triggers;
    struct RestValue {
        std::string path;
        AnimatedProperty property;
        float value;
    };
    std::vector<RestValue> m_restPose;
    bool m_restComplete = false; // every animated target has its rest value
    bool m_unscaled = false;
    mutable bool m_reportedMissing = false;
};

} // namespace engine

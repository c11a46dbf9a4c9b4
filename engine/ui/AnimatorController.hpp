#pragma once

#include "engine/ui/AnimationClip.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip; // null: a state that holds whatever pose it finds
    float speed = 1.0f;
};

// A move from one state to another: on a named trigger, or (with no
// trigger) when the state's clip has played to its end.
struct AnimatorTransition {
    std::string from; // empty: from any state
    std::string to;
    std::string trigger;
};

// The states and transitions of an animated object; shared by every object
// that animates the same way (all popups, all shop tiles).
class AnimatorController {
  public:
    // The first state added is the default until SetDefaultState.
    AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                 float speed = 1.0f);
    AnimatorController& OnTrigger(std::string from, std::string trigger, std::string to);
    AnimatorController& AnyStateOnTrigger(std::string trigger, std::string to);
    AnimatorController& AfterClip(std::string from, std::string to);

    const AnimatorState* FindState(std::string_view name) const;
    const std::vector<AnimatorState>& states() const { return m_states; }
    const AnimatorState* defaultState() const;
    // The transition the trigger fires from a state: the state's own first,
    // then the any-state ones. Null when the trigger does nothing there.
    const AnimatorTransition* TriggerTransition(std::string_view from, std::string_view trigger) const;
    const AnimatorTransition* ClipEndTransition(std::string_view from) const;

  private:
    std::vector<AnimatorState> m_states;
    std::vector<AnimatorTransition> m_transitions;
    std::size_t m_default = 0;
};

} // namespace engine

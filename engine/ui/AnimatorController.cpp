/*
 * Keeps states and transitions in lists filled by chained calls and searched in order, so the
 * first match wins. An empty trigger marks a clip-end move, and an empty from on a triggered move
 * opens it to any state. Target names are not checked when added: Animator looks them up when a
 * move is due, so a transition may be added before its states.
 */
#include "engine/ui/AnimatorController.hpp"

#include "engine/core/Log.hpp"

namespace engine {

// Growing the list can move the states, so pointers from FindState or defaultState hold only until
// the next AddState.
AnimatorController& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                                 float speed) {
    m_states.push_back({std::move(name), std::move(clip), speed});
    return *this;
}

AnimatorController& AnimatorController::OnTrigger(std::string from, std::string trigger, std::string to) {
    m_transitions.push_back({std::move(from), std::move(to), std::move(trigger)});
    return *this;
}

AnimatorController& AnimatorController::AnyStateOnTrigger(std::string trigger, std::string to) {
    return OnTrigger({}, std::move(trigger), std::move(to));
}

AnimatorController& AnimatorController::AfterClip(std::string from, std::string to) {
    m_transitions.push_back({std::move(from), std::move(to), {}});
    return *this;
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    for (const AnimatorState& state : m_states) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

const AnimatorState* AnimatorController::defaultState() const {
    return m_states.empty() ? nullptr : &m_states[m_default];
}

const AnimatorTransition* AnimatorController::TriggerTransition(std::string_view from,
                                                                std::string_view trigger) const {
    // The state's own moves get a full pass first, so they win even over an any-state move added
    // earlier. Without the empty check, an empty trigger name would match clip-end moves.
    for (const AnimatorTransition& t : m_transitions) {
        if (!t.trigger.empty() && t.trigger == trigger && t.from == from) {
            return &t;
        }
    }
    for (const AnimatorTransition& t : m_transitions) {
        if (!t.trigger.empty() && t.trigger == trigger && t.from.empty()) {
            return &t;
        }
    }
    return nullptr;
}

const AnimatorTransition* AnimatorController::ClipEndTransition(std::string_view from) const {
    for (const AnimatorTransition& t : m_transitions) {
        if (t.trigger.empty() && t.from == from) {
            return &t;
        }
    }
    return nullptr;
}

} // namespace engine

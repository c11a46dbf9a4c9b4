/*
 * Each setter locks the weak state and writes to it only if the tween still exists, then returns
 * the same handle so calls can be chained.
 */
#include "engine/flow/Tween.hpp"

#include "engine/core/Log.hpp"

#include <cmath>

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    if (auto state = m_state.lock()) {
        state->ease = ease;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto state = m_state.lock()) {
        // The negated test also catches NaN, which would otherwise pass a plain check for negative
        // values.
        if (!(seconds >= 0.0f) || std::isinf(seconds)) {
            Log::Warning("Tween delay {} is not a usable number of seconds; starting without delay", seconds);
            seconds = 0.0f;
        }
        state->delay = seconds;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    if (auto state = m_state.lock()) {
        state->onComplete = std::move(action);
    }
    return *this;
}

void Tween::Cancel() {
    if (auto state = m_state.lock()) {
        // Only marks the state; TweenSystem drops it during its next Update.
        state->over = true;
    }
}

bool Tween::IsActive() const {
    const auto state = m_state.lock();
    return state && !state->over;
}

} // namespace engine

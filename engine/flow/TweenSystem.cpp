/*
 * Keeps a list of shared tween states and steps them by the frame's time. Add appends a state and
 * hands out a weak handle to it, so the list is what keeps a tween alive. Ending, cancelling,
 * failing or losing the target only sets the over flag; Update removes flagged states once its
 * walk is done.
 */
#include "engine/flow/TweenSystem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {
namespace {

// Frame times in float add up to a hair under a whole duration now and then;
// the tween must still end on the frame a person would count.
constexpr double kTimeTolerance = 1e-6;

} // namespace

Tween TweenSystem::Add(GameObject* target, float seconds, TweenTrack track) {
    // The negated comparison also catches NaN, which a plain test for below zero would let
    // through.
    if (!(seconds >= 0.0f) || std::isinf(seconds)) {
        Log::Warning("Tween length {} is not a usable number of seconds; it ends at its first step", seconds);
        seconds = 0.0f;
    }
    auto state = std::make_shared<detail::TweenState>();
    state->id = m_nextId++;
    state->target = target;
    if (target != nullptr) {
        state->alive = target->weak();
    }
    state->duration = seconds;
    state->track = std::move(track);
    m_tweens.push_back(state);
    return Tween(state);
}

bool TweenSystem::TargetGone(const detail::TweenState& tween) const {
    if (tween.target == nullptr) {
        return false;
    }
    // Expiry of the weak pointer is checked before the object is touched; the raw target pointer
    // is never dereferenced here.
    const auto object = tween.alive.lock();
    return !object || object->isDestroyed();
}

void TweenSystem::Advance(detail::TweenState& tween, float deltaTime) {
    tween.elapsed += static_cast<double>(deltaTime);
    if (tween.elapsed + kTimeTolerance < static_cast<double>(tween.delay)) {
        return;
    }
    // Runs on the first step past the delay, so begin reads the start value as it is then, not as
    // it was in Add.
    if (!tween.started) {
        tween.started = true;
        if (tween.track.begin) {
            tween.track.begin();
        }
    }
    // Time beyond the delay counts: delay 0.5, duration 2 and elapsed 1.5 give 1.0 active, so
    // progress 0.5. A zero duration goes straight to finish and never reaches the division.
    const double active = tween.elapsed - static_cast<double>(tween.delay);
    const auto duration = static_cast<double>(tween.duration);
    if (active + kTimeTolerance < duration) {
        if (tween.track.apply) {
            tween.track.apply(Evaluate(tween.ease, static_cast<float>(active / duration)));
        }
        return;
    }
    if (tween.track.finish) {
        tween.track.finish();
    }
    // Set before the action runs, so IsTweening no longer counts this tween inside its own
    // completion.
    tween.over = true;
    if (tween.onComplete) {
        // Moved out first: the action may start tweens or cancel this one.
        auto action = std::move(tween.onComplete);
        action();
    }
}

void TweenSystem::Update(float deltaTime) {
    // The count is fixed up front, so tweens added by callbacks wait for the next Update. Indexing
    // stays valid even if such an add reallocates the vector.
    const std::size_t count = m_tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy keeps the state alive through actions that cancel everything.
        const auto tween = m_tweens[i];
        if (tween->over) {
            continue;
        }
        if (TargetGone(*tween)) {
            tween->over = true;
            continue;
        }
        try {
            Advance(*tween, deltaTime);
        } catch (const std::exception& e) {
            tween->over = true;
            Log::Error("Tween dropped: its step failed: {}", e.what());
        } catch (...) {
            tween->over = true;
            Log::Error("Tween dropped: its step failed with an unknown exception");
        }
    }
    // Erasing waits until the walk ends, which keeps the indexes stable.
    std::erase_if(m_tweens, [](const auto& tween) { return tween->over; });
}

bool TweenSystem::IsTweening(const GameObject& target) const {
    return std::any_of(m_tweens.begin(), m_tweens.end(), [&](const auto& tween) {
        // The target check matters beyond the address match, since a new object may reuse a dead
        // target's address.
        return tween->target == &target && !tween->over && !TargetGone(*tween);
    });
}

void TweenSystem::Cancel(const GameObject& target) {
    // Only flags are set, so a callback may cancel during Update without disturbing its walk.
    for (const auto& tween : m_tweens) {
        if (tween->target == &target) {
            tween->over = true;
        }
    }
}

std::size_t TweenSystem::activeCount() const {
    return static_cast<std::size_t>(std::count_if(
        m_tweens.begin(), m_tweens.end(), [this](const auto& t) { return !t->over && !TargetGone(*t); }));
}

} // namespace engine

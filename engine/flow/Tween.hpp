#pragma once

#include "engine/flow/Ease.hpp"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class GameObject;

// What one tween does to its property: Begin once when its delay is over
// (tweens read their start value then), Apply at each step with the eased
// progress (outside 0..1 for the back curves), Finish with the exact end value.
struct TweenTrack {
    std::function<void()> begin;
    std::function<void(float)> apply;
    std::function<void()> finish;
};

namespace detail {

struct TweenState {
    std::uint64_t id = 0;
    GameObject* target = nullptr; // identity only; `alive` says whether it may be used
    std::weak_ptr<GameObject> alive;
    float duration = 0.0f;
    float delay = 0.0f;
    double elapsed = 0.0; // summed in double: 1/60 s steps must add up to whole seconds
    Ease ease = Ease::Linear;
    TweenTrack track;
    std::function<void()> onComplete;
    bool started = false;
    bool over = false; // finished or cancelled
};

} // namespace detail

// A handle to a running tween with fluent setters; harmless once the tween
// has ended (or when it never started, for lack of a runtime).
class Tween {
  public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenState> state) : m_state(std::move(state)) {}

    Tween& SetEase(Ease ease);
    // Seconds of scaled time before the tween starts (and reads its start value).
    Tween& SetDelay(float seconds);
    // Runs once, right after the end value is set; not for a cancelled tween.
    Tween& OnComplete(std::function<void()> action);

    void Cancel();
    bool IsActive() const;

  private:
    std::weak_ptr<detail::TweenState> m_state;
};

} // namespace engine

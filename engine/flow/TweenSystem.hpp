#pragma once

#include "engine/flow/Tween.hpp"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class GameObject;

// Runs every tween once per frame (after LateUpdate) on scaled frame time.
// A tween with a target dies with it, silently; a tween on an inactive
// object keeps running. Tweens added while tweens run start next frame.
class TweenSystem {
  public:
    // `target` may be null for a tween that belongs to no object.
    Tween Add(GameObject* target, float seconds, TweenTrack track);

    void Update(float deltaTime);

    bool IsTweening(const GameObject& target) const;
    void Cancel(const GameObject& target);
    std::size_t activeCount() const;

  private:
    bool TargetGone(const detail::TweenState& tween) const;
    void Advance(detail::TweenState& tween, float deltaTime);

    std::vector<std::shared_ptr<detail::TweenState>> m_tweens;
    std::uint64_t m_nextId = 1;
};

} // namespace engine

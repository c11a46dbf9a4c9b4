/*
 * Computes animated values from keyframes. A curve sorts its keys once, when built; Evaluate
 * relies on that order to find the two keys around a time and blends them through ApplyKeyEase. A
 * clip gathers curves as tracks and lasts as long as its longest one.
 */
#include "engine/ui/AnimationClip.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

float ApplyKeyEase(KeyEase ease, float t) {
    // Past 1 some formulas turn back: QuadOut would give 0.75 at t = 1.5.
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float kBack = 1.70158f;
    switch (ease) {
    case KeyEase::Linear:
        return t;
    case KeyEase::QuadIn:
        return t * t;
    case KeyEase::QuadOut:
        return t * (2.0f - t);
    case KeyEase::QuadInOut:
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case KeyEase::CubicIn:
        return t * t * t;
    case KeyEase::CubicOut: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    case KeyEase::BackIn:
        // Dips below 0 before rising: t = 0.5 gives about -0.088. BackOut mirrors it with about
        // 1.088.
        return t * t * ((kBack + 1.0f) * t - kBack);
    case KeyEase::BackOut: {
        const float u = t - 1.0f;
        return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
    }
    case KeyEase::Hold:
        return t < 1.0f ? 0.0f : 1.0f;
    }
    return t;
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
    // Stable, so keys with equal times keep their given order and can form a jump.
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) {
        return 0.0f;
    }
    if (time <= m_keys.front().time) {
        return m_keys.front().value;
    }
    if (time >= m_keys.back().time) {
        return m_keys.back().value;
    }
    // The early returns leave a time strictly between the first and last key, so next is neither
    // begin nor end.
    const auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
    // The earlier key's ease shapes the span: from 0 at 0 s to 10 at 2 s with QuadIn, time 1 gives
    // t = 0.5, eased 0.25, value 2.5.
    return a.value + (b.value - a.value) * ApplyKeyEase(a.ease, t);
}

float AnimationClip::length() const {
    float longest = 0.0f;
    for (const AnimationTrack& track : tracks) {
        longest = std::max(longest, track.curve.length());
    }
    return longest;
}

AnimationClip& AnimationClip::Track(std::string path, AnimatedProperty property, std::vector<Keyframe> keys) {
    tracks.push_back({std::move(path), property, AnimationCurve(std::move(keys))});
    return *this;
}

} // namespace engine

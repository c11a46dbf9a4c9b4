#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// How a keyframe's value travels to the next key.
enum class KeyEase { Linear, QuadIn, QuadOut, QuadInOut, CubicIn, CubicOut, BackIn, BackOut, Hold };

// The eased fraction for a linear fraction t in 0..1 (back easings overshoot).
float ApplyKeyEase(KeyEase ease, float t);

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    KeyEase ease = KeyEase::Linear;
};

// A value over time: keys in time order; before the first and after the last
// key the value holds.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    // Keys are sorted by time on the way in.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    float Evaluate(float time) const;
    float length() const { return m_keys.empty() ? 0.0f : m_keys.back().time; }
    const std::vector<Keyframe>& keys() const { return m_keys; }

  private:
    std::vector<Keyframe> m_keys;
};

// What a track of a clip drives on its target object.
enum class AnimatedProperty {
    Scale, // uniform x and y of the Transform's local scale
    ScaleX,
    ScaleY,
    PositionX, // the anchored position (the local position without a RectTransform)
    PositionY,
    RotationZ, // degrees
    Alpha,     // the object's CanvasGroup, else its graphics' colour alpha
};

struct AnimationTrack {
    std::string path; // child names joined by '/', from the animated object; empty: the object itself
    AnimatedProperty property = AnimatedProperty::Scale;
    AnimationCurve curve;
};

// A named set of tracks that play together.
struct AnimationClip {
    std::string name;
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    // The last key of any track.
    float length() const;
    AnimationClip& Track(std::string path, AnimatedProperty property, std::vector<Keyframe> keys);
};

} // namespace engine

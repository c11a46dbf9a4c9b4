#pragma once

#include "engine/core/Math.hpp"
#include "engine/flow/Tween.hpp"

#include <functional>
#include <vector>

namespace engine {

class GameObject;

// Tweens on the current Runtime. Transform tweens read their start value
// when they start (after any delay) and end exactly on the target; those on
// one axis change only that coordinate, so tweens of different axes can run
// together. Without a runtime they log an error and return an idle handle.
class Tweens {
  public:
    // A property of no object (or of `owner`, with whom it dies).
    static Tween Value(float from, float to, float seconds, std::function<void(float)> setter);
    static Tween Value(Vec2 from, Vec2 to, float seconds, std::function<void(Vec2)> setter);
    static Tween Value(Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> setter);
    static Tween Value(Vec4 from, Vec4 to, float seconds, std::function<void(Vec4)> setter);
    static Tween Value(GameObject& owner, float from, float to, float seconds,
                       std::function<void(float)> setter);
    static Tween Value(GameObject& owner, Vec2 from, Vec2 to, float seconds,
                       std::function<void(Vec2)> setter);
    static Tween Value(GameObject& owner, Vec3 from, Vec3 to, float seconds,
                       std::function<void(Vec3)> setter);
    static Tween Value(GameObject& owner, Vec4 from, Vec4 to, float seconds,
                       std::function<void(Vec4)> setter);

    static Tween Move(GameObject& object, Vec3 to, float seconds);
    static Tween MoveLocal(GameObject& object, Vec3 to, float seconds);
    static Tween MoveX(GameObject& object, float to, float seconds);
    static Tween MoveY(GameObject& object, float to, float seconds);
    static Tween MoveZ(GameObject& object, float to, float seconds);
    static Tween MoveLocalX(GameObject& object, float to, float seconds);
    static Tween MoveLocalY(GameObject& object, float to, float seconds);
    static Tween MoveLocalZ(GameObject& object, float to, float seconds);
    // Along a Catmull-Rom path through local positions (see Spline).
    static Tween MoveSplineLocal(GameObject& object, std::vector<Vec3> points, float seconds);

    // To Euler angles (degrees), along the shortest turn.
    static Tween Rotate(GameObject& object, Vec3 eulerDegrees, float seconds);
    static Tween RotateLocal(GameObject& object, Vec3 eulerDegrees, float seconds);
    // By `degrees` in total about a world axis through the object's own
    // position (the position is left alone), or through a world point.
    static Tween RotateAround(GameObject& object, Vec3 axis, float degrees, float seconds);
    static Tween RotateAround(GameObject& object, Vec3 point, Vec3 axis, float degrees, float seconds);

    static Tween Scale(GameObject& object, Vec3 to, float seconds);

    static bool IsTweening(const GameObject& object);
    static void Cancel(const GameObject& object);
};

} // namespace engine

/*
 * Builds the begin, apply and finish functions for each kind of tween and hands them to the
 * current runtime's TweenSystem. The public methods mostly choose a getter, setter, axis or owner
 * and pass them to one of a few shared builders. Start values live in shared storage, because
 * begin writes what apply later reads and the two are separate function objects. Finish writes the
 * target directly, so easing and rounding leave no trace in the end value.
 */
#include "engine/flow/Tweens.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/flow/Spline.hpp"

#include <memory>

namespace engine {
namespace {

// Common exit of all the builders. Without a runtime the returned handle has an empty state, so
// setters chained onto it do nothing.
Tween Add(GameObject* target, float seconds, TweenTrack track) {
    Runtime* runtime = Runtime::TryCurrent();
    if (runtime == nullptr) {
        Log::Error("Tween on '{}' not started: no runtime is running", target ? target->name() : "(none)");
        return {};
    }
    return runtime->tweens().Add(target, seconds, std::move(track));
}

// The start value is fixed at the call, not read after the delay, so there is no begin function. A
// null owner gives a tween that no object's destruction ends.
template <typename T>
Tween ValueTween(GameObject* owner, T from, T to, float seconds, std::function<void(T)> setter) {
    if (!setter) {
        Log::Warning("Value tween without a setter ignored");
        return {};
    }
    // Apply and finish share one setter. Copying it into both would give each its own copy of any
    // state the caller's function keeps.
    auto shared = std::make_shared<std::function<void(T)>>(std::move(setter));
    return Add(owner, seconds,
               {nullptr, [shared, from, to](float e) { (*shared)(from + (to - from) * e); },
                [shared, to] { (*shared)(to); }});
}

// A tween of one Vec3 property of a transform, read at the start.
using Getter = Vec3 (Transform::*)() const;
using Setter = void (Transform::*)(Vec3);

// Moving from 2 to 10 on one coordinate, an eased progress of 0.25 writes 4, and an overshoot of
// 1.1 writes 10.8 before finish settles on 10.
Tween VectorTween(GameObject& object, Getter get, Setter set, Vec3 to, float seconds) {
    // The raw pointer is used only inside steps, and TweenSystem skips those once the object
    // passed as target is gone.
    Transform* t = &object.transform();
    auto from = std::make_shared<Vec3>(0.0f);
    return Add(&object, seconds,
               {[t, get, from] { *from = (t->*get)(); },
                [t, set, from, to](float e) { (t->*set)(*from + (to - *from) * e); },
                [t, set, to] { (t->*set)(to); }});
}

// One coordinate of the position; the others stay as other code leaves them.
Tween AxisTween(GameObject& object, Getter get, Setter set, int axis, float to, float seconds) {
    Transform* t = &object.transform();
    auto from = std::make_shared<float>(0.0f);
    // Reads the whole vector afresh at every write and replaces one coordinate. Reusing a vector
    // saved at the start would undo what a tween on another axis has written since.
    auto write = [t, get, set, axis](float value) {
        Vec3 v = (t->*get)();
        v[axis] = value;
        (t->*set)(v);
    };
    return Add(&object, seconds,
               {[t, get, axis, from] { *from = (t->*get)()[axis]; },
                [write, from, to](float e) { write(*from + (to - *from) * e); }, [write, to] { write(to); }});
}

using RotationGetter = Quat (Transform::*)() const;
using RotationSetter = void (Transform::*)(Quat);

// The target angles become a quaternion at once, so whole turns are lost: 360 degrees is the same
// orientation as 0. RotateAround is the one to use for full turns.
Tween RotationTween(GameObject& object, RotationGetter get, RotationSetter set, Vec3 eulerDegrees,
                    float seconds) {
    Transform* t = &object.transform();
    const Quat to = EulerToQuat(eulerDegrees);
    auto from = std::make_shared<Quat>(kIdentity);
    return Add(&object, seconds,
               {[t, get, from] { *from = (t->*get)(); },
                [t, set, from, to](float e) { (t->*set)(glm::slerp(*from, to, e)); },
                [t, set, to] { (t->*set)(to); }});
}

// Placement captured when the tween begins; every later step is computed from it.
struct AroundStart {
    Quat rotation = kIdentity;
    Vec3 position{0.0f};
};

// A null point means turning in place: only the rotation is written, leaving the position free for
// other tweens.
Tween AroundTween(GameObject& object, const Vec3* point, Vec3 axis, float degrees, float seconds) {
    Transform* t = &object.transform();
    auto start = std::make_shared<AroundStart>();
    const bool pivoted = point != nullptr;
    // Copied here because the pointer refers to a parameter of the calling method, which is gone
    // by the time the steps run.
    const Vec3 pivot = pivoted ? *point : Vec3(0.0f);
    // Set from the start placement each step, so no error piles up.
    auto place = [t, start, pivoted, pivot, axis](float angle) {
        const Quat turn = AngleAxis(angle, axis);
        // Multiplying on the left applies the turn about a world axis, after the starting
        // rotation.
        t->SetRotation(turn * start->rotation);
        if (pivoted) {
            // Turns the offset from the pivot. Starting at x = 3 with the pivot at x = 1, half a
            // turn about Y ends at x = -1.
            t->SetPosition(pivot + turn * (start->position - pivot));
        }
    };
    return Add(&object, seconds,
               {[t, start] {
                    start->rotation = t->rotation();
                    start->position = t->position();
                },
                [place, degrees](float e) { place(degrees * e); }, [place, degrees] { place(degrees); }});
}

} // namespace

// These overloads pass no owner, so Cancel with an object cannot reach them; keep the handle to
// stop one early.
Tween Tweens::Value(float from, float to, float seconds, std::function<void(float)> setter) {
    return ValueTween<float>(nullptr, from, to, seconds, std::move(setter));
}
Tween Tweens::Value(Vec2 from, Vec2 to, float seconds, std::function<void(Vec2)> setter) {
    return ValueTween<Vec2>(nullptr, from, to, seconds, std::move(setter));
}
Tween Tweens::Value(Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> setter) {
    return ValueTween<Vec3>(nullptr, from, to, seconds, std::move(setter));
}
Tween Tweens::Value(Vec4 from, Vec4 to, float seconds, std::function<void(Vec4)> setter) {
    return ValueTween<Vec4>(nullptr, from, to, seconds, std::move(setter));
}
// With an owner the tween also counts in IsTweening and Cancel for that object, though it touches
// none of its properties.
Tween Tweens::Value(GameObject& owner, float from, float to, float seconds,
                    std::function<void(float)> setter) {
    return ValueTween<float>(&owner, from, to, seconds, std::move(setter));
}
Tween Tweens::Value(GameObject& owner, Vec2 from, Vec2 to, float seconds, std::function<void(Vec2)> setter) {
    return ValueTween<Vec2>(&owner, from, to, seconds, std::move(setter));
}
Tween Tweens::Value(GameObject& owner, Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> setter) {
    return ValueTween<Vec3>(&owner, from, to, seconds, std::move(setter));
}
Tween Tweens::Value(GameObject& owner, Vec4 from, Vec4 to, float seconds, std::function<void(Vec4)> setter) {
    return ValueTween<Vec4>(&owner, from, to, seconds, std::move(setter));
}

// World and local variants differ only in the member functions passed; getter and setter must
// belong to the same space, or the start value would not match what is written.
Tween Tweens::Move(GameObject& object, Vec3 to, float seconds) {
    return VectorTween(object, &Transform::position, &Transform::SetPosition, to, seconds);
}
Tween Tweens::MoveLocal(GameObject& object, Vec3 to, float seconds) {
    return VectorTween(object, &Transform::localPosition, &Transform::SetLocalPosition, to, seconds);
}
// The number after the setter is the index into the vector: 0 for x, 1 for y, 2 for z.
Tween Tweens::MoveX(GameObject& object, float to, float seconds) {
    return AxisTween(object, &Transform::position, &Transform::SetPosition, 0, to, seconds);
}
Tween Tweens::MoveY(GameObject& object, float to, float seconds) {
    return AxisTween(object, &Transform::position, &Transform::SetPosition, 1, to, seconds);
}
Tween Tweens::MoveZ(GameObject& object, float to, float seconds) {
    return AxisTween(object, &Transform::position, &Transform::SetPosition, 2, to, seconds);
}
Tween Tweens::MoveLocalX(GameObject& object, float to, float seconds) {
    return AxisTween(object, &Transform::localPosition, &Transform::SetLocalPosition, 0, to, seconds);
}
Tween Tweens::MoveLocalY(GameObject& object, float to, float seconds) {
    return AxisTween(object, &Transform::localPosition, &Transform::SetLocalPosition, 1, to, seconds);
}
Tween Tweens::MoveLocalZ(GameObject& object, float to, float seconds) {
    return AxisTween(object, &Transform::localPosition, &Transform::SetLocalPosition, 2, to, seconds);
}

// The path is absolute and does not begin from the object's current place, so the first step puts
// it on or near the first point. At clamps its input, so curves that overshoot stay at the path's
// ends.
Tween Tweens::MoveSplineLocal(GameObject& object, std::vector<Vec3> points, float seconds) {
    // Shared by both functions so the length table is built once and not copied.
    auto path = std::make_shared<const Spline>(points);
    if (path->empty()) {
        Log::Warning("Spline tween on '{}' has no points; ignored", object.name());
        return {};
    }
    Transform* t = &object.transform();
    return Add(&object, seconds,
               {nullptr, [t, path](float e) { t->SetLocalPosition(path->At(e)); },
                [t, path] { t->SetLocalPosition(path->At(1.0f)); }});
}

Tween Tweens::Rotate(GameObject& object, Vec3 eulerDegrees, float seconds) {
    return RotationTween(object, &Transform::rotation, &Transform::SetRotation, eulerDegrees, seconds);
}
Tween Tweens::RotateLocal(GameObject& object, Vec3 eulerDegrees, float seconds) {
    return RotationTween(object, &Transform::localRotation, &Transform::SetLocalRotation, eulerDegrees,
                         seconds);
}

Tween Tweens::RotateAround(GameObject& object, Vec3 axis, float degrees, float seconds) {
    return AroundTween(object, nullptr, axis, degrees, seconds);
}
Tween Tweens::RotateAround(GameObject& object, Vec3 point, Vec3 axis, float degrees, float seconds) {
    return AroundTween(object, &point, axis, degrees, seconds);
}

Tween Tweens::Scale(GameObject& object, Vec3 to, float seconds) {
    return VectorTween(object, &Transform::localScale, &Transform::SetLocalScale, to, seconds);
}

// Having no runtime is a normal answer here, not an error as it is when starting a tween.
bool Tweens::IsTweening(const GameObject& object) {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime != nullptr && runtime->tweens().IsTweening(object);
}

// Stops every tween targeting the object, whatever property it drives, and leaves values as the
// last step set them.
void Tweens::Cancel(const GameObject& object) {
    if (Runtime* runtime = Runtime::TryCurrent()) {
        runtime->tweens().Cancel(object);
    }
}

} // namespace engine

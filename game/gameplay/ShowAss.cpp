/*
 * Rocks the object with one endless coroutine that sets the x angle each frame and leaves y and z
 * as read.
 */
#include "game/gameplay/ShowAss.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

namespace spritz {
namespace {

void TiltX(engine::Transform& transform, float x) {
    const engine::Vec3 euler = transform.localEulerAngles();
    transform.SetLocalEulerAngles({x, euler.y, euler.z});
}

} // namespace

void ShowAss::Start() {
    StartCoroutine(CoShowAss());
}

engine::Co ShowAss::CoShowAss() {
    for (;;) {
        float x = -5.0f;
        do {
            x += 10.0f * engine::Time::DeltaTime();
            TiltX(transform(), x);
            co_await engine::Wait::EndOfFrame();
        } while (x < 5.0f);
        // Drops the overshoot: at 0.016 s a frame the climb ends at 5.08, and the way down starts
        // from 5, not 5.08.
        x = 5.0f;
        do {
            x -= 10.0f * engine::Time::DeltaTime();
            TiltX(transform(), x);
            co_await engine::Wait::EndOfFrame();
        } while (x > -5.0f);
    }
}

} // namespace spritz

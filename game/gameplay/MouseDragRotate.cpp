/*
 * Turns the object by pointer drag and by arrow keys, both about world axes. A press records the
 * starting rotation and pointer position, and each drag frame rebuilds the rotation from these
 * two. The keys then add a step scaled by frame time.
 */
#include "game/gameplay/MouseDragRotate.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Input.hpp"

namespace spritz {
namespace {

// Turning about world -x tips the object's top towards the viewer when the
// pointer moves up.
constexpr engine::Vec3 kTiltAxis{-1.0f, 0.0f, 0.0f};
constexpr float kDegreesPerPixel = 0.5f;
constexpr float kKeyDegreesPerSecond = 100.0f;

} // namespace

void MouseDragRotate::Update() {
    using engine::Input;
    engine::Transform& t = transform();
    if (Input::GetMouseButtonDown(0)) {
        m_IsDragging = true;
        m_RootRotation = t.rotation();
        m_StartPos = Input::mousePosition();
    }
    if (m_IsDragging) {
        const engine::Vec3 delta = Input::mousePosition() - m_StartPos;
        engine::Log::Debug("drag dx {}", delta.x);
        // Starts over from the pressed rotation because delta is the whole drag so far; otherwise
        // each frame would add it again. 100 pixels sideways is 50 degrees, however many frames it
        // takes.
        t.SetRotation(m_RootRotation);
        t.Rotate(engine::kUp, -kDegreesPerPixel * delta.x, engine::Space::World);
        t.Rotate(kTiltAxis, -kDegreesPerPixel * delta.y, engine::Space::World);
    }
    // Comes after the drag step, so movement in the release frame still counts.
    if (Input::GetMouseButtonUp(0)) {
        m_IsDragging = false;
    }
    const float step = kKeyDegreesPerSecond * engine::Time::DeltaTime();
    if (Input::GetKey(engine::KeyCode::LeftArrow)) {
        t.Rotate(engine::kUp, -step, engine::Space::World);
    }
    if (Input::GetKey(engine::KeyCode::RightArrow)) {
        t.Rotate(engine::kUp, step, engine::Space::World);
    }
    if (Input::GetKey(engine::KeyCode::UpArrow)) {
        t.Rotate(kTiltAxis, step, engine::Space::World);
    }
    if (Input::GetKey(engine::KeyCode::DownArrow)) {
        t.Rotate(kTiltAxis, -step, engine::Space::World);
    }
}

} // namespace spritz

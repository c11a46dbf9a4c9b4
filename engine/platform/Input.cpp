/*
 * Holds one shared record of pointer and keys that the feeding calls change and the getters read.
 * Held flags last until a release, while down and up edges last until the next BeginFrame, so that
 * call has to come before the frame's events. The first pointer pressed becomes the primary one
 * and alone drives the button flags; other pointers can only add to the touch count.
 */
#include "engine/platform/Input.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::Count);

struct KeyState {
    bool held = false;
    bool down = false;
    bool up = false;
};

struct InputState {
    bool pointerHeld = false;
    bool pointerDown = false;
    bool pointerUp = false;
    bool primaryActive = false;
    std::int64_t primaryId = 0;
    Vec2 position{0.0f};
    std::vector<std::int64_t> heldPointers;
    bool multiTouch = false;
    std::array<KeyState, kKeyCount> keys{};
};

InputState& State() {
    static InputState state;
    return state;
}

std::size_t Index(KeyCode key) {
    // Values past the end share the last slot instead of reading outside the array: KeyCode::Count
    // is 10 and lands on 9.
    return std::min(static_cast<std::size_t>(key), kKeyCount - 1);
}

bool IsHeld(const InputState& s, std::int64_t id) {
    return std::find(s.heldPointers.begin(), s.heldPointers.end(), id) != s.heldPointers.end();
}

} // namespace

bool Input::GetPointerDown() {
    return State().pointerDown;
}
bool Input::GetPointer() {
    return State().pointerHeld;
}
bool Input::GetPointerUp() {
    return State().pointerUp;
}
Vec2 Input::PointerPosition() {
    return State().position;
}

bool Input::GetKey(KeyCode key) {
    return key != KeyCode::None && State().keys[Index(key)].held;
}
bool Input::GetKeyDown(KeyCode key) {
    return key != KeyCode::None && State().keys[Index(key)].down;
}
bool Input::GetKeyUp(KeyCode key) {
    return key != KeyCode::None && State().keys[Index(key)].up;
}

bool Input::multiTouchEnabled() {
    return State().multiTouch;
}
void Input::SetMultiTouchEnabled(bool enabled) {
    State().multiTouch = enabled;
}
int Input::touchCount() {
    return static_cast<int>(State().heldPointers.size());
}

void Input::BeginFrame() {
    InputState& s = State();
    s.pointerDown = false;
    s.pointerUp = false;
    for (KeyState& k : s.keys) {
        k.down = false;
        k.up = false;
    }
}

void Input::PressPointer(Vec2 position, std::int64_t pointerId) {
    InputState& s = State();
    // A repeated press of a held pointer changes nothing, so it is counted once and makes no
    // second edge.
    if (IsHeld(s, pointerId)) {
        return;
    }
    if (s.primaryActive) {
        // A second finger: counted only when multi-touch is on, never primary.
        if (s.multiTouch) {
            s.heldPointers.push_back(pointerId);
        }
        return;
    }
    s.heldPointers.push_back(pointerId);
    s.primaryActive = true;
    s.primaryId = pointerId;
    s.pointerHeld = true;
    s.pointerDown = true;
    s.position = position;
}

void Input::MovePointer(Vec2 position, std::int64_t pointerId) {
    InputState& s = State();
    // The mouse moves the position even with no button held (hover);
    // a finger only moves while it is the primary one.
    if ((s.primaryActive && pointerId == s.primaryId) || (!s.primaryActive && pointerId == kMousePointer)) {
        s.position = position;
    }
}

void Input::ReleasePointer(Vec2 position, std::int64_t pointerId) {
    InputState& s = State();
    // Done before the primary check, so that a second finger also leaves the touch count when it
    // lifts.
    std::erase(s.heldPointers, pointerId);
    if (!s.primaryActive || pointerId != s.primaryId) {
        return;
    }
    // Fingers still held do not take over; the next new press becomes primary.
    s.primaryActive = false;
    s.pointerHeld = false;
    s.pointerUp = true;
    s.position = position;
}

void Input::PressKey(KeyCode key) {
    if (key == KeyCode::None) {
        return;
    }
    KeyState& k = State().keys[Index(key)];
    // Repeated presses of a held key, as from keyboard auto-repeat, give no new down edge.
    if (!k.held) {
        k.down = true;
    }
    k.held = true;
}

void Input::ReleaseKey(KeyCode key) {
    if (key == KeyCode::None) {
        return;
    }
    KeyState& k = State().keys[Index(key)];
    // A release without a press, such as one arriving after Reset, gives no up edge.
    if (k.held) {
        k.up = true;
    }
    k.held = false;
}

void Input::Reset() {
    // Multi-touch is a setting rather than input, so it survives. Held buttons and keys vanish
    // without an up edge, and the position returns to zero.
    const bool multiTouch = State().multiTouch;
    State() = InputState{};
    State().multiTouch = multiTouch;
}

} // namespace engine

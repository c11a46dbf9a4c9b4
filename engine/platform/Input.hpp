#pragma once

#include "engine/core/Math.hpp"

#include <cstdint>

namespace engine {

// The keys the game reads. Escape doubles as the phone's back key.
enum class KeyCode : std::uint8_t {
    None,
    Escape,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Space,
    Return,
    F5, // developer shortcuts
    F9,
    Count
};

// The state of the pointer and keys for the current frame. A backend (or a
// test) feeds it: BeginFrame() at the start of each frame, then the presses,
// moves and releases of that frame; gameplay reads it during the frame.
// Positions are in screen pixels with the origin at the bottom left.
//
// One primary pointer comes from the mouse or the first finger. With
// multi-touch off (the default) other fingers are ignored entirely; with it
// on they only count in touchCount(). A press and a release inside one frame
// still report both edges, so a quick tap is never lost.
class Input {
  public:
    // The primary pointer went down / is held / went up in this frame.
    static bool GetPointerDown();
    static bool GetPointer();
    static bool GetPointerUp();
    static Vec2 PointerPosition();

    // Mouse-style names for the primary pointer (button 0 only).
    static bool GetMouseButtonDown(int button) { return button == 0 && GetPointerDown(); }
    static bool GetMouseButton(int button) { return button == 0 && GetPointer(); }
    static bool GetMouseButtonUp(int button) { return button == 0 && GetPointerUp(); }
    static Vec3 mousePosition() { return Vec3(PointerPosition(), 0.0f); }

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
    // Fingers (or the mouse button) held down now.
    static int touchCount();

    // --- fed by a backend or a test ---
    // Clears this frame's edges; held state and position carry over.
    static void BeginFrame();
    // pointerId tells fingers apart; the mouse uses kMousePointer.
    static void PressPointer(Vec2 position, std::int64_t pointerId = kMousePointer);
    static void MovePointer(Vec2 position, std::int64_t pointerId = kMousePointer);
    static void ReleasePointer(Vec2 position, std::int64_t pointerId = kMousePointer);
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    // Back to nothing held (a new run, a test's set-up, the window losing focus).
    static void Reset();

    static constexpr std::int64_t kMousePointer = -1;
};

} // namespace engine

/*
 * Turns one SDL event at a time into calls on Input, with positions converted to bottom-left
 * pixels through the caller's PointerMapping. Mouse positions go through FromWindow, finger
 * positions through FromNormalized and keys through FromSdl. Nothing is kept here between events,
 * so the mapping must be current when an event is fed. Only SDL_QUIT gives true.
 */
#include "engine/platform/SdlInput.hpp"

#include "engine/platform/Input.hpp"

#include <SDL_touch.h>

namespace engine {
namespace {

// A key without a mapping becomes None, and FeedInput still hands that None to Input.
KeyCode FromSdl(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: // Android's back button
        return KeyCode::Escape;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_F5:
        return KeyCode::F5;
    case SDLK_F9:
        return KeyCode::F9;
    default:
        return KeyCode::None;
    }
}

} // namespace

Vec2 PointerMapping::FromWindow(float x, float y) const {
    // The floor of one avoids dividing by a zero-sized window. With a 540x960 window on 1080x1920
    // pixels the scale is 2, so (100, 200) becomes (200, (960 - 200) * 2) = (200, 1520).
    const Vec2 scale = drawableSize / glm::max(windowSize, Vec2(1.0f));
    return {x * scale.x, (windowSize.y - y) * scale.y};
}

Vec2 PointerMapping::FromNormalized(float x, float y) const {
    return {x * drawableSize.x, (1.0f - y) * drawableSize.y};
}

bool FeedInput(const SDL_Event& event, const PointerMapping& mapping) {
    switch (event.type) {
    case SDL_QUIT:
        return true;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            Input::PressPointer(
                mapping.FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            Input::ReleasePointer(
                mapping.FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            Input::MovePointer(
                mapping.FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        }
        break;
    case SDL_FINGERDOWN:
        // Press, move and release of a finger all carry its id; the mouse calls leave that
        // argument at Input's default.
        Input::PressPointer(mapping.FromNormalized(event.tfinger.x, event.tfinger.y), event.tfinger.fingerId);
        break;
    case SDL_FINGERMOTION:
        Input::MovePointer(mapping.FromNormalized(event.tfinger.x, event.tfinger.y), event.tfinger.fingerId);
        break;
    case SDL_FINGERUP:
        Input::ReleasePointer(mapping.FromNormalized(event.tfinger.x, event.tfinger.y),
                              event.tfinger.fingerId);
        break;
    case SDL_KEYDOWN:
        Input::PressKey(FromSdl(event.key.keysym.sym));
        break;
    case SDL_KEYUP:
        Input::ReleaseKey(FromSdl(event.key.keysym.sym));
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Releases sent while unfocused never arrive; do not leave a press stuck.
            if (Input::GetPointer()) {
                // A focus event has no position of its own, so the release happens where the
                // pointer last was.
                Input::ReleasePointer(Input::PointerPosition());
            }
            Input::ReleaseKey(KeyCode::Escape);
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace engine

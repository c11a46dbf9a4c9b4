/*
 * Feeds made-up key presses into SDL's event queue and checks that the window switches full screen
 * on the right ones. PumpEvents has to run after each press, since that is where the window takes
 * them in.
 */
#include "engine/platform/Window.hpp"

#include "engine/platform/Screen.hpp"
#include "tests/engine/render/GlTestContext.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

// SDL copies an event when it is pushed, so the same struct can serve for the release.
void PressKey(SDL_Keycode key, Uint16 mod) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    SDL_PushEvent(&event);
}

// F11 and Alt+Enter switch full screen and back; Enter alone does not, and
// the size to come back to stays the window's.
TEST(Window, F11AndAltEnterSwitchFullScreen) {
    REQUIRE_GL();
    Window& window = *testing::GlTestContext::Get().window;
    const int width = window.windowedWidth();
    const int height = window.windowedHeight();
    ASSERT_GT(width, 0);
    const struct {
        SDL_Keycode key;
        Uint16 mod;
        bool fullscreen;
    } presses[] = {
        {SDLK_F11, KMOD_NONE, true},    {SDLK_F11, KMOD_NONE, false},      {SDLK_RETURN, KMOD_NONE, false},
        {SDLK_RETURN, KMOD_LALT, true}, {SDLK_KP_ENTER, KMOD_RALT, false},
    };
    // The rows build on each other: each press starts from the state the last one left, and the
    // final row brings the shared window back from full screen.
    for (const auto& press : presses) {
        PressKey(press.key, press.mod);
        window.PumpEvents();
        EXPECT_EQ(window.isFullscreen(), press.fullscreen) << SDL_GetKeyName(press.key);
        EXPECT_EQ(window.windowedWidth(), width);
        EXPECT_EQ(window.windowedHeight(), height);
    }
    window.UpdateScreenSize();
    EXPECT_GT(Screen::width(), 0);
}

} // namespace
} // namespace engine

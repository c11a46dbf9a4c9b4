/*
 * Builds SDL events by hand, passes them to FeedInput with a pointer mapping, and reads the
 * outcome from Input. SDL counts window points from the top left, while Input uses drawable pixels
 * from the bottom left, so expected positions are scaled and flipped. FeedInput returns true for a
 * quit event and false for the key events tested here.
 */
#include "engine/platform/SdlInput.hpp"

#include "engine/platform/Input.hpp"

#include <SDL_touch.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

class SdlInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Input::Reset();
        Input::BeginFrame();
        // A 270x480 window on a display with two pixels per point.
        mapping.windowSize = {270.0f, 480.0f};
        mapping.drawableSize = {540.0f, 960.0f};
    }
    void TearDown() override { Input::Reset(); }

    // SDL_Event is a union, so motion and button events must fill their own members. The last
    // argument names the mouse the event comes from, which tells a real mouse from one that SDL
    // makes up for touches.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = which;
        }
        return e;
    }

    PointerMapping mapping;
};

TEST_F(SdlInputTest, MouseMapsToDrawablePixelsFromTheBottomLeft) {
    FeedInput(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0), mapping);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::PointerPosition(), Vec2(0.0f, 960.0f)) << "top left of the window";
    FeedInput(Mouse(SDL_MOUSEMOTION, 135, 480), mapping);
    // Two pixels per point: x is 135 * 2 = 270, and y is 960 - 480 * 2 = 0, the bottom edge.
    EXPECT_EQ(Input::PointerPosition(), Vec2(270.0f, 0.0f));
    FeedInput(Mouse(SDL_MOUSEBUTTONUP, 135, 240), mapping);
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(Input::PointerPosition(), Vec2(270.0f, 480.0f));
}

TEST_F(SdlInputTest, TouchesPressOnceEvenWithSynthesisedMouseEvents) {
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    // SDL gives finger positions as shares of the window from 0 to 1. Here x is 0.25 * 540 = 135
    // and y is 960 - 0.75 * 960 = 240.
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    FeedInput(finger, mapping);
    // SDL can send a mouse event for the same touch. Taken as a press of its own it would land at
    // x = 67 * 2 = 134, so the 135 below shows that the finger's position stood.
    FeedInput(Mouse(SDL_MOUSEBUTTONDOWN, 67, 360, SDL_TOUCH_MOUSEID), mapping);
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::PointerPosition(), Vec2(135.0f, 240.0f));
    finger.type = SDL_FINGERUP;
    FeedInput(finger, mapping);
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, KeysBackAndQuit) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    const Case cases[] = {{SDLK_ESCAPE, KeyCode::Escape},  {SDLK_AC_BACK, KeyCode::Escape},
                          {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_RIGHT, KeyCode::RightArrow},
                          {SDLK_UP, KeyCode::UpArrow},     {SDLK_DOWN, KeyCode::DownArrow}};
    for (const Case& c : cases) {
        // Escape appears twice in the table. Without the reset the second case would find it still
        // held and see no new down edge.
        Input::Reset();
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = c.sdl;
        EXPECT_FALSE(FeedInput(e, mapping));
        EXPECT_TRUE(Input::GetKeyDown(c.key)) << c.sdl;
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(FeedInput(quit, mapping));
}

TEST_F(SdlInputTest, LosingFocusReleasesAHeldPointer) {
    FeedInput(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), mapping);
    // Moves the press into an earlier frame, so the up edge below belongs to the focus loss alone.
    Input::BeginFrame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    FeedInput(focus, mapping);
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_TRUE(Input::GetPointerUp());
}

} // namespace
} // namespace engine

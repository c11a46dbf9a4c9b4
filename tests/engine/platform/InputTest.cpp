/*
 * Drives the static Input state directly, with presses, moves, releases and keys, and checks what
 * a game would read back in the same frame. Down and up are edges that last until the next
 * BeginFrame, while the held state and the position carry on across frames. With several fingers,
 * the first one pressed is the primary and alone decides the pointer state.
 */
#include "engine/platform/Input.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Multi-touch is set explicitly, so that each test starts from the single-finger mode
        // whatever ran before. BeginFrame then opens a frame for the test's first events.
        Input::Reset();
        Input::SetMultiTouchEnabled(false);
        Input::BeginFrame();
    }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, PressHoldReleaseReportEachEdgeInItsOwnFrame) {
    Input::PressPointer({10.0f, 20.0f});
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_FALSE(Input::GetPointerUp());
    EXPECT_EQ(Input::PointerPosition(), Vec2(10.0f, 20.0f));

    // The new frame clears the down edge but not the held state.
    Input::BeginFrame();
    Input::MovePointer({30.0f, 40.0f});
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_EQ(Input::PointerPosition(), Vec2(30.0f, 40.0f));

    Input::BeginFrame();
    Input::ReleasePointer({35.0f, 45.0f});
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The pointer stands for mouse button 0, so its release must not show on another button.
    EXPECT_FALSE(Input::GetMouseButtonUp(1));

    Input::BeginFrame();
    EXPECT_FALSE(Input::GetPointerUp());
    // The place of the release stays readable after the press has ended.
    EXPECT_EQ(Input::PointerPosition(), Vec2(35.0f, 45.0f));
}

TEST_F(InputTest, TapInsideOneFrameKeepsBothEdges) {
    Input::PressPointer({5.0f, 5.0f});
    Input::ReleasePointer({5.0f, 5.0f});
    // Both edges are kept separately from the held state. Deriving them by comparing held between
    // frames would lose this tap, as the pointer is up before and after.
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
}

TEST_F(InputTest, SecondFingerIsIgnoredWithMultiTouchOff) {
    Input::PressPointer({1.0f, 1.0f}, 7);
    Input::BeginFrame();
    Input::PressPointer({100.0f, 100.0f}, 8);
    Input::MovePointer({120.0f, 120.0f}, 8);
    // The primary press is already a frame old, so a down edge here could only come from the
    // second finger.
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_EQ(Input::PointerPosition(), Vec2(1.0f, 1.0f));
    EXPECT_EQ(Input::touchCount(), 1);

    // Lifting the ignored finger does not end the primary press.
    Input::ReleasePointer({120.0f, 120.0f}, 8);
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_FALSE(Input::GetPointerUp());

    // Only the finger with the primary's id, 7, ends the press and brings the count back to zero.
    Input::ReleasePointer({2.0f, 2.0f}, 7);
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, SecondFingerCountsButNeverLeadsWithMultiTouchOn) {
    Input::SetMultiTouchEnabled(true);
    Input::PressPointer({1.0f, 1.0f}, 1);
    Input::PressPointer({50.0f, 50.0f}, 2);
    EXPECT_EQ(Input::touchCount(), 2);
    Input::ReleasePointer({1.0f, 1.0f}, 1);
    Input::BeginFrame();
    Input::MovePointer({60.0f, 60.0f}, 2);
    // Finger 2 is still down but does not inherit the lead, so nothing is held and the position
    // stays where finger 1 left it.
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_EQ(Input::PointerPosition(), Vec2(1.0f, 1.0f));
}

TEST_F(InputTest, MouseHoverMovesThePositionWithoutAPress) {
    Input::MovePointer({200.0f, 300.0f});
    EXPECT_EQ(Input::PointerPosition(), Vec2(200.0f, 300.0f));
    EXPECT_FALSE(Input::GetPointer());
}

TEST_F(InputTest, KeysReportDownHeldAndUp) {
    Input::PressKey(KeyCode::Escape);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow));

    Input::BeginFrame();
    // Without the release in between, a second press of a held key must not look like a new one.
    Input::PressKey(KeyCode::Escape); // key repeat: no new edge
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));

    Input::BeginFrame();
    Input::ReleaseKey(KeyCode::Escape);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));

    Input::ReleaseKey(KeyCode::RightArrow); // never pressed
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::RightArrow));
    // None is not a key, and pressing it leaves no state.
    Input::PressKey(KeyCode::None);
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
}

} // namespace
} // namespace engine

/*
 * Feeds live input for ten frames while a recorder captures it, turns the recording into script
 * text, and replays that text against a freshly reset Input. A snapshot of what Input reports is
 * taken in each frame of both runs, and the two lists must be equal. Input is shared static state,
 * so it is reset before each run and at the end.
 */
#include "engine/platform/InputRecorder.hpp"

#include "engine/platform/Input.hpp"
#include "engine/platform/InputScript.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

// What Input reports at each frame, to compare a run with its replay.
struct Seen {
    bool down, held, up, escapeDown, escapeUp;
    Vec2 position;
    // Positions are compared exactly too, so the recorded text must carry enough digits to restore
    // the same floats.
    friend bool operator==(const Seen&, const Seen&) = default;
};

Seen Look() {
    return {Input::GetPointerDown(),
            Input::GetPointer(),
            Input::GetPointerUp(),
            Input::GetKeyDown(KeyCode::Escape),
            Input::GetKeyUp(KeyCode::Escape),
            Input::PointerPosition()};
}

TEST(InputRecorderTest, ARecordingReplaysTheSameInputFrameByFrame) {
    // A tap inside one frame, a drag with a pause, the back key.
    const auto feed = [](int frame) {
        switch (frame) {
        case 1:
            Input::PressPointer({10.0f, 20.0f});
            // Press and release share frame 1, so the recording has to keep their order for both
            // edges to come back.
            Input::ReleasePointer({10.0f, 20.0f});
            break;
        case 3:
            Input::PressPointer({100.25f, 200.123456f});
            // Fractions that a short decimal form would round, which the exact comparison would
            // then notice.
            break;
        case 4:
            Input::MovePointer({120.0f, 210.0f});
            break;
        case 6:
            Input::MovePointer({130.0f, 220.0f});
            break;
        case 7:
            Input::ReleasePointer({130.0f, 220.0f});
            Input::PressKey(KeyCode::Escape);
            break;
        case 8:
            Input::ReleaseKey(KeyCode::Escape);
            break;
        default:
            break;
        }
    };
    constexpr int kFrames = 10;
    Input::Reset();
    InputRecorder recorder;
    std::vector<Seen> live;
    for (int frame = 0; frame < kFrames; ++frame) {
        Input::BeginFrame();
        feed(frame);
        // Capture comes after the frame's input was fed and before the next BeginFrame clears its
        // edges.
        recorder.Capture(frame);
        live.push_back(Look());
    }

    const InputScript script = InputScript::Parse(recorder.Text(), "recording");
    EXPECT_EQ(script.errorCount(), 0);
    Input::Reset();
    std::vector<Seen> replayed;
    for (int frame = 0; frame < kFrames; ++frame) {
        Input::BeginFrame();
        script.Apply(frame);
        replayed.push_back(Look());
    }
    EXPECT_EQ(replayed, live);
    // Two runs that both saw nothing would be equal as well, so these lines make sure the live run
    // held the tap and the key.
    EXPECT_TRUE(live[1].down && live[1].up);
    EXPECT_TRUE(live[7].escapeDown && live[8].escapeUp);
    Input::Reset();
}

} // namespace
} // namespace engine

/*
 * Tests the text format that scripts input by frame: parsing lines into events, skipping and
 * counting bad ones, limits on length, loading from disk, and applying events to Input. Parse
 * turns text into a list of events ordered by frame, and Apply feeds the events of one frame after
 * BeginFrame and tells whether the script asks to quit. The fixture fixes the screen size, because
 * positions may be given as shares of it. A last test feeds the reader damaged and random text.
 */
#include "engine/platform/InputScript.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Screen.hpp"
#include "tests/support/TempPath.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine {
namespace {

using Action = InputScript::Action;

// Sets a 200x400 screen and an empty Input for each test, then restores both, since they are
// static and shared with other tests.
class InputScriptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::SetSize(200, 400);
        Input::Reset();
    }
    void TearDown() override {
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        Input::Reset();
    }
};

TEST_F(InputScriptTest, ReadsEveryKindOfLine) {
    const InputScript script = InputScript::Parse(R"(# a comment line
at 10 press 20 30      # trailing comment
at 0.5s move 50% 25%
at 31 release 20 30
at 40 back
at 45 key left down
at 46 key left up
at 99 quit
)");
    EXPECT_EQ(script.errorCount(), 0);
    struct Expected {
        int frame;
        Action action;
        KeyCode key;
    };
    // Seven lines give eight events, because "back" becomes an Escape press at 40 and its release
    // one frame later at 41. The time 0.5s becomes frame 30, so a second counts as 60 frames.
    const Expected expected[] = {
        {10, Action::Press, KeyCode::None},      {30, Action::Move, KeyCode::None},
        {31, Action::Release, KeyCode::None},    {40, Action::KeyDown, KeyCode::Escape},
        {41, Action::KeyUp, KeyCode::Escape},    {45, Action::KeyDown, KeyCode::LeftArrow},
        {46, Action::KeyUp, KeyCode::LeftArrow}, {99, Action::Quit, KeyCode::None},
    };
    // An ASSERT, since the loop below indexes the events by the expected count.
    ASSERT_EQ(script.events().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(script.events()[i].frame, expected[i].frame) << i;
        EXPECT_EQ(script.events()[i].action, expected[i].action) << i;
        EXPECT_EQ(script.events()[i].key, expected[i].key) << i;
    }
    // 50% of the width 200 is 100, and 25% of the height 400 is 100 as well. The share is turned
    // into pixels by Resolve.
    EXPECT_EQ(script.events()[1].position.Resolve(), Vec2(100.0f, 100.0f)) << "shares of a 200x400 screen";
    EXPECT_EQ(script.lastFrame(), 99);
}

TEST_F(InputScriptTest, MalformedLinesAreSkippedAndCounted) {
    const char* bad[] = {
        "press 1 2",        // no "at"
        "at x press 1 2",   // no frame
        "at -3 press 1 2",  // negative frame
        "at 2.5 press 1 2", // a frame is whole
        "at 3 press 1",     // one coordinate
        "at 3 press 1 2 3", // three
        "at 3 press one 2", // not a number
        "at 3 jump",        // unknown action
        "at 3 key f1 down", // unknown key
        "at 3 key left sideways",
        "at 3 drag 1 2 to 3 4", // no duration
        "at 3 drag 1 2 to 3 4 over 0",
        "at 3 drag 10% 2 to 3 4 over 5", // mixed units
        "at 1e30 press 1 2",             // beyond any run
        "at 3 press nan 2",
    };
    // Good lines stand before and after the bad ones, to show that an error costs its own line and
    // reading goes on.
    std::string text = "at 1 press 5 5\n";
    for (const char* line : bad) {
        text += line;
        text += '\n';
    }
    text += "at 2 release 5 5\n";
    const InputScript script = InputScript::Parse(text);
    // Each bad line counts exactly once, whatever is wrong with it, and leaves no partial event
    // behind.
    EXPECT_EQ(script.errorCount(), static_cast<int>(std::size(bad)));
    ASSERT_EQ(script.events().size(), 2u);
    EXPECT_EQ(script.events()[0].frame, 1);
    EXPECT_EQ(script.events()[1].frame, 2);
}

TEST_F(InputScriptTest, DragPressesMovesEachFrameAndReleases) {
    const InputScript script = InputScript::Parse("at 5 drag 0 0 to 40 80 over 4\n");
    // Over 4 frames from frame 5: the press at 5, moves at 6, 7 and 8, and the release at 9, so
    // five events. Event 2 falls on frame 7, halfway, which gives (20, 40).
    ASSERT_EQ(script.events().size(), 5u);
    EXPECT_EQ(script.events().front().action, Action::Press);
    EXPECT_EQ(script.events().back().action, Action::Release);
    EXPECT_EQ(script.events().back().frame, 9);
    EXPECT_EQ(script.events()[2].position.Resolve(), Vec2(20.0f, 40.0f));
}

TEST_F(InputScriptTest, ApplyFeedsInputFrameByFrame) {
    const InputScript script = InputScript::Parse("at 1 press 10 20\nat 2 move 30 40\nat 3 release 30 40\n"
                                                  "at 3 back\nat 5 quit\n");
    std::vector<bool> quits;
    for (int frame = 0; frame < 6; ++frame) {
        Input::BeginFrame();
        // BeginFrame goes first: it ends the edges of the previous frame, and the ones Apply makes
        // must last for the checks below.
        quits.push_back(script.Apply(frame));
        switch (frame) {
        case 1:
            EXPECT_TRUE(Input::GetPointerDown());
            EXPECT_EQ(Input::PointerPosition(), Vec2(10.0f, 20.0f));
            break;
        case 2:
            EXPECT_TRUE(Input::GetPointer());
            EXPECT_EQ(Input::PointerPosition(), Vec2(30.0f, 40.0f));
            break;
        case 3:
            EXPECT_TRUE(Input::GetPointerUp());
            // The release and the back key both belong to frame 3, and Apply delivers both in the
            // one call. The key's own release follows in frame 4.
            EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
            break;
        case 4:
            EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
            break;
        default:
            // Reached in frames 0 and 5, before the press and after the release.
            EXPECT_FALSE(Input::GetPointer());
        }
    }
    // Apply returns true just in the frame that holds the quit line.
    EXPECT_EQ(quits, (std::vector<bool>{false, false, false, false, false, true}));
}

// A drag is at most a minute long, a script at most a million events: a
// script of long drags could otherwise fill the memory (found by fuzzing).
TEST_F(InputScriptTest, DragsAndScriptsHaveALengthLimit) {
    const InputScript minute = InputScript::Parse("at 0 drag 0 0 to 10 10 over 3600\n");
    EXPECT_EQ(minute.errorCount(), 0);
    // One press plus one event for each of the 3600 frames after it. A single frame more makes the
    // line an error.
    EXPECT_EQ(minute.events().size(), 3601u);
    EXPECT_EQ(InputScript::Parse("at 0 drag 0 0 to 10 10 over 3601\n").errorCount(), 1);

    std::string many;
    for (int line = 0; line < 300; ++line) {
        many += "at " + std::to_string(line) + " drag 0 0 to 10 10 over 3600\n";
    }
    // 300 drags of 3601 events would be 1,080,300. With whole drags, 277 fit (997,477) and the
    // next would pass the million, so the lower bound allows for up to one drag of unused room.
    const InputScript capped = InputScript::Parse(many);
    EXPECT_LE(capped.events().size(), 1'000'000u);
    EXPECT_GE(capped.events().size(), 1'000'000u - 3601u);
    // Many drags find no room, yet the limit counts as a single error and not one for each line.
    EXPECT_EQ(capped.errorCount(), 1);
}

TEST_F(InputScriptTest, AFolderIsRefusedWithAReason) {
    const auto folder = ::test_support::TempPath("spritz_script_folder");
    std::filesystem::create_directories(folder);
    std::vector<std::string> lines;
    // The sink writes to a local vector, so it is removed before the checks, which may leave the
    // test early.
    const int sink = Log::AddSink([&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
    EXPECT_FALSE(InputScript::Load(folder));
    Log::RemoveSink(sink);
    std::filesystem::remove(folder);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("is a folder, not a file"), std::string::npos) << lines[0];
}

TEST_F(InputScriptTest, MissingFileGivesNothing) {
    EXPECT_FALSE(InputScript::Load(::test_support::TempPath("spritz_no_such_script.txt")));
    const auto file = ::test_support::TempPath("spritz_script_test.txt");
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(file) << "at 3 press 1 1\r\nat 4 release 1 1\r\n";
    const auto script = InputScript::Load(file);
    ASSERT_TRUE(script);
    EXPECT_EQ(script->errorCount(), 0) << "Windows line ends are fine";
    EXPECT_EQ(script->events().size(), 2u);
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// Whatever a script file holds, reading it never fails hard: random bytes,
// and random mutations of a good script, give events or logged skips.
TEST(InputScriptRobustnessTest, RandomTextNeverBreaksTheReader) {
    const std::string good =
        "at 10 press 50% 50%\nat 0.5s move 10 20\nat 40 drag 1 2 to 3 4 over 9\nat 60 back\n";
    // A small generator with a fixed start value, so a failing round comes back the same on the
    // next run. It returns the upper 31 bits of the state, as the low bits of such a generator
    // repeat quickly.
    std::uint64_t state = 12345;
    const auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<unsigned>(state >> 33);
    };
    for (int round = 0; round < 400; ++round) {
        std::string text = good;
        // The limit is drawn anew at each check. The first pass always runs, and no round makes
        // more than eight edits.
        for (int edits = 0; edits < 1 + static_cast<int>(next() % 8); ++edits) {
            text[next() % text.size()] = static_cast<char>(next() % 256);
        }
        // Each fourth round drops the edited script for 0 to 199 random bytes, so empty text and
        // embedded zero bytes can occur.
        if (round % 4 == 0) {
            text.assign(next() % 200, '\0');
            for (char& c : text) {
                c = static_cast<char>(next() % 256);
            }
        }
        const InputScript script = InputScript::Parse(text);
        for (const InputScript::Event& e : script.events()) {
            EXPECT_GE(e.frame, 0);
        }
        // Edits may change the frame numbers, so the order has to come from the reader and not
        // from the text. Events of the same frame are allowed side by side.
        EXPECT_TRUE(std::is_sorted(script.events().begin(), script.events().end(),
                                   [](const auto& a, const auto& b) { return a.frame < b.frame; }));
    }
}

} // namespace
} // namespace engine

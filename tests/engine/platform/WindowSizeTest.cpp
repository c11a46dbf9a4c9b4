/*
 * Checks how a window size is read from "540x960" style text and how it survives a trip through a
 * file. The parse half runs one table through a parameterized test, with nullopt standing for
 * refused text. The file half works in a temporary folder, mutes stderr logging while a test runs
 * and counts warnings through a log sink.
 */
#include "engine/platform/WindowSize.hpp"

#include "engine/core/Log.hpp"
#include "tests/support/TempFolder.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace engine {
namespace {

struct ParseCase {
    const char* text;
    std::optional<WindowSize> expected;
};

class WindowSizeParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(WindowSizeParse, ReadsWidthByHeightWithinBounds) {
    EXPECT_EQ(WindowSize::Parse(GetParam().text), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    , WindowSizeParse,
    ::testing::Values(ParseCase{"540x960", WindowSize{540, 960}},
                      ParseCase{"1920X1080", WindowSize{1920, 1080}},
                      ParseCase{"160x16384", WindowSize{160, 16384}},
                      ParseCase{"159x960", std::nullopt},   // too narrow to show a card
                      ParseCase{"540x16385", std::nullopt}, // larger than any display
                      ParseCase{"540", std::nullopt}, ParseCase{"x960", std::nullopt},
                      ParseCase{"540x", std::nullopt}, ParseCase{"-540x960", std::nullopt},
                      ParseCase{"540x960x2", std::nullopt}, ParseCase{" 540x960", std::nullopt},
                      ParseCase{"540.5x960", std::nullopt}, ParseCase{"99999999999x960", std::nullopt},
                      ParseCase{"", std::nullopt}));

class WindowSizeFile : public ::testing::Test {
  protected:
    WindowSizeFile() { Log::SetStderr(false); }
    ~WindowSizeFile() override { Log::SetStderr(true); }
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before a following Load opens it. Binary mode keeps the bytes exactly as given.
    void Write(const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }

    test_support::TempFolder folder;
    // Built from folder, so it has to stay declared after it: members are initialized in
    // declaration order.
    std::filesystem::path file = folder / "window.txt";
};

TEST_F(WindowSizeFile, ASavedSizeComesBack) {
    EXPECT_EQ(WindowSize::Load(file), std::nullopt) << "nothing remembered yet";
    ASSERT_TRUE((WindowSize{1280, 800}.Save(file)));
    EXPECT_EQ(WindowSize::Load(file), (WindowSize{1280, 800}));
}

TEST_F(WindowSizeFile, ADamagedFileOpensAtTheDefaultAndSaysSo) {
    // The last text needs its explicit length of 8, because a string built from the literal alone
    // would end at the NUL after "540".
    const std::string damagedTexts[] = {"", "garbage", "0x0",
                                        "540x960540x960540x960540x960540x960540x960540x960",
                                        std::string("540\0x960", 8)};
    for (const std::string& damaged : damagedTexts) {
        Write(damaged);
        int warnings = 0;
        // The sink holds a reference to this iteration's counter, so it is removed before the
        // counter goes out of scope.
        const int sink = Log::AddSink([&warnings](LogLevel level, std::string_view) {
            warnings += level == LogLevel::Warning ? 1 : 0;
        });
        // An empty optional would not equal WindowSize{}, so a damaged file must yield the default
        // size, unlike a missing file, which yields nullopt.
        EXPECT_EQ(WindowSize::Load(file), WindowSize{}) << damaged;
        Log::RemoveSink(sink);
        EXPECT_EQ(warnings, 1) << damaged;
    }
}

TEST_F(WindowSizeFile, AFileThatCannotBeWrittenIsReported) {
    EXPECT_FALSE((WindowSize{800, 600}.Save(folder / "no-such-folder" / "window.txt")));
}

} // namespace
} // namespace engine

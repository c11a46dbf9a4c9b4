/*
 * Checks that DebugLog writes nothing while GlobalConfig::isDebugMode is off, and that with it on
 * each call reaches the engine log at its own level. WriteAll sends one line per level, with or
 * without a game object, and the tests compare what the log received.
 */
#include "game/services/DebugLog.hpp"

#include "engine/core/Scene.hpp"
#include "game/core/GlobalConfig.hpp"
#include "tests/engine/sdk/LogCapture.hpp"

#include <gtest/gtest.h>

namespace spritz {
namespace {

class DebugLogTest : public ::testing::Test {
  protected:
    // The flag is global, so it is cleared here even when a test stops early.
    ~DebugLogTest() override { GlobalConfig::isDebugMode = false; }
    void WriteAll(const engine::GameObject* context) {
        DebugLog::Log("info line", context);
        DebugLog::LogWarning("warning line", context);
        DebugLog::LogError("error line", context);
    }
};

TEST_F(DebugLogTest, WritesNothingOutsideDebugMode) {
    test_support::LogCapture log;
    GlobalConfig::isDebugMode = false;
    engine::Scene scene;
    WriteAll(nullptr);
    WriteAll(&scene.CreateObject("Ads"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DebugLogTest, InDebugModeWritesEachLineAtItsLevelWithItsContext) {
    std::vector<std::pair<engine::LogLevel, std::string>> seen;
    const int sink = engine::Log::AddSink(
        [&seen](engine::LogLevel level, std::string_view line) { seen.emplace_back(level, line); });
    GlobalConfig::isDebugMode = true;
    engine::Scene scene;
    WriteAll(nullptr);
    WriteAll(&scene.CreateObject("AdmobController"));
    // The sink writes to the local list by reference, so it must be removed before that list goes
    // out of scope.
    engine::Log::RemoveSink(sink);

    const std::vector<std::pair<engine::LogLevel, std::string>> expected = {
        {engine::LogLevel::Info, "info line"},
        {engine::LogLevel::Warning, "warning line"},
        {engine::LogLevel::Error, "error line"},
        {engine::LogLevel::Info, "info line (AdmobController)"},
        {engine::LogLevel::Warning, "warning line (AdmobController)"},
        {engine::LogLevel::Error, "error line (AdmobController)"},
    };
    EXPECT_EQ(seen, expected);
}

} // namespace
} // namespace spritz

/*
 * Starts the whole studio with one command, as a child process, and checks it from outside through
 * its printed text, its HTTP port and the page it writes. The port is parsed from the printed
 * settings, so every later step depends on that first wait.
 */
#include "engine/sdk/UtcTime.hpp"
#include "tests/studio/Processes.hpp"
#include "tests/studio/RawHttp.hpp"
#include "tests/support/TempFolder.hpp"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A file that does not exist yet reads as empty text, so the loops below can poll before it is
// written.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One command brings the stack up: it says how to point the game at it, takes
// events, writes the page, and goes away whole on Ctrl-C.
TEST(StudioUpTest, OneCommandRunsTheStackAndStopsItOnInterrupt) {
    test_support::TempFolder folder;
    const pid_t up = test_support::Spawn(
        {SPRITZ_STUDIO, "up", "--folder", (folder / "studio").string(), "--dashboard-every", "1"},
        folder / "up.txt");
    static const std::regex kSettings(R"re("analytics_upload_url": "http://127\.0\.0\.1:(\d+)/events")re");
    std::smatch match;
    std::string printed;
    // Waits up to 30 seconds. `match` points into `printed`, so the search comes before the next
    // read and the loop ends with the matched text unchanged.
    for (int i = 0; i < 600 && !std::regex_search(printed, match, kSettings); ++i) {
        std::this_thread::sleep_for(50ms);
        printed = Read(folder / "up.txt");
    }
    ASSERT_FALSE(match.empty()) << printed;
    const int port = std::stoi(match[1]);
    const std::string line = R"({"name":"play_level_1","params":{},"time":")" +
                             engine::FormatUtcTime(std::chrono::system_clock::now()) +
                             R"(","install":"0123456789abcdef0123456789abcdef","seq":0})";
    EXPECT_EQ(test_support::RawRequest(port, "POST", "/events", line + "\n").status, 204);
    EXPECT_EQ(test_support::RawRequest(port, "GET", "/config", "", "").status, 200);
    bool shown = false;
    // The page is rewritten while the stack runs, so it is read again for up to 20 seconds. The
    // comma after the 1 keeps a count such as 10 from matching.
    for (int i = 0; i < 200 && !shown; ++i) {
        std::this_thread::sleep_for(100ms);
        shown = Read(folder / "studio" / "dashboard.html").find("\"players\":1,") != std::string::npos;
    }
    EXPECT_TRUE(shown);
    ::kill(up, SIGINT);
    EXPECT_EQ(test_support::WaitFor(up), 0);
    // Its ClickHouse went with it: nothing answers on the port it printed.
    EXPECT_EQ(test_support::RawRequest(port, "GET", "/health", "", "").status, 0);
}

} // namespace

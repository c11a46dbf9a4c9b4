/*
 * Follows analytics events from a client into a file with one JSON line each, and on to the
 * batches read back for sending. The file is looked at while a client is alive, after a restart,
 * after a torn line and after the writing process was killed. A second file beside it, with .sent
 * added to the name, holds how far the lines were sent; tests overwrite it by hand to see what
 * reopening makes of it. ReadUnsent only looks, and MarkSent moves the position on. The install
 * id, kept in a file of its own, is tested at the end.
 */
#include "engine/sdk/AnalyticsFile.hpp"

#include "engine/sdk/Analytics.hpp"
#include "engine/sdk/AnalyticsClient.hpp"
#include "engine/sdk/AnalyticsLine.hpp"
#include "engine/sdk/InstallId.hpp"
#include "tests/engine/sdk/LogCapture.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/TextLines.hpp"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

using test_support::LinesOf;

// Only the file is set; all other options keep their defaults.
AnalyticsClientOptions FileOnly(std::filesystem::path file) {
    AnalyticsClientOptions options;
    options.file = std::move(file);
    return options;
}

// Each call takes the current time, and the tests compare a parsed line with an event built later.
// They rely on equality leaving the time out.
AnalyticsEvent Event(std::string name, std::int64_t value) {
    return AnalyticsEvent{std::move(name), "play_time", AnalyticsEvent::Value{value},
                          std::chrono::system_clock::now()};
}

TEST(AnalyticsFileTest, EachEventIsOneLineInTheFileAtOnce) {
    test_support::TempFolder folder;
    AnalyticsClient client(FileOnly(folder / "analytics.jsonl"));
    ASSERT_TRUE(client.keepsFile());
    for (int i = 0; i < 3; ++i) {
        client.Send(Event("level_completed", i));
        // Read while the client is alive: nothing waits in a buffer.
        const auto lines = LinesOf(folder / "analytics.jsonl");
        // This has to stop the test on failure, as back() on an empty list is undefined.
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(i + 1));
        EXPECT_EQ(FromJsonLine(lines.back()), Event("level_completed", i));
    }
}

TEST(AnalyticsFileTest, ANewRunAppendsAfterTheLinesOfTheLastOne) {
    test_support::TempFolder folder;
    for (int run = 0; run < 2; ++run) {
        // The client is destroyed at the end of each pass, so the second one opens a file that
        // already has a line.
        AnalyticsClient client(FileOnly(folder / "analytics.jsonl"));
        client.Send(Event("level_completed", run));
    }
    const auto lines = LinesOf(folder / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(FromJsonLine(lines[0]), Event("level_completed", 0));
    EXPECT_EQ(FromJsonLine(lines[1]), Event("level_completed", 1));
}

TEST(AnalyticsFileTest, ALineCutShortByACrashStaysApartFromTheNextOne) {
    test_support::TempFolder folder;
    const std::string whole = ToJsonLine(Event("level_completed", 1));
    {
        std::ofstream out(folder / "analytics.jsonl", std::ios::binary);
        // One whole line, then 20 characters of another without a newline, as a write broken off
        // halfway would leave them.
        out << whole << '\n' << whole.substr(0, 20);
    }
    {
        AnalyticsClient client(FileOnly(folder / "analytics.jsonl"));
        client.Send(Event("level_completed", 2));
    }
    const auto lines = LinesOf(folder / "analytics.jsonl");
    // The new client has to end the torn line before writing its own. Otherwise the two would run
    // together and the new event would be lost along with the old one.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], whole.substr(0, 20));
    EXPECT_EQ(FromJsonLine(lines[2]), Event("level_completed", 2));
}

TEST(AnalyticsFileTest, AFolderThatCannotHoldTheFileLeavesEventsInTheLogOnly) {
    test_support::TempFolder folder;
    // The parent folder does not exist and is not created, so the client goes on without a file.
    AnalyticsClient client(FileOnly(folder / "missing" / "analytics.jsonl"));
    EXPECT_FALSE(client.keepsFile());
    client.Send(Event("level_completed", 1)); // must not throw or crash
    AnalyticsClient inMemory(AnalyticsClientOptions{});
    EXPECT_FALSE(inMemory.keepsFile());
}

// A child process sends events through the facade, telling the parent after
// each call has returned; the parent kills it with SIGKILL: no destructor or
// flush runs in the child.
TEST(AnalyticsFileTest, EventsLoggedBeforeACrashAreAllInTheFile) {
    test_support::TempFolder folder;
    const auto file = folder / "analytics.jsonl";
    // A pipe carries the reports: the child writes to end 1 and the parent reads from end 0.
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(reports[0]);
        Analytics::SetClient(std::make_shared<AnalyticsClient>(FileOnly(file)));
        // The loop has no end of its own, so the kill always meets a child that is still logging.
        for (std::int64_t i = 0;; ++i) {
            Analytics::LogEvent("level_completed", "play_time", i);
            // The byte goes out only after LogEvent has returned, so each byte received stands for
            // an event that must be in the file.
            if (write(reports[1], "s", 1) != 1) {
                // _exit skips the exit handlers and buffers copied from the parent, which a normal
                // exit would run a second time.
                _exit(1);
            }
        }
    }
    // The parent must close its copy of the write end. With it open, a child that died early would
    // leave the read below waiting for ever instead of returning 0.
    close(reports[1]);
    constexpr int kReported = 200;
    char report = 0;
    for (int i = 0; i < kReported; ++i) {
        ASSERT_EQ(read(reports[0], &report, 1), 1);
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(reports[0]);
    // Makes sure the child was killed and did not leave through _exit.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    const auto lines = LinesOf(file);
    // The pipe holds bytes not yet read, so the child can run ahead and log more than 200 events.
    // The lines after those are not checked, as the kill may have cut the last one.
    ASSERT_GE(lines.size(), static_cast<std::size_t>(kReported));
    for (int i = 0; i < kReported; ++i) {
        EXPECT_EQ(FromJsonLine(lines[static_cast<std::size_t>(i)]), Event("level_completed", i)) << i;
    }
}

TEST(AnalyticsFileTest, ALineLongerThanTheLimitIsRefused) {
    test_support::TempFolder folder;
    AnalyticsFile file(folder / "analytics.jsonl");
    // The limit itself is still allowed and one byte more is not. The single line read back shows
    // that the refused one left nothing in the file.
    EXPECT_FALSE(file.Append(std::string(AnalyticsFile::kMaxLineBytes + 1, 'x')));
    EXPECT_TRUE(file.Append(std::string(AnalyticsFile::kMaxLineBytes, 'x')));
    EXPECT_EQ(file.ReadUnsent(10).lines.size(), 1u);
}

// The upload position as the file holds it, and what reopening makes of it.
struct SentPositionCase {
    // A format pattern: {} becomes the offset just past the first line, and a pattern without it
    // is stored as it stands.
    const char* stored;
    std::size_t unsentLines; // of the two lines in the file
    bool logged;
};

class AnalyticsSentPositionTest : public ::testing::TestWithParam<SentPositionCase> {};

TEST_P(AnalyticsSentPositionTest, ADamagedPositionSendsEverythingAgainAndSaysSo) {
    const SentPositionCase& param = GetParam();
    test_support::TempFolder folder;
    const std::string first = ToJsonLine(Event("level_completed", 1));
    {
        // The file object is closed before the position is overwritten, so the test has the last
        // word on what is stored.
        AnalyticsFile file(folder / "analytics.jsonl");
        ASSERT_TRUE(file.Append(first));
        ASSERT_TRUE(file.Append(ToJsonLine(Event("level_completed", 2))));
    }
    // The position counts bytes, and the 1 added is the newline after the first line. The stream
    // is a temporary, so its content is written out by the end of the statement, before the file
    // is opened again.
    std::ofstream(folder / "analytics.jsonl.sent", std::ios::trunc)
        << fmt::format(fmt::runtime(param.stored), first.size() + 1);
    // The capture has to start before the file is reopened, or a message logged while opening
    // would be missed.
    test_support::LogCapture log;
    const AnalyticsFile file(folder / "analytics.jsonl");
    EXPECT_EQ(file.ReadUnsent(10).lines.size(), param.unsentLines) << param.stored;
    EXPECT_EQ(log.Contains("upload position"), param.logged) << param.stored;
}

INSTANTIATE_TEST_SUITE_P(Positions, AnalyticsSentPositionTest,
                         ::testing::Values(SentPositionCase{"{}", 1, false},     // after the first line
                                           SentPositionCase{"{}\n", 1, false},   // with its newline
                                           SentPositionCase{"", 2, true},        // emptied
                                           SentPositionCase{"garbage", 2, true}, // not a number
                                           SentPositionCase{"{}x", 2, true}));   // cut into

// Lines are numbered from the install's first: the numbers go on after the
// file is emptied and in the next run, and a batch read again before it was
// marked sent (a crash after the collector's answer) reads the same numbers.
TEST(AnalyticsFileTest, LinesAreNumberedOnceForTheWholeInstall) {
    test_support::TempFolder folder;
    const auto path = folder / "analytics.jsonl";
    const std::string line = ToJsonLine(Event("level_completed", 1));
    {
        AnalyticsFile file(path);
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(file.Append(line));
        }
        const auto first = file.ReadUnsent(2);
        EXPECT_EQ(first.firstSequence, 0u);
        EXPECT_EQ(file.ReadUnsent(2).firstSequence, 0u); // read again, not yet sent
        file.MarkSent(first);
        const auto rest = file.ReadUnsent(10);
        EXPECT_EQ(rest.firstSequence, 2u);
        file.MarkSent(rest); // the whole file: emptied
        EXPECT_TRUE(LinesOf(path).empty());
        EXPECT_EQ(file.nextSequence(), 3u);
    }
    AnalyticsFile nextRun(path);
    ASSERT_TRUE(nextRun.Append(line));
    // The new line is the first in the emptied file but the fourth of the install, hence number 3.
    EXPECT_EQ(nextRun.ReadUnsent(10).firstSequence, 3u);
}

TEST(AnalyticsFileTest, APositionWithoutANumberFromAnOlderBuildStartsTheNumbersAtZero) {
    test_support::TempFolder folder;
    const std::string line = ToJsonLine(Event("level_completed", 1));
    {
        AnalyticsFile file(folder / "analytics.jsonl");
        ASSERT_TRUE(file.Append(line));
        ASSERT_TRUE(file.Append(line));
    }
    // Only the byte position is stored, without a line number after it.
    std::ofstream(folder / "analytics.jsonl.sent", std::ios::trunc) << line.size() + 1 << '\n';
    test_support::LogCapture log;
    const AnalyticsFile file(folder / "analytics.jsonl");
    const auto batch = file.ReadUnsent(10);
    EXPECT_EQ(batch.lines.size(), 1u);
    // The one line left is the second in the file, yet it gets number 0: the lines before the
    // position are not counted afterwards.
    EXPECT_EQ(batch.firstSequence, 0u);
    // The missing number is accepted as a valid older form, unlike the damaged positions above, so
    // nothing is logged.
    EXPECT_FALSE(log.Contains("upload position"));
}

TEST(InstallIdTest, MadeOnceAndKeptADamagedOneIsReplaced) {
    test_support::TempFolder folder;
    const auto file = folder / "install_id";
    const std::string id = LoadOrCreateInstallId(file);
    ASSERT_TRUE(IsInstallId(id));
    EXPECT_EQ(LoadOrCreateInstallId(file), id);
    EXPECT_NE(NewInstallId(), id);
    // Empty, too short, 32 characters with capitals among them, and plain text.
    for (const char* damaged :
         {"", "0123", "0123456789ABCDEF0123456789abcdef", "not an id at all, just text"}) {
        std::ofstream(file, std::ios::trunc) << damaged;
        const std::string replaced = LoadOrCreateInstallId(file);
        EXPECT_TRUE(IsInstallId(replaced)) << damaged;
        // A second load must give the same id, which shows that the replacement was saved and not
        // just returned.
        EXPECT_EQ(LoadOrCreateInstallId(file), replaced) << damaged;
    }
    // An id that cannot be stored would differ in every run, so the result is empty instead.
    EXPECT_TRUE(LoadOrCreateInstallId(folder / "missing" / "install_id").empty());
}

} // namespace
} // namespace engine

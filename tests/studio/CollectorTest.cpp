/*
 * Starts a collector inside the test process and talks to it over raw sockets, posting batches to
 * /events and reading /config. The checks compare the HTTP status with the collector's own
 * counters, so an answer and what was really kept are judged together. The fixture supplies a
 * temporary folder and base options; a test changes those options before it constructs its
 * collector, then calls Start and sends to the port it reports.
 */
#include "studio/Collector.hpp"

#include "engine/sdk/UtcTime.hpp"
#include "tests/studio/RawHttp.hpp"
#include "tests/support/TempFolder.hpp"

#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace studio {
namespace {

using namespace std::chrono_literals;
using test_support::RawRequest;

// Stamps lines with the present moment, so they are never far from the clock of the collector,
// which runs on the same machine.
std::string Now() {
    return engine::FormatUtcTime(std::chrono::system_clock::now());
}

// Batch(5, 10) gives five lines with seq 10 to 14 and play_time 0 to 4, each ended by a newline;
// zero lines give an empty body. Doubled braces are how fmt writes a single one. Tests that send
// many batches move firstSeq along so that no event repeats an earlier seq.
std::string Batch(int lines, int firstSeq = 0, const char* install = "0123456789abcdef0123456789abcdef") {
    std::string body;
    for (int i = 0; i < lines; ++i) {
        body +=
            fmt::format(
                R"({{"name":"level_completed","params":{{"play_time":{}}},"time":"{}","install":"{}","seq":{}}})",
                i, Now(), install, firstSeq + i) +
            "\n";
    }
    return body;
}

// A collector whose ClickHouse is not there: what it accepts stays in the
// spool, so the spool's size says what was kept.
class CollectorTest : public ::testing::Test {
  protected:
    CollectorOptions Options() const {
        CollectorOptions options;
        options.spoolFolder = m_folder / "spool";
        options.clickHouseUrl = "http://127.0.0.1:1/";
        // Only the path is set here. The file does not exist until a test writes it.
        options.remoteConfigFile = m_folder / "remote_config.json";
        // Short, so that the test with the stalled client ends within seconds.
        options.readTimeout = 1s;
        return options;
    }
    // Outlives the collectors, which are locals of the test bodies, so the spool folder is still
    // there while they shut down.
    test_support::TempFolder m_folder;
};

// `headers` holds complete header lines, each with its line end; an empty string sends no
// Content-Type at all.
struct Refused {
    const char* what;
    std::string body;
    std::string headers;
    int status;
};

// Shown by its description in test names and failures.
void PrintTo(const Refused& param, std::ostream* out) {
    *out << param.what;
}


class CollectorRefusalTest : public CollectorTest, public ::testing::WithParamInterface<Refused> {};

// Each case has a fresh collector with an empty spool, so the counters can be compared with exact
// numbers. Cases that put Batch(2) before the bad line show that the good lines ahead of it are
// dropped too.
TEST_P(CollectorRefusalTest, ARefusedBatchIsAnsweredClearlyAndNothingOfItIsKept) {
    const Refused& param = GetParam();
    Collector collector(Options());
    ASSERT_TRUE(collector.Start());
    const auto answer = RawRequest(collector.port(), "POST", "/events", param.body, param.headers);
    EXPECT_EQ(answer.status, param.status) << param.what << ": " << answer.body;
    EXPECT_EQ(collector.counts().spoolBytes, 0u) << param.what;
    EXPECT_EQ(collector.counts().acceptedLines, 0u) << param.what;
    // And the next good batch is taken.
    EXPECT_EQ(RawRequest(collector.port(), "POST", "/events", Batch(3)).status, 204) << param.what;
    EXPECT_EQ(collector.counts().acceptedLines, 3u) << param.what;
    EXPECT_GT(collector.counts().spoolBytes, 0u) << param.what;
}

// The line end belongs to the value, because RawRequest puts Content-Length directly after these
// headers.
const std::string kNdjson = "Content-Type: application/x-ndjson\r\n";

// The oversized line is a good event behind 20,000 spaces, so only its length is wrong, and 2 <<
// 20 newlines make a 2 MiB body. The last two cases carry good lines, which leaves the content
// type as the only reason to refuse.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollectorRefusalTest,
    ::testing::Values(
        Refused{"bad JSON", Batch(2) + "{\"name\n", kNdjson, 400},
        Refused{
            "a bad name",
            Batch(2) +
                R"({"name":"x-y","params":{},"time":"2027-01-05T00:00:00Z","install":"0123456789abcdef0123456789abcdef","seq":9})",
            kNdjson, 400},
        Refused{
            "a wrong type",
            R"({"name":"x","params":{"a":[1]},"time":"2027-01-05T00:00:00Z","install":"0123456789abcdef0123456789abcdef","seq":9})",
            kNdjson, 400},
        Refused{"an oversized line", std::string(20'000, ' ') + Batch(1), kNdjson, 413},
        Refused{"an oversized batch", std::string(2 << 20, '\n'), kNdjson, 413},
        Refused{"not ndjson", Batch(2), "Content-Type: text/plain\r\n", 415},
        Refused{"no type", Batch(2), "", 415}),
    [](const auto& test) {
        // GoogleTest accepts only letters, digits and underscores here, so "bad JSON" becomes
        // "bad_JSON". Descriptions must still differ after this change.
        std::string name = test.param.what;
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

// Twenty batches of five lines, each line over 100 bytes as sent, are far more than 4,000 bytes,
// so the spool must fill before the loop ends. `answer` lives outside the loop to keep the refusal
// that ended it.
TEST_F(CollectorTest, AFullSpoolAnswers503WithRetryAfterAndKeepsWhatItHas) {
    CollectorOptions options = Options();
    options.spoolCapacityBytes = 4'000;
    options.retryAfterSeconds = 17;
    Collector collector(options);
    ASSERT_TRUE(collector.Start());
    int accepted = 0;
    test_support::RawAnswer answer;
    for (int i = 0; i < 20; ++i) {
        answer = RawRequest(collector.port(), "POST", "/events", Batch(5, i * 5));
        if (answer.status != 204) {
            break;
        }
        ++accepted;
    }
    EXPECT_GT(accepted, 0);
    EXPECT_LT(accepted, 20);
    EXPECT_EQ(answer.status, 503);
    EXPECT_EQ(answer.retryAfter, 17);
    EXPECT_LE(collector.counts().spoolBytes, 4'000u);
    // Batches are kept whole or not at all, so six accepted ones would mean exactly 30 lines.
    EXPECT_EQ(collector.counts().acceptedLines, static_cast<std::uint64_t>(accepted * 5));
}

// A burst of 5 and 2 more each second: asking for 20 refusals out of 30 leaves room for 10 served,
// which is the burst plus 2.5 seconds of refill on a slow machine.
TEST_F(CollectorTest, AFloodFromOneAddressIsTurnedAwayWhileAnotherIsServed) {
    CollectorOptions options = Options();
    options.requestsPerSecond = 2;
    options.requestBurst = 5;
    Collector collector(options);
    ASSERT_TRUE(collector.Start());
    int turnedAway = 0;
    std::optional<int> retryAfter;
    for (int i = 0; i < 30; ++i) {
        const auto answer = RawRequest(collector.port(), "POST", "/events", Batch(1, i));
        if (answer.status == 429) {
            ++turnedAway;
            retryAfter = answer.retryAfter;
        }
    }
    EXPECT_GE(turnedAway, 20);
    EXPECT_EQ(retryAfter, 1);
    // Sent while the first address has used up its allowance, so a 204 shows that the limit is
    // counted per address.
    const auto other = RawRequest(collector.port(), "POST", "/events", Batch(1, 100), kNdjson, "127.0.0.2");
    EXPECT_EQ(other.status, 204);
}

TEST_F(CollectorTest, ASlowClientIsCutOffAndOthersAreServedMeanwhile) {
    Collector collector(Options());
    ASSERT_TRUE(collector.Start());
    test_support::RawConnection slow(collector.port());
    ASSERT_TRUE(slow.connected());
    // Announces 1000 bytes and sends 8, so the server is left waiting for the rest of the body.
    ASSERT_TRUE(slow.Send("POST /events HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-ndjson\r\n"
                          "Content-Length: 1000\r\n\r\n{\"name\":"));
    EXPECT_EQ(RawRequest(collector.port(), "POST", "/events", Batch(2)).status, 204);
    const auto started = std::chrono::steady_clock::now();
    const std::string rest = slow.ReadAll(); // the server gives up on it
    // The read timeout is 1 s, and ReadAll would give up by itself only after 10 s of silence, so
    // less than 8 s means the server ended the connection.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 8s);
    EXPECT_EQ(rest.find(" 204 "), std::string::npos);
    EXPECT_EQ(collector.counts().acceptedLines, 2u);
}

TEST_F(CollectorTest, TheRemoteConfigIsServedWithAnETagAndFollowsItsFile) {
    Collector collector(Options());
    ASSERT_TRUE(collector.Start());
    const auto config = m_folder / "remote_config.json";
    EXPECT_EQ(RawRequest(collector.port(), "GET", "/config", "", "").status, 404); // no file yet

    // The temporary stream is closed at the end of this statement, so the whole file is on disk
    // before the next request.
    std::ofstream(config) << R"({"enable_hard_level": 1})";
    const auto first = RawRequest(collector.port(), "GET", "/config", "", "");
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.body, R"({"enable_hard_level": 1})");
    const auto etagAt = first.head.find("ETag: ");
    ASSERT_NE(etagAt, std::string::npos);
    // Skips the 6 characters of "ETag: " and stops at the line end. The value is sent back exactly
    // as received, quotes included.
    const std::string etag = first.head.substr(etagAt + 6, first.head.find("\r\n", etagAt) - etagAt - 6);
    EXPECT_EQ(RawRequest(collector.port(), "GET", "/config", "", "If-None-Match: " + etag + "\r\n").status,
              304);

    std::this_thread::sleep_for(20ms); // a new modification time
    std::ofstream(config, std::ios::trunc) << R"({"enable_hard_level": 0, "ads_min_level_config": 5})";
    const auto changed =
        RawRequest(collector.port(), "GET", "/config", "", "If-None-Match: " + etag + "\r\n");
    EXPECT_EQ(changed.status, 200);
    EXPECT_EQ(changed.body, R"({"enable_hard_level": 0, "ads_min_level_config": 5})");

    // A string in place of a number, text that is not JSON, and an array: after each, the last
    // good config must still be served. The pause makes sure that the file counts as changed, or
    // an unread file would pass too.
    for (const char* broken : {R"({"enable_hard_level": "1"})", "not json at all", R"([1, 2])"}) {
        std::this_thread::sleep_for(20ms);
        std::ofstream(config, std::ios::trunc) << broken;
        EXPECT_EQ(RawRequest(collector.port(), "GET", "/config", "", "").body, changed.body) << broken;
    }
}

} // namespace
} // namespace studio

/*
 * Hands batches of text to CheckBatch with a fixed clock, without a server or a store. A good
 * batch must give one JSON row for each line; a bad one must give a status, a message that names
 * the trouble, and no rows. Line writes a valid event by default, and a bad case built from it
 * spoils one part, so that the refusal has a single cause.
 */
#include "studio/EventLine.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace studio {
namespace {

using namespace std::chrono_literals;

// Noon UTC, passed in place of the system clock. The default line time is two hours earlier on
// whatever day the tests run, and the received time can be compared exactly.
const auto kNow = std::chrono::sys_days{std::chrono::year{2027} / 1 / 5} + 12h;
// 32 lower-case hexadecimal digits, the form that the upper-case and the short install cases
// break.
constexpr const char* kInstall = "0123456789abcdef0123456789abcdef";

// `params`, `time` and `seq` are pasted in as raw JSON, so a time brings its own quotes and a case
// can pass a value of the wrong type. `name` and `install` get their quotes here, and nothing is
// escaped.
std::string Line(const std::string& name, const std::string& params = "{}",
                 const std::string& time = "\"2027-01-05T10:00:00.250Z\"",
                 const std::string& install = kInstall, const std::string& seq = "7") {
    return "{\"name\":\"" + name + "\",\"params\":" + params + ",\"time\":" + time + ",\"install\":\"" +
           install + "\",\"seq\":" + seq + "}";
}

TEST(EventLineTest, AGoodLineBecomesOneRowOfTheEventsTable) {
    const CheckedBatch batch = CheckBatch(
        Line("level_completed", R"({"play_time":59})") + "\n" +
            Line("reward_video", R"({"reward_type":"ADD_KEY"})", "\"2027-01-05T10:00:01Z\"", kInstall, "8") +
            "\n",
        kNow);
    ASSERT_FALSE(batch.refused) << batch.refusal.message;
    // The newline at the end of the batch does not count as a third, empty line.
    ASSERT_EQ(batch.rows.size(), 2u);
    const auto row = nlohmann::json::parse(batch.rows[0]);
    EXPECT_EQ(row["install"], kInstall);
    EXPECT_EQ(row["seq"], 7);
    EXPECT_EQ(row["name"], "level_completed");
    // The single parameter is spread over columns: its name goes to "param", and its value to
    // "value_int" or "value_str" by type.
    EXPECT_EQ(row["param"], "play_time");
    EXPECT_EQ(row["value_int"], 59);
    // The row uses a space for the T, has no Z, and drops the fraction: 10:00:00.250 becomes
    // 10:00:00.
    EXPECT_EQ(row["time"], "2027-01-05 10:00:00");
    // Comes from kNow and not from the line.
    EXPECT_EQ(row["received"], "2027-01-05 12:00:00");
    const auto video = nlohmann::json::parse(batch.rows[1]);
    EXPECT_EQ(video["value_str"], "ADD_KEY");
    EXPECT_EQ(video["time"], "2027-01-05 10:00:01");
}

// `says` is a piece that the refusal message must contain, not the whole message.
struct BadBatch {
    const char* what;
    std::string body;
    int status;
    const char* says;
};

// Shown by its description in test names and failures.
void PrintTo(const BadBatch& param, std::ostream* out) {
    *out << param.what;
}


class EventLineRefusalTest : public ::testing::TestWithParam<BadBatch> {};

TEST_P(EventLineRefusalTest, ABadLineRefusesTheWholeBatchAndSaysWhy) {
    const BadBatch& param = GetParam();
    // A good line first: nothing of the batch may be kept.
    const CheckedBatch batch = CheckBatch(Line("unlock_tool") + "\n" + param.body, kNow);
    EXPECT_TRUE(batch.refused) << param.what;
    EXPECT_TRUE(batch.rows.empty()) << param.what;
    EXPECT_EQ(batch.refusal.status, param.status) << param.what;
    EXPECT_NE(batch.refusal.message.find(param.says), std::string::npos)
        << param.what << ": " << batch.refusal.message;
}

// "a line over 16 KiB" -> "a_line_over_16_KiB"
std::string TestName(std::string what) {
    for (char& c : what) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return what;
}

// Many(1000) alone is just within the line limit; the good line that the test puts in front makes
// it 1001.
std::string Many(std::size_t lines) {
    std::string body;
    for (std::size_t i = 0; i < lines; ++i) {
        body += Line("unlock_tool") + "\n";
    }
    return body;
}

// Size troubles expect 413 and faulty content expects 400. The time days ahead is 46 hours after
// kNow, February 30 has the right form but no such day, and the long line holds 17,408 characters
// in one string, above the 16,384 bytes of 16 KiB.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventLineRefusalTest,
    ::testing::Values(
        BadBatch{"not JSON", "{\"name\":", 400, "line 2: not a JSON object"},
        BadBatch{"an array", "[1,2]", 400, "not a JSON object"},
        BadBatch{"name with a dash", Line("play-level"), 400, "\"name\""},
        BadBatch{"name starting with a digit", Line("1play"), 400, "\"name\""},
        BadBatch{"name too long", Line(std::string(41, 'a')), 400, "\"name\""},
        BadBatch{"name a number",
                 R"({"name":5,"params":{},"time":"2027-01-05T10:00:00Z","install":")" +
                     std::string(kInstall) + R"(","seq":1})",
                 400, "\"name\""},
        BadBatch{"two parameters", Line("x", R"({"a":1,"b":2})"), 400, "\"params\""},
        BadBatch{"params an array", Line("x", "[]"), 400, "\"params\""},
        BadBatch{"a float parameter", Line("x", R"({"a":1.5})"), 400, "neither an integer nor a string"},
        BadBatch{"an object parameter", Line("x", R"({"a":{}})"), 400, "neither an integer nor a string"},
        BadBatch{"a bad parameter name", Line("x", R"({"a b":1})"), 400, "parameter name"},
        BadBatch{"a long string", Line("x", "{\"a\":\"" + std::string(300, 'z') + "\"}"), 400, "longer"},
        BadBatch{"no time",
                 R"({"name":"x","params":{},"install":")" + std::string(kInstall) + R"(","seq":1})", 400,
                 "\"time\""},
        BadBatch{"a local time", Line("x", "{}", "\"2027-01-05 10:00:00\""), 400, "\"time\""},
        BadBatch{"February 30", Line("x", "{}", "\"2027-02-30T10:00:00Z\""), 400, "\"time\""},
        BadBatch{"a time before the game", Line("x", "{}", "\"2019-12-31T23:59:59Z\""), 400, "sane"},
        BadBatch{"a time days ahead", Line("x", "{}", "\"2027-01-07T10:00:00Z\""), 400, "sane"},
        BadBatch{"an upper-case install",
                 Line("x", "{}", "\"2027-01-05T10:00:00Z\"", "0123456789ABCDEF0123456789ABCDEF"), 400,
                 "\"install\""},
        BadBatch{"a short install", Line("x", "{}", "\"2027-01-05T10:00:00Z\"", "0123"), 400, "\"install\""},
        BadBatch{"a negative seq", Line("x", "{}", "\"2027-01-05T10:00:00Z\"", kInstall, "-1"), 400,
                 "\"seq\""},
        BadBatch{"a string seq", Line("x", "{}", "\"2027-01-05T10:00:00Z\"", kInstall, "\"1\""), 400,
                 "\"seq\""},
        BadBatch{"an unknown member",
                 R"({"name":"x","params":{},"time":"2027-01-05T10:00:00Z","install":")" +
                     std::string(kInstall) + R"(","seq":1,"email":"a@b"})",
                 400, "unknown member"},
        BadBatch{"a line over 16 KiB", Line("x", "{\"a\":\"" + std::string(17 * 1024, 'z') + "\"}"), 413,
                 "bytes, more than"},
        BadBatch{"over 1000 lines", Many(1000), 413, "more than 1000 lines"}),
    [](const auto& test) { return TestName(test.param.what); });

// One byte over 1 MiB. The text is not valid JSON either, so a 400 here would mean that it was
// parsed before its size was checked.
TEST(EventLineTest, ABatchOverTheByteLimitIsRefusedBeforeAnyLineIsRead) {
    const CheckedBatch batch = CheckBatch(std::string((1 << 20) + 1, '{'), kNow);
    EXPECT_TRUE(batch.refused);
    EXPECT_EQ(batch.refusal.status, 413);
    // Blank lines hold no event, and a batch without events is refused, not accepted with zero
    // rows.
    EXPECT_TRUE(CheckBatch("\n\n", kNow).refused); // nothing at all
}

} // namespace
} // namespace studio

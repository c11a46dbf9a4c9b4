/*
 * Follows events from the POST through the spool into a local ClickHouse server and on to the
 * dashboard figures. SetUp starts the server and applies the schema; each test then runs its own
 * collector against that server's address. Rows are inserted some time after the 204, so the tests
 * poll with Within before they rely on the store.
 */
#include "engine/sdk/UtcTime.hpp"
#include "studio/Collector.hpp"
#include "studio/Dashboard.hpp"
#include "studio/LocalClickHouse.hpp"
#include "studio/Schema.hpp"
#include "tests/studio/RawHttp.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/Within.hpp"

#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace studio {
namespace {

using namespace std::chrono_literals;

// Names count from 1 whatever firstSeq is: Batch(5, 0, ...) gives play_level_1 to play_level_5
// with seq 0 to 4.
std::string Batch(int lines, int firstSeq, const char* install) {
    std::string body;
    for (int i = 0; i < lines; ++i) {
        body += fmt::format(R"({{"name":"play_level_{}","params":{{}},"time":"{}","install":"{}","seq":{}}})",
                            i + 1, engine::FormatUtcTime(std::chrono::system_clock::now()), install,
                            firstSeq + i) +
                "\n";
    }
    return body;
}

// A failed query counts as 0, so a poll simply goes on waiting while the store cannot answer.
std::uint64_t Count(const ClickHouse& store, const std::string& query) {
    const auto result = store.Run(query);
    return result.ok ? std::stoull(result.body) : 0;
}

using test_support::Within;

constexpr const char* kInstall = "00000000000000000000000000000001";

class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_clickHouse.Start()) << "tools/setup.sh --tests installs clickhouse-server";
        ASSERT_TRUE(ApplySchema(m_clickHouse.client(), SchemaForm::Single));
    }
    CollectorOptions Options() const {
        CollectorOptions options;
        options.spoolFolder = m_folder / "spool";
        options.clickHouseUrl = m_clickHouse.url();
        // Short, so that rows leave the spool soon after they arrive.
        options.flushAge = 50ms;
        return options;
    }
    test_support::TempFolder m_folder;
    // Declared after m_folder because it is built from that path; it is also destroyed first,
    // while the folder still exists.
    LocalClickHouse m_clickHouse{m_folder / "clickhouse"};
};

TEST_F(StoreTest, ABatchSentTwiceIsStoredTwiceButCountedOnce) {
    Collector collector(Options());
    ASSERT_TRUE(collector.Start());
    const std::string batch = Batch(5, 0, kInstall);
    for (unsigned i = 0; i < 2; ++i) {
        ASSERT_EQ(test_support::RawRequest(collector.port(), "POST", "/events", batch).status, 204);
        // Waits for 5 rows, then 10, so the second copy is sent only after the first is in the
        // store.
        ASSERT_TRUE(Within(10s, [&] { return collector.counts().insertedRows == 5u * (i + 1); }));
    }
    const ClickHouse store = m_clickHouse.client();
    EXPECT_EQ(Count(store, "SELECT count() FROM events"), 10u);
    // FINAL merges rows with the same key while reading, so the repeated batch adds nothing.
    EXPECT_EQ(Count(store, "SELECT count() FROM events FINAL"), 5u);
    const auto data = ReadDashboard(store);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->events, 5u);
    EXPECT_EQ(data->players, 1u);
    // play_level_1 was sent twice but counts as one load of level 1.
    EXPECT_EQ(data->levels.at(1).loads, 1u);
}

TEST_F(StoreTest, WhatTheSpoolHeldWhileTheStoreWasDownReachesItAfterARestartOfBoth) {
    m_clickHouse.Stop();
    {
        Collector collector(Options());
        ASSERT_TRUE(collector.Start());
        for (int i = 0; i < 4; ++i) {
            ASSERT_EQ(
                test_support::RawRequest(collector.port(), "POST", "/events", Batch(10, i * 10, kInstall))
                    .status,
                204);
        }
        EXPECT_GT(collector.counts().spoolBytes, 0u);
    } // stopped with the store still down: the rows stay on disk
    // A crash in the middle of a write leaves a line cut short; it was never
    // acknowledged and must not block the rest.
    std::ofstream(m_folder / "spool" / "events" / "segment-00000000000000000999.jsonl") << "{\"install\":\"0";
    // The schema is not applied again: the table made in SetUp has to survive in the server's
    // folder.
    ASSERT_TRUE(m_clickHouse.Start());
    Collector collector(Options());
    ASSERT_TRUE(collector.Start());
    const ClickHouse store = m_clickHouse.client();
    // Four batches of 10 carry seq 0 to 39, hence 40 rows. With FINAL the number holds even if a
    // batch is inserted twice.
    EXPECT_TRUE(Within(20s, [&] { return Count(store, "SELECT count() FROM events FINAL") == 40u; }));
    // Zero bytes means that the line cut short has left the spool as well.
    EXPECT_TRUE(Within(5s, [&] { return collector.counts().spoolBytes == 0u; }));
}

} // namespace
} // namespace studio

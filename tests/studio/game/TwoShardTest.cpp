/*
 * Runs two ClickHouse servers as shards of one cluster, lets bot players send events through a
 * collector attached to the first, and compares three dashboards: one over the distributed table
 * and one over each shard's local table. Sum joins the two local ones, and the result must equal
 * the distributed one. The players' own records are a second, independent measure. The figures are
 * read only after the store's row count equals the number of events sent.
 */
#include "studio/Schema.hpp"
#include "tests/studio/StudioStack.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

namespace studio {
namespace {

using test_support::BotPlayer;

// The figures of two shards added up: a player's events are all on one shard
// (the tables are sharded by install), so every count adds.
DashboardData Sum(const DashboardData& a, const DashboardData& b) {
    // Starts from a copy of `a` and adds `b` to it. The config groups stay those of `a`, and the
    // test leaves them out of its comparison.
    DashboardData sum = a;
    sum.players += b.players;
    sum.events += b.events;
    for (const auto& [name, count] : b.eventsByName) {
        sum.eventsByName[name] += count;
    }
    const auto add = [](LevelFigures& into, const LevelFigures& from) {
        into.players += from.players;
        into.loads += from.loads;
        into.completions += from.completions;
        into.playSeconds += from.playSeconds;
        into.videos += from.videos;
        into.shopUnlocks += from.shopUnlocks;
        for (const auto& [type, count] : from.videosByType) {
            into.videosByType[type] += count;
        }
    };
    for (const auto& [level, figures] : b.levels) {
        // Indexing creates an empty entry for a level that only `b` has. Loads of 5 in `a` and 3
        // in `b` for level 1 give 8, and a level 2 found only in `b` keeps its own figures.
        add(sum.levels[level], figures);
    }
    add(sum.elsewhere, b.elsewhere);
    for (const Cohort& cohort : b.cohorts) {
        // Cohorts lie in a vector, so the one for the same day has to be searched for; pushing it
        // again would list that day twice.
        auto same = std::find_if(sum.cohorts.begin(), sum.cohorts.end(),
                                 [&](const Cohort& c) { return c.day == cohort.day; });
        if (same == sum.cohorts.end()) {
            sum.cohorts.push_back(cohort);
        } else {
            same->installs += cohort.installs;
            same->day1 += cohort.day1;
            same->day7 += cohort.day7;
        }
    }
    return sum;
}

TEST(TwoShardTest, TheDashboardOverTheDistributedTableIsTheSumOfBothShards) {
    test_support::TempFolder folder;
    // Both ports are chosen before either server exists, because each server is given the full
    // list of shards.
    const std::vector<LocalClickHouse::Shard> cluster{{LocalClickHouse::FreePort()},
                                                      {LocalClickHouse::FreePort()}};
    std::vector<std::unique_ptr<LocalClickHouse>> shards;
    for (std::size_t i = 0; i < cluster.size(); ++i) {
        shards.push_back(std::make_unique<LocalClickHouse>(folder / ("shard-" + std::to_string(i)), cluster));
        // The server must listen on the port the cluster list names for it, so this comes before
        // Start.
        shards.back()->SetTcpPort(cluster[i].tcpPort);
        ASSERT_TRUE(shards.back()->Start()) << "tools/setup.sh --tests installs clickhouse-server";
        ASSERT_TRUE(ApplySchema(shards.back()->client(), SchemaForm::Shards));
    }
    // The collector knows only the first shard; rows reach the second through the distributed
    // table.
    test_support::CollectorProcess collector(folder / "collector", shards[0]->url());
    collector.ServeConfig(3);
    ASSERT_TRUE(collector.Start());

    const std::string firstDay = BotPlayer::DayAfter(test_support::TodayUtc(), -8);
    std::vector<BotPlayer> players;
    for (int seed = 1; seed <= 8; ++seed) {
        players.push_back({folder / ("player-" + std::to_string(seed)), seed, {}, {}, 0});
    }
    std::vector<BotPlayer*> all;
    // Pointers are taken once the vector is full, as growing it could move the players.
    for (BotPlayer& player : players) {
        all.push_back(&player);
    }
    for (const int day : {0, 1}) {
        test_support::ForEachPlayer(
            all, 3, [&](BotPlayer& player) { EXPECT_EQ(player.Play(collector, firstDay, day, 2, 3), 0); });
    }
    std::uint64_t sent = 0;
    for (const BotPlayer& player : players) {
        sent += player.events.size();
        EXPECT_FALSE(player.HasUnsentLines());
    }
    const ClickHouse front = shards[0]->client();
    bool arrived = false;
    for (int i = 0; i < 300 && !arrived; ++i) {
        const auto count = front.Run("SELECT count() FROM events FINAL");
        // The count must be equal, not just large enough, and a failed query is never parsed. The
        // loop allows about 30 seconds.
        arrived = count.ok && std::stoull(count.body) == sent;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(arrived);

    const auto whole = ReadDashboard(front, "events", "config_served");
    const auto first = ReadDashboard(shards[0]->client(), "events_local", "config_served_local");
    const auto second = ReadDashboard(shards[1]->client(), "events_local", "config_served_local");
    ASSERT_TRUE(whole && first && second);
    // If one shard held everything, the sum would match without testing how the rows are spread.
    EXPECT_GT(first->players, 0u); // both shards hold players
    EXPECT_GT(second->players, 0u);
    const DashboardData sum = Sum(*first, *second);
    EXPECT_EQ(whole->players, sum.players);
    EXPECT_EQ(whole->events, sum.events);
    EXPECT_EQ(whole->eventsByName, sum.eventsByName);
    EXPECT_EQ(whole->levels, sum.levels);
    EXPECT_EQ(whole->elsewhere, sum.elsewhere);
    EXPECT_EQ(whole->cohorts, sum.cohorts);
    // And both are what the players sent.
    const DashboardData expected = test_support::Expected(players, firstDay);
    EXPECT_EQ(whole->players, expected.players);
    EXPECT_EQ(whole->events, expected.events);
    EXPECT_EQ(whole->levels, expected.levels);
    EXPECT_EQ(whole->cohorts, expected.cohorts);
}

} // namespace
} // namespace studio

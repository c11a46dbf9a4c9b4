#include "studio/Schema.hpp"
#include "tests/studio/RawHttp.hpp"
#include "tests/studio/StudioStack.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/Within.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace studio {
namespace {

using namespace std::chrono_literals;
using test_support::BotPlayer;
using test_support::CollectorProcess;

// SPRITZ_STUDIO_LONG=1: a larger population, more levels a day.
bool LongForm() {
    const char* value = std::getenv("SPRITZ_STUDIO_LONG");
    return value != nullptr && std::string(value) == "1";
}

void ExpectSameFigures(const DashboardData& actual, const DashboardData& expected) {
    EXPECT_EQ(actual.players, expected.players);
    EXPECT_EQ(actual.events, expected.events);
    EXPECT_EQ(actual.eventsByName, expected.eventsByName);
    EXPECT_EQ(actual.levels.size(), expected.levels.size());
    for (const auto& [level, figures] : expected.levels) {
        const auto found = actual.levels.find(level);
        ASSERT_NE(found, actual.levels.end()) << "level " << level;
        EXPECT_EQ(found->second, figures) << "level " << level;
    }
    EXPECT_EQ(actual.elsewhere, expected.elsewhere);
    EXPECT_EQ(actual.cohorts, expected.cohorts);
    EXPECT_EQ(actual.config, expected.config);
}

std::uint64_t Count(const ClickHouse& store, const char* query) {
    const auto result = store.Run(query);
    return result.ok ? std::stoull(result.body) : 0;
}

// Waits until every line the players sent is in the store once.
bool StoreHolds(const ClickHouse& store, std::uint64_t events) {
    for (int i = 0; i < 600; ++i) {
        if (Count(store, "SELECT count() FROM events FINAL") == events) {
            return true;
        }
        std::this_thread::sleep_for(200ms);
    }
    return false;
}

class StudioEndToEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_clickHouse = std::make_unique<LocalClickHouse>(m_folder / "clickhouse");
        ASSERT_TRUE(m_clickHouse->Start())
            << "ClickHouse (" << LocalClickHouse::Program()
            << ") did not start: tools/setup.sh --tests installs clickhouse-server";
        ASSERT_TRUE(ApplySchema(m_clickHouse->client(), SchemaForm::Single));
        m_collector = std::make_unique<CollectorProcess>(m_folder / "collector", m_clickHouse->url());
        m_collector->ServeConfig(3);
        ASSERT_TRUE(m_collector->Start());
    }

    void AddPlayers(int count) {
        for (int i = 0; i < count; ++i) {
            const int seed = static_cast<int>(m_players.size()) + 1;
            m_players.push_back({m_folder / ("player-" + std::to_string(seed)), seed, {}, {}, 0});
        }
    }

    // The players from `first` on play on `day`, those `who` picks.
    template <typename Who>
    void PlayDay(std::size_t first, int day, int levels, Who who) {
        std::vector<BotPlayer*> playing;
        for (std::size_t i = first; i < m_players.size(); ++i) {
            if (who(i)) {
                playing.push_back(&m_players[i]);
            }
        }
        const int served = m_served;
        test_support::ForEachPlayer(playing, 3, [&](BotPlayer& player) {
            EXPECT_EQ(player.Play(*m_collector, m_firstDay, day, levels, served), 0) << player.folder;
            ++m_finishedRuns;
        });
    }

    // Players whose last lines did not get through (the collector was down
    // as they quit) start once more, which sends them first.
    void DeliverTheRest() {
        for (int round = 0; round < 4; ++round) {
            std::vector<BotPlayer*> left;
            for (BotPlayer& player : m_players) {
                if (player.HasUnsentLines()) {
                    left.push_back(&player);
                }
            }
            if (left.empty()) {
                return;
            }
            const int served = m_served;
            test_support::ForEachPlayer(left, 3, [&](BotPlayer& player) {
                const int lastDay = *player.days.rbegin();
                EXPECT_EQ(player.Play(*m_collector, m_firstDay, lastDay, 0, served), 0);
            });
        }
    }

    std::uint64_t SentEvents() const {
        std::uint64_t events = 0;
        for (const BotPlayer& player : m_players) {
            events += player.events.size();
        }
        return events;
    }

    void ExpectTheDashboardMatchesThePlayers() {
        for (const BotPlayer& player : m_players) {
            EXPECT_FALSE(player.HasUnsentLines()) << player.folder;
        }
        const ClickHouse store = m_clickHouse->client();
        ASSERT_TRUE(StoreHolds(store, SentEvents()));
        const auto data = ReadDashboard(store);
        ASSERT_TRUE(data);
        ExpectSameFigures(*data, test_support::Expected(m_players, m_firstDay));
        // The page is written from the same figures.
        const std::string html = DashboardHtml(*data, "test");
        EXPECT_NE(html.find("\"players\":" + std::to_string(data->players)), std::string::npos);
        EXPECT_EQ(html.find("src=\"http"), std::string::npos);
    }

    test_support::TempFolder m_folder;
    std::unique_ptr<LocalClickHouse> m_clickHouse;
    std::unique_ptr<CollectorProcess> m_collector;
    std::vector<BotPlayer> m_players;
    // Eight days ago, so that the week-later return is not in the future.
    std::string m_firstDay = BotPlayer::DayAfter(test_support::TodayUtc(), -8);
    int m_served = 3;
    std::atomic<int> m_finishedRuns{0};
};

using test_support::Within;

std::uint64_t SpoolBytes(const CollectorProcess& collector) {
    const auto answer = test_support::RawRequest(collector.port(), "GET", "/health", "", "");
    const auto json = nlohmann::json::parse(answer.body, nullptr, false);
    return json.is_object() ? json.value("spool_bytes", std::uint64_t{0}) : 0;
}

TEST_F(StudioEndToEndTest, EveryFigureOfTheDashboardIsWhatThePlayersSentEvenWhenServersDieMidRun) {
    const int players = LongForm() ? 60 : 18;
    const int levels = LongForm() ? 6 : 2;

    // Half the players start while the remote config says 3, the rest after
    // the studio changed it to 5; some come back the next day and a week later.
    AddPlayers(players);
    PlayDay(0, 0, levels, [&](std::size_t i) { return i < m_players.size() / 2; });
    m_collector->ServeConfig(5);
    m_served = 5;
    PlayDay(0, 0, levels, [&](std::size_t i) { return i >= m_players.size() / 2; });
    PlayDay(0, 1, levels, [](std::size_t i) { return i % 2 == 0; });
    PlayDay(0, 7, levels, [](std::size_t i) { return i % 3 == 0; });
    DeliverTheRest();
    ExpectTheDashboardMatchesThePlayers();

    // A second population plays while the collector and then ClickHouse are
    // killed and started again.
    const std::size_t second = m_players.size();
    AddPlayers(players / 2);
    // The collector stays down until players have quit while it was (their
    // last batches fail and wait in their files); ClickHouse stays down until
    // the collector has taken batches it could not pass on (they wait in its
    // spool).
    bool collectorMissed = false;
    bool storeMissed = false;
    m_finishedRuns = 0;
    std::thread killer([&] {
        Within(10s, [&] { return m_finishedRuns >= 2; });
        m_collector->Stop(SIGKILL);
        const int finished = m_finishedRuns;
        collectorMissed = Within(15s, [&] { return m_finishedRuns >= finished + 2; });
        EXPECT_TRUE(m_collector->Start());
        m_clickHouse->Kill();
        storeMissed = Within(15s, [&] { return SpoolBytes(*m_collector) > 0; });
        EXPECT_TRUE(m_clickHouse->Start());
    });
    PlayDay(second, 0, levels, [](std::size_t) { return true; });
    PlayDay(second, 1, levels, [](std::size_t) { return true; });
    killer.join();
    EXPECT_TRUE(collectorMissed);
    EXPECT_TRUE(storeMissed);
    int failedUploads = 0;
    for (std::size_t i = second; i < m_players.size(); ++i) {
        failedUploads += m_players[i].failedUploads;
    }
    EXPECT_GT(failedUploads, 0);
    DeliverTheRest();
    ExpectTheDashboardMatchesThePlayers();
    const ClickHouse store = m_clickHouse->client();
    std::cout << "rows stored " << Count(store, "SELECT count() FROM events") << ", each line once "
              << Count(store, "SELECT count() FROM events FINAL")
              << ", batches the players had to send again " << failedUploads << "\n";
}

} // namespace
} // namespace studio

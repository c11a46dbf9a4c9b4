/*
 * Checks how a player record is filled from the key-value store. LoadWith writes the chosen values
 * through Prefs and then calls Load, so the assertions compare the record's fields with what was
 * put in the store, while stored() reads the same file through a second connection to show what
 * was committed. The cases cover an empty store, a full one, a repeated load, keys that share a
 * prefix, and values at or beyond the accepted ranges.
 */
#include "game/core/GlobalConfig.hpp"
#include "game/core/KeyString.hpp"
#include "tests/game/core/PlayerInfoTestSupport.hpp"

#include <climits>

namespace spritz {
namespace {

// The lists have no elements until Load sizes them, so IsToolUnlocked(0) has to answer 0 here
// without indexing into an empty list.
TEST_F(PlayerInfoTest, HoldsZerosAndEmptyListsBeforeLoad) {
    EXPECT_FALSE(player.loaded());
    EXPECT_EQ(player.m_PlayerLevel, 0);
    EXPECT_EQ(player.m_UnlockPrice, 0);
    EXPECT_TRUE(player.m_ToolUnlocked.empty());
    EXPECT_TRUE(player.m_GroupUnlocked.empty());
    EXPECT_EQ(player.IsToolUnlocked(0), 0);
}

TEST_F(PlayerInfoTest, AFreshInstallLoadsTheStartingRecord) {
    LoadWith();
    EXPECT_TRUE(player.loaded());
    EXPECT_EQ(player.m_PlayerLevel, 1);
    EXPECT_EQ(player.m_Money, 0);
    EXPECT_EQ(player.m_Key, 0);
    EXPECT_EQ(player.m_CurrentTool, 0);
    EXPECT_EQ(player.m_CurrentCollection, 0);
    EXPECT_EQ(player.m_UnlockPrice, 250);
    EXPECT_EQ(player.m_SprayLevel, 0);
    EXPECT_EQ(player.m_ShowRateCount, 0);

    std::vector<int> tools(GlobalConfig::MAX_TOOL, 0);
    tools[0] = 1;
    EXPECT_EQ(player.m_ToolUnlocked, tools);
    EXPECT_EQ(player.m_GroupUnlocked, std::vector<int>(GlobalConfig::MAX_GROUP, 0));
    EXPECT_EQ(player.IsToolUnlocked(0), 1);
    // Loading an empty store does write tool 0's flag, and the second connection sees it.
    EXPECT_EQ(stored().GetInt("key_tool_unlocked0", 0), 1);
    // Reading the defaults stores nothing else.
    EXPECT_FALSE(stored().HasKey("key_money"));
    EXPECT_FALSE(stored().HasKey("key_player_level"));
}

// The stored values differ from the fresh-install ones, so a field that Load skipped would show
// its default here and fail.
TEST_F(PlayerInfoTest, LoadReadsEveryStoredField) {
    LoadWith({{"key_player_level", 42},
              {"key_current_collection", 5},
              {"key_money", 1234},
              {"key_key", 2},
              {"key_current_tool", 13},
              {"key_unlock_price", 450},
              {"key_tool_unlocked3", 1},
              {"key_tool_unlocked26", 1},
              {"key_group_unlocked0", 1},
              {"key_group_unlocked11", 1},
              {"key_spray_level", 4},
              {"key_show_rate_count", 2}});
    EXPECT_EQ(player.m_PlayerLevel, 42);
    EXPECT_EQ(player.m_CurrentCollection, 5);
    EXPECT_EQ(player.m_Money, 1234);
    EXPECT_EQ(player.m_Key, 2);
    EXPECT_EQ(player.m_CurrentTool, 13);
    EXPECT_EQ(player.m_UnlockPrice, 450);
    EXPECT_EQ(player.m_SprayLevel, 4);
    EXPECT_EQ(player.m_ShowRateCount, 2);
    for (int id = 0; id < GlobalConfig::MAX_TOOL; ++id) {
        // Tool 0 was not among the values written above, yet it counts as unlocked because Load
        // grants it. Group 0 below is unlocked just because its flag was stored.
        EXPECT_EQ(player.IsToolUnlocked(id), id == 0 || id == 3 || id == 26 ? 1 : 0) << "tool " << id;
    }
    for (int id = 0; id < GlobalConfig::MAX_GROUP; ++id) {
        EXPECT_EQ(player.IsGroupUnlocked(id), id == 0 || id == 11 ? 1 : 0) << "group " << id;
    }
}

// The balance goes 10, then 15 through ConsumeMoney, and the 99 put in the store afterwards must
// not replace it. The size checks would catch a repeated load that appended a second set of flags.
TEST_F(PlayerInfoTest, ASecondLoadChangesNothing) {
    LoadWith({{"key_money", 10}});
    player.ConsumeMoney(-5);
    engine::Prefs::SetInt("key_money", 99);
    player.Load();
    EXPECT_EQ(player.m_ToolUnlocked.size(), static_cast<std::size_t>(GlobalConfig::MAX_TOOL));
    EXPECT_EQ(player.m_GroupUnlocked.size(), static_cast<std::size_t>(GlobalConfig::MAX_GROUP));
    EXPECT_EQ(player.m_Money, 15);
}

// Flag keys end in the tool id, so the key of tool 1 is a prefix of the key of tool 12. Lookups
// must match the whole key, both when reading and when unlocking.
TEST_F(PlayerInfoTest, ToolOneNeverReadsTheFlagOfToolTwelve) {
    LoadWith({{"key_tool_unlocked12", 1}});
    EXPECT_EQ(player.IsToolUnlocked(1), 0);
    EXPECT_EQ(player.IsToolUnlocked(12), 1);
    player.UnlockTool(1);
    EXPECT_EQ(stored().GetInt("key_tool_unlocked1", 0), 1);
    EXPECT_EQ(stored().GetInt("key_tool_unlocked12", 0), 1);
    EXPECT_EQ(stored().GetInt("key_tool_unlocked2", 0), 0);
}

// Values the game never writes (an edited or damaged record) load as sane ones
// and the stored value is kept.
struct MalformedCase {
    const char* key;
    int stored;
    // A pointer to member lets one loop check different fields of the record.
    int PlayerInfo::*field;
    int loaded;
};

// The replacement depends on the field: 9 keys are cut to the limit of 3, while tool 27, one past
// the last id of 26, falls back to tool 0. Collection 13 is likewise one past the highest accepted
// value, 12.
TEST_F(PlayerInfoTest, OutOfRangeStoredValuesLoadAsSaneOnes) {
    const MalformedCase cases[] = {
        {"key_player_level", 0, &PlayerInfo::m_PlayerLevel, 1},
        {"key_key", 9, &PlayerInfo::m_Key, 3},
        {"key_current_tool", 27, &PlayerInfo::m_CurrentTool, 0},
        {"key_current_collection", 13, &PlayerInfo::m_CurrentCollection, 0},
        {"key_spray_level", -2, &PlayerInfo::m_SprayLevel, 0},
        {"key_show_rate_count", INT_MIN, &PlayerInfo::m_ShowRateCount, 0},
    };
    engine::testing::LogCapture log;
    for (const auto& c : cases) {
        engine::Prefs::SetInt(c.key, c.stored);
    }
    // One Load meets all the bad values together, so a bad field must not keep the others from
    // being corrected and logged.
    player.Load();
    for (const auto& c : cases) {
        EXPECT_EQ(player.*c.field, c.loaded) << c.key;
        EXPECT_EQ(stored().GetInt(c.key, 0), c.stored) << c.key;
        EXPECT_TRUE(log.Contains(c.key)) << c.key;
    }
}

// Collection 12 is one past the last group id, 11, and stands for progress after that group is
// unlocked. Keys and money may be negative: Load cuts a key count from above but does not raise -1
// to 0.
TEST_F(PlayerInfoTest, EdgeValuesTheGameCanReachLoadAsStored) {
    LoadWith(
        {{"key_current_collection", 12}, {"key_key", -1}, {"key_money", INT_MIN}, {"key_current_tool", 26}});
    EXPECT_EQ(player.m_CurrentCollection, 12);
    EXPECT_EQ(player.m_Key, -1);
    EXPECT_EQ(player.m_Money, INT_MIN);
    EXPECT_EQ(player.m_CurrentTool, 26);
}

} // namespace
} // namespace spritz

/*
 * Runs the operations of PlayerInfo and checks that the record in memory, the committed store file
 * and the ledger agree. PlayerInfo reaches its store through the process-wide engine::Prefs, so a
 * test picks the store with Prefs::Use or takes the fixture's, seeds values, calls Load and only
 * then runs operations. Results are read back through a second connection, which shows only
 * committed data. Several tests set fields directly to tell what is read from memory from what is
 * read from the store.
 */
#include "game/core/GlobalConfig.hpp"
#include "tests/game/core/PlayerInfoTestSupport.hpp"

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace spritz {
namespace {

// Each operation changes the record in memory and, at once, in the store.
struct WriteThroughCase {
    // Labels the failure trace and also names the scene object that holds the record.
    const char* name;
    // Receives a record that is already loaded from the seeded store.
    std::function<void(PlayerInfo&)> operation;
    // Lists just the keys to look up afterwards; a write to another key is not reported by this
    // list.
    std::vector<std::pair<std::string, int>> expectedStored;
};

TEST_F(PlayerInfoTest, EveryOperationWritesThrough) {
    // The expected numbers follow from the values seeded in the loop: 100 money less 30 is 70, 2
    // keys less 1 is 1, and spray level 2 goes up to 3. Unlocking group 3 also moves the current
    // collection on to 4.
    const std::vector<WriteThroughCase> cases = {
        {"UnlockTool", [](PlayerInfo& p) { p.UnlockTool(12); }, {{"key_tool_unlocked12", 1}}},
        {"UnlockGroup",
         [](PlayerInfo& p) { p.UnlockGroup(3); },
         {{"key_group_unlocked3", 1}, {"key_current_collection", 4}}},
        {"ConsumeMoney", [](PlayerInfo& p) { p.ConsumeMoney(30); }, {{"key_money", 70}}},
        {"ConsumeKey", [](PlayerInfo& p) { p.ConsumeKey(1); }, {{"key_key", 1}}},
        {"EquipTool", [](PlayerInfo& p) { p.EquipTool(7); }, {{"key_current_tool", 7}}},
        {"UpgradeSpray", [](PlayerInfo& p) { p.UpgradeSpray(); }, {{"key_spray_level", 3}}},
        {"Save",
         [](PlayerInfo& p) {
             // Plain field writes stay in memory, so these four values can reach the store only
             // through Save().
             p.m_PlayerLevel = 8;
             p.m_Money = 55;
             p.m_Key = 3;
             p.m_CurrentTool = 4;
             p.Save();
         },
         {{"key_player_level", 8}, {"key_money", 55}, {"key_key", 3}, {"key_current_tool", 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder per case keeps one case's unlocks out of the next. It is declared before the
        // reader, so the reader's connection closes first when the iteration ends.
        engine::testing::TempFolder caseFolder;
        const auto caseFile = caseFolder / "prefs.sqlite";
        engine::Prefs::Use(std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::Open(caseFile)));
        engine::Prefs::SetInt("key_money", 100);
        engine::Prefs::SetInt("key_key", 2);
        engine::Prefs::SetInt("key_spray_level", 2);
        PlayerInfo& p = scene.CreateObject(c.name).AddComponent<PlayerInfo>();
        p.Load();
        c.operation(p);

        // A second connection sees the committed values; so does a run
        // started afresh from the file.
        const auto reader = engine::KeyValueStore::Open(caseFile);
        for (const auto& [key, value] : c.expectedStored) {
            // The default -999 matches no expected value, so a key that was never written fails
            // the check.
            EXPECT_EQ(reader.GetInt(key, -999), value) << key;
        }
        // Replacing the store object makes the next Load() read the file through a new connection,
        // not through anything the old object may still hold.
        engine::Prefs::Use(std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::Open(caseFile)));
        PlayerInfo& resumed = scene.CreateObject("resumed").AddComponent<PlayerInfo>();
        resumed.Load();
        EXPECT_EQ(resumed.m_Money, p.m_Money);
        EXPECT_EQ(resumed.m_Key, p.m_Key);
        EXPECT_EQ(resumed.m_CurrentTool, p.m_CurrentTool);
        EXPECT_EQ(resumed.m_CurrentCollection, p.m_CurrentCollection);
        EXPECT_EQ(resumed.m_ToolUnlocked, p.m_ToolUnlocked);
        EXPECT_EQ(resumed.m_GroupUnlocked, p.m_GroupUnlocked);
        EXPECT_EQ(resumed.m_SprayLevel, p.m_SprayLevel);
        // Lets go of the case's store before caseFolder goes out of scope.
        engine::Prefs::Use(nullptr);
    }
}

// Every change of a balance leaves one ledger entry: what paid or spent, the
// change the balance made and the balance after it.
TEST_F(PlayerInfoTest, EveryBalanceChangeIsInTheLedger) {
    LoadWith({{"key_money", 100}, {"key_key", 2}, {"key_spray_level", 1}});
    // Taken after the seeding, so that only entries added by the calls below are compared.
    const std::size_t before = engine::Prefs::Store().LedgerAfter(0).size();
    // A negative amount pays in and a positive one spends: money goes 100, 105, 75 and keys go 2,
    // 3, 3, 0.
    player.ConsumeMoney(-5, "coin");
    player.ConsumeMoney(30, "shop");
    player.ConsumeKey(-1, "key");
    player.ConsumeKey(-1, "key"); // already 3: the entry says it changed nothing
    player.ConsumeKey(3, "chest");
    player.UnlockTool(12, "gift");
    // This call and the next pass no reason, so the ledger shows their own: "collection" and
    // "upgrade". UnlockGroup also stores the current collection, yet leaves one entry.
    player.UnlockGroup(4);
    player.UpgradeSpray();
    const struct {
        const char* key;
        const char* reason;
        std::int64_t amount;
        std::int64_t balance;
    } expected[] = {
        {"key_money", "coin", 5, 105},
        {"key_money", "shop", -30, 75},
        {"key_key", "key", 1, 3},
        {"key_key", "key", 0, 3},
        {"key_key", "chest", -3, 0},
        {"key_tool_unlocked12", "gift", 1, 1},
        {"key_group_unlocked4", "collection", 1, 1},
        {"key_spray_level", "upgrade", 1, 2},
    };
    const auto entries = stored().LedgerAfter(0);
    // Must stop the test on a mismatch, since the loop below indexes entries by the expected
    // count.
    ASSERT_EQ(entries.size(), before + std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& entry = entries[before + i];
        EXPECT_EQ(entry.key, expected[i].key) << i;
        EXPECT_EQ(entry.reason, expected[i].reason) << i;
        EXPECT_EQ(entry.amount, expected[i].amount) << i;
        EXPECT_EQ(entry.balance, expected[i].balance) << i;
    }
}

TEST_F(PlayerInfoTest, ConsumeKeyKeepsAtMostThreeKeys) {
    // Gains are cut off at three: 1 key and ConsumeKey(-5) would make 6, and the result is 3.
    const struct {
        int held;
        int num;
        int after;
    } cases[] = {
        {3, -1, 3}, {2, -1, 3}, {0, -3, 3}, {1, -5, 3}, {3, 1, 2}, {1, 1, 0}, {3, 3, 0}, {0, 0, 0},
    };
    LoadWith();
    for (const auto& c : cases) {
        // Set in memory only, so the call has to start from the field and not from the stored
        // value. Even when the balance stays at 3, the store must receive it.
        player.m_Key = c.held;
        player.ConsumeKey(c.num);
        EXPECT_EQ(player.m_Key, c.after) << c.held << " keys, ConsumeKey(" << c.num << ")";
        EXPECT_EQ(stored().GetInt("key_key", -999), c.after)
            << c.held << " keys, ConsumeKey(" << c.num << ")";
    }
}

TEST_F(PlayerInfoTest, ConsumeMoneySubtractsAndANegativeAmountAdds) {
    // The last three cases leave the range of int. INT_MAX - 2 plus 5 has to stop at INT_MAX, and
    // INT_MIN cannot even be negated as an int, so the amount must not be negated or subtracted in
    // plain int arithmetic.
    const struct {
        int money;
        int num;
        int after;
    } cases[] = {
        {0, -5, 5},
        {100, 250, -150}, // no lower clamp
        {1'000'000, -5, 1'000'005},
        {INT_MAX - 2, -5, INT_MAX}, // stops at the limit instead of wrapping negative
        {INT_MIN + 1, 5, INT_MIN},
        {0, INT_MIN, INT_MAX},
    };
    LoadWith();
    for (const auto& c : cases) {
        player.m_Money = c.money;
        player.ConsumeMoney(c.num);
        EXPECT_EQ(player.m_Money, c.after) << c.money << " money, ConsumeMoney(" << c.num << ")";
        EXPECT_EQ(stored().GetInt("key_money", -999), c.after)
            << c.money << " money, ConsumeMoney(" << c.num << ")";
    }
}

TEST_F(PlayerInfoTest, CoinsLandingOneByOneAddUp) {
    LoadWith({{"key_money", 20}});
    for (int coin = 0; coin < 40; ++coin) {
        player.ConsumeMoney(-5);
    }
    // 20 to begin with plus 40 coins of 5 gives 220; a single lost update would show.
    EXPECT_EQ(player.m_Money, 220);
    EXPECT_EQ(stored().GetInt("key_money", 0), 220);
}

TEST_F(PlayerInfoTest, UnlockingTheLastGroupMovesProgressOnePastIt) {
    LoadWith();
    player.UnlockGroup(11);
    // 12 is no valid group id, so code that uses m_CurrentCollection as an index has to allow for
    // it.
    EXPECT_EQ(player.m_CurrentCollection, 12);
    EXPECT_EQ(player.IsGroupUnlocked(11), 1);
    EXPECT_EQ(stored().GetInt("key_current_collection", 0), 12);
    EXPECT_EQ(stored().GetInt("key_group_unlocked11", 0), 1);
}

TEST_F(PlayerInfoTest, UpgradeSprayCountsUpWithoutBound) {
    LoadWith({{"key_spray_level", 6}});
    player.UpgradeSpray();
    player.UpgradeSpray();
    EXPECT_EQ(player.m_SprayLevel, 8);
    EXPECT_EQ(stored().GetInt("key_spray_level", 0), 8);
}

TEST_F(PlayerInfoTest, LockedShopToolsInAscendingOrder) {
    LoadWith({{"key_tool_unlocked3", 1}, {"key_tool_unlocked5", 1}});
    // The list covers ids 1 to 8. Tool 0 is left out although no unlock was stored for it.
    EXPECT_EQ(player.GetLockedTools(), (std::vector<int>{1, 2, 4, 6, 7, 8}));
    player.UnlockTool(8);
    EXPECT_EQ(player.GetLockedTools(), (std::vector<int>{1, 2, 4, 6, 7}));
}

TEST_F(PlayerInfoTest, LockedBoxToolsInAscendingOrder) {
    // Tool 2 lies below the box range, so its unlock must not affect the result.
    LoadWith({{"key_tool_unlocked9", 1}, {"key_tool_unlocked20", 1}, {"key_tool_unlocked2", 1}});
    std::vector<int> expected;
    // Box tools run from MAX_NORMAL_TOOL up to, but not including, MAX_TOOL.
    for (int id = GlobalConfig::MAX_NORMAL_TOOL; id < GlobalConfig::MAX_TOOL; ++id) {
        if (id != 9 && id != 20) {
            expected.push_back(id);
        }
    }
    EXPECT_EQ(player.GetLockedBoxTools(), expected);
}

TEST_F(PlayerInfoTest, LockedToolListsReadTheStoreNotTheMemoryFlags) {
    LoadWith();
    engine::Prefs::SetInt("key_tool_unlocked1", 1);
    engine::Prefs::SetInt("key_tool_unlocked10", 1);
    player.m_ToolUnlocked[2] = 1; // memory only
    // Tool 1 was stored after Load(), so the flag in memory is still 0 while the list below
    // already omits it. Tool 2 is the reverse: set in memory, but still listed as locked.
    EXPECT_EQ(player.IsToolUnlocked(1), 0);
    EXPECT_EQ(player.GetLockedTools(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
    const auto box = player.GetLockedBoxTools();
    EXPECT_EQ(box.front(), 9);
    EXPECT_EQ(std::count(box.begin(), box.end(), 10), 0);
    // The box range has 18 ids, 9 to 26, and only 10 is taken out.
    EXPECT_EQ(box.size(), 17u);
}

// Callers pass ids in range; a wrong one is ignored with a log line and never
// touches memory outside the lists or the store.
TEST_F(PlayerInfoTest, OutOfRangeIdsAreIgnored) {
    LoadWith();
    const auto toolsBefore = player.m_ToolUnlocked;
    const auto groupsBefore = player.m_GroupUnlocked;
    // MAX_TOOL is the first id past the end, the likeliest off-by-one mistake.
    for (const int id : {-1, GlobalConfig::MAX_TOOL, 1000, INT_MIN, INT_MAX}) {
        // Created anew for each id, so the count below covers just these three calls, one line per
        // call.
        engine::testing::LogCapture log;
        EXPECT_EQ(player.IsToolUnlocked(id), 0) << id;
        player.UnlockTool(id);
        player.EquipTool(id);
        EXPECT_EQ(log.lines().size(), 3u) << id;
    }
    for (const int id : {-1, GlobalConfig::MAX_GROUP, INT_MAX}) {
        engine::testing::LogCapture log;
        EXPECT_EQ(player.IsGroupUnlocked(id), 0) << id;
        player.UnlockGroup(id);
        EXPECT_EQ(log.lines().size(), 2u) << id;
    }
    EXPECT_EQ(player.m_ToolUnlocked, toolsBefore);
    EXPECT_EQ(player.m_GroupUnlocked, groupsBefore);
    EXPECT_EQ(player.m_CurrentTool, 0);
    EXPECT_EQ(player.m_CurrentCollection, 0);
    // These are the names the rejected ids 27, -1 and 12 would have produced. HasKey also catches
    // a write of 0, which a value check could miss.
    EXPECT_FALSE(stored().HasKey("key_tool_unlocked27"));
    EXPECT_FALSE(stored().HasKey("key_tool_unlocked-1"));
    EXPECT_FALSE(stored().HasKey("key_group_unlocked12"));
    EXPECT_FALSE(stored().HasKey("key_current_tool"));
    EXPECT_FALSE(stored().HasKey("key_current_collection"));
}

TEST_F(PlayerInfoTest, WorksOverTheMemoryStoreWhenNoneIsOpen) {
    // Drops the fixture's file store before loading. The checks go through Prefs because stored()
    // would open the file, which this test no longer writes.
    engine::Prefs::Use(nullptr);
    LoadWith();
    player.ConsumeMoney(-10);
    EXPECT_EQ(engine::Prefs::GetInt("key_money"), 10);
    EXPECT_EQ(engine::Prefs::Store().backing(), engine::KeyValueStore::Backing::Memory);
}

} // namespace
} // namespace spritz

/*
 * Checks that the key-value store gives back exactly what was set, from the same object and after
 * the file is closed and opened again. Tests write through the fixture's store, then call Reopen
 * and read from the store it returns. Some tests open a second, plain SQLite connection to the
 * same file, either to plant values the store never writes or to hold the write lock so that a set
 * has to fail. Recorded sets are checked for keeping a balance, its ledger entry and the keys it
 * settles in one change. The last tests cover a store that lives in memory.
 */
#include "engine/store/KeyValueStore.hpp"

#include "tests/engine/store/StoreTestSupport.hpp"

#include <climits>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace engine {
namespace {

class KeyValueStoreTest : public ::testing::Test {
  protected:
    // The order of these three members matters: each initialiser uses the one before it, and
    // destruction runs backwards, so the store is gone before the folder is.
    testing::TempFolder folder;
    std::filesystem::path file = folder / "prefs.sqlite";
    KeyValueStore store = KeyValueStore::Open(file);

    // Replaces the fixture's store with an empty in-memory one first, which lets go of the file,
    // so the values read afterwards come from disk and not from the old object. From then on a
    // test must use the returned store, as the fixture's own no longer sees the file.
    KeyValueStore Reopen() {
        store = KeyValueStore();
        return KeyValueStore::Open(file);
    }
};

TEST_F(KeyValueStoreTest, OpensAFileBackedStore) {
    EXPECT_EQ(store.backing(), KeyValueStore::Backing::File);
    EXPECT_EQ(store.path(), file);
    EXPECT_TRUE(store.movedAsidePath().empty());
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(KeyValueStoreTest, MissingKeysReadTheirDefault) {
    EXPECT_EQ(store.GetInt("key_money", 0), 0);
    EXPECT_EQ(store.GetInt("key_player_level", 1), 1);
    EXPECT_EQ(store.GetString("key_next_time_daily", "none"), "none");
    // Reading with a default does not create the key.
    EXPECT_FALSE(store.HasKey("key_money"));
}

TEST_F(KeyValueStoreTest, IntsSurviveReopening) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"zero", 0}, {"one", 1}, {"negative", -5}, {"max", INT_MAX}, {"min", INT_MIN}, {"money", 123456},
    };
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(store.SetInt(key, value)) << key;
    }
    const KeyValueStore reopened = Reopen();
    for (const auto& [key, value] : cases) {
        // 77 is not among the stored values, so a lost key cannot pass for a kept one.
        EXPECT_EQ(reopened.GetInt(key, 77), value) << key;
        EXPECT_TRUE(reopened.HasKey(key)) << key;
    }
}

// A reward moved from one key to another is written as one change.
TEST_F(KeyValueStoreTest, SeveralIntsAreSetTogetherAndSurviveReopening) {
    store.SetInt("key_daily_reward_pending", 100);
    const std::pair<std::string_view, int> moved[] = {{"key_daily_reward_pending", 0},
                                                      {"key_money_owed", 300}};
    EXPECT_TRUE(store.SetInts(moved));
    KeyValueStore reopened = Reopen();
    EXPECT_EQ(reopened.GetInt("key_daily_reward_pending", -1), 0);
    EXPECT_EQ(reopened.GetInt("key_money_owed", -1), 300);
}

TEST_F(KeyValueStoreTest, StringsSurviveReopening) {
    // The value with a nul is built with its length, 3, because a plain literal would end at the
    // nul. The empty string must come back as empty and not as "default", so a stored empty value
    // differs from a missing key. "12" has to stay text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},    {"date", "12/23/2026 23:59:59"},          {"unicode", "日本語 한국어 ✓"},
        {"digits", "12"}, {"embedded nul", std::string("a\0b", 3)}, {"long", std::string(100000, 'x')},
    };
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(store.SetString(key, value)) << key;
    }
    const KeyValueStore reopened = Reopen();
    for (const auto& [key, value] : cases) {
        EXPECT_EQ(reopened.GetString(key, "default"), value) << key;
    }
}

TEST_F(KeyValueStoreTest, ASetReplacesTheValueAndItsType) {
    store.SetInt("k", 1);
    store.SetInt("k", 2);
    EXPECT_EQ(store.GetInt("k", 0), 2);
    store.SetString("k", "text");
    EXPECT_EQ(store.GetString("k", ""), "text");
    // The text replaced the number, so the earlier 2 is gone and the caller's default is read.
    EXPECT_EQ(store.GetInt("k", -1), -1);
}

TEST_F(KeyValueStoreTest, AValueOfTheOtherTypeReadsAsTheDefault) {
    store.SetInt("int", 12);
    store.SetString("text", "12");
    EXPECT_EQ(store.GetString("int", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("text", -3), -3);
    // The value itself is untouched by the mismatched read.
    EXPECT_EQ(store.GetInt("int", 0), 12);
    EXPECT_EQ(store.GetString("text", ""), "12");
}

// Values this store never writes (another tool edited the file) read as the
// default instead of being misread.
TEST_F(KeyValueStoreTest, ForeignValuesReadAsTheDefault) {
    store = KeyValueStore();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // 1099511627776 is 2 to the power of 40; cut down to 32 bits it would read as 0, a believable
    // but wrong number, so the test expects the default -7 instead. 2147483647 is the largest int
    // and must still be read as a number.
    EXPECT_EQ(sqlite3_exec(db,
                           "INSERT INTO kv VALUES ('too big', 1099511627776), ('too small', -1099511627776), "
                           "('real', 1.5), ('blob', x'0102'), ('fits', 2147483647)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);

    testing::LogCapture log;
    store = KeyValueStore::Open(file);
    for (const char* key : {"too big", "too small", "real", "blob"}) {
        // The key exists although neither getter can use its value, so HasKey alone does not
        // promise a readable value.
        EXPECT_TRUE(store.HasKey(key)) << key;
        EXPECT_EQ(store.GetInt(key, -7), -7) << key;
        EXPECT_EQ(store.GetString(key, "d"), "d") << key;
    }
    EXPECT_EQ(store.GetInt("fits", 0), INT_MAX);
    EXPECT_TRUE(log.Contains("out of the int range"));
}

// An integer key that holds a value of another kind is read as its default,
// and the log says which key and what it held, so a damaged record is seen.
TEST_F(KeyValueStoreTest, AnIntegerReadOfAnotherKindOfValueIsLogged) {
    store = KeyValueStore();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO kv VALUES ('t', '12'), ('r', 1.5), ('b', x'0102')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
    store = KeyValueStore::Open(file);
    const struct {
        const char* key;
        const char* logged;
    } cases[] = {
        {"t", "key 't' holds text, not an integer"},
        {"r", "key 'r' holds a real number, not an integer"},
        {"b", "key 'b' holds a blob, not an integer"},
    };
    for (const auto& [key, logged] : cases) {
        // A new capture for each key, so a message logged for an earlier key cannot satisfy this
        // check.
        testing::LogCapture log;
        EXPECT_EQ(store.GetInt(key, 9), 9) << key;
        EXPECT_TRUE(log.Contains(logged)) << key;
        EXPECT_TRUE(store.HasKey(key)) << key; // the value stays for inspection
    }
}

TEST_F(KeyValueStoreTest, DeleteKeyForgetsOneKey) {
    store.SetInt("a", 1);
    store.SetString("b", "two");
    EXPECT_TRUE(store.DeleteKey("a"));
    // Deleting a missing key counts as success: true means the key is not there afterwards, not
    // that something was removed.
    EXPECT_TRUE(store.DeleteKey("never there"));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 9), 9);
    const KeyValueStore reopened = Reopen();
    EXPECT_FALSE(reopened.HasKey("a"));
    EXPECT_EQ(reopened.GetString("b", ""), "two");
}

TEST_F(KeyValueStoreTest, DeleteAllForgetsEveryKey) {
    store.SetInt("a", 1);
    store.SetString("b", "two");
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    store.SetInt("c", 3);
    EXPECT_EQ(Reopen().GetInt("c", 0), 3);
}

// Keys are data, never SQL: each is stored under exactly its own bytes.
TEST_F(KeyValueStoreTest, HostileKeysAreStoredExactly) {
    // Quotes would break a statement put together from text, % and _ are wildcards in an SQL
    // pattern, and a nul would cut a key handled as a C string. The keys get the values 1 to 14 in
    // order, so two keys that ended up as one would show as a wrong number in the second loop.
    const std::vector<std::string> keys = {
        "'); DROP TABLE kv; --",
        "\"; DELETE FROM kv; --",
        "key' OR '1'='1",
        "100%",
        "key_%",
        "_",
        "%",
        "",
        " ",
        "line\nbreak",
        std::string("nul\0inside", 10),
        "ключ 鍵 🔑",
        "\xff\xfe not utf-8",
        std::string(5000, 'k'),
    };
    int value = 1;
    for (const auto& key : keys) {
        ASSERT_TRUE(store.SetInt(key, value++)) << key;
    }
    const KeyValueStore reopened = Reopen();
    value = 1;
    for (const auto& key : keys) {
        EXPECT_EQ(reopened.GetInt(key, 0), value++) << key;
    }
    // Near misses of the pattern-like keys read nothing.
    EXPECT_FALSE(reopened.HasKey("key_x"));
    // "100" would be found if the % of "100%" were lost or worked as a wildcard, "nul" if a key
    // were cut at its nul byte, and 4999 letters if long keys were shortened or matched by prefix.
    EXPECT_FALSE(reopened.HasKey("100"));
    EXPECT_FALSE(reopened.HasKey("nul"));
    EXPECT_FALSE(reopened.HasKey(std::string(4999, 'k')));
}

TEST_F(KeyValueStoreTest, KeysDifferingOnlyInADigitSuffixAreSeparate) {
    store.SetInt("key_tool_unlocked1", 0);
    store.SetInt("key_tool_unlocked12", 1);
    store.SetInt("key_tool_unlocked2", 2);
    EXPECT_EQ(store.GetInt("key_tool_unlocked1", -1), 0);
    EXPECT_EQ(store.GetInt("key_tool_unlocked12", -1), 1);
    EXPECT_EQ(store.GetInt("key_tool_unlocked2", -1), 2);
    // -1 differs from the stored 0, 1 and 2, so it can only mean that this shorter name was not
    // found.
    EXPECT_EQ(store.GetInt("key_tool_unlocked", -1), -1);
    EXPECT_EQ(store.GetInt("key_tool_unlocked123", -1), -1);
}

// Another process holding the write lock (a second copy of the game) makes a
// set fail after a short wait: logged and reported, never thrown.
TEST_F(KeyValueStoreTest, ASetThatCannotCommitIsLoggedAndReportsFailure) {
    store.SetInt("key_money", 10);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without writing anything, and keeps it until
    // the ROLLBACK below. The three calls in between therefore all meet a locked file.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        testing::LogCapture log;
        EXPECT_FALSE(store.SetInt("key_money", 15));
        EXPECT_FALSE(store.SetString("key_next_time_daily", "x"));
        EXPECT_FALSE(store.DeleteKey("key_money"));
        EXPECT_TRUE(log.Contains("writing key 'key_money' failed"));
        EXPECT_TRUE(log.Contains("deleting key 'key_money' failed"));
    }
    // Read while the other connection still holds its lock: a waiting writer does not block
    // readers, and the failed set and delete have left the 10 in place.
    EXPECT_EQ(store.GetInt("key_money", 0), 10);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store.SetInt("key_money", 15));
    EXPECT_EQ(Reopen().GetInt("key_money", 0), 15);
}

TEST_F(KeyValueStoreTest, ARecordedSetKeepsTheBalanceAndItsEntryTogether) {
    // The arguments are the key, its new balance, a reason and the change. The caller works out
    // the balance: 5 after +5, then 5 - 3 = 2. The result holds the entry's id, or is empty when
    // nothing was written, and later entries have larger ids.
    const auto first = store.SetIntRecorded("key_money", 5, "coin", 5);
    const auto second = store.SetIntRecorded("key_money", 2, "shop", -3);
    ASSERT_TRUE(first && second);
    EXPECT_LT(*first, *second);
    const KeyValueStore reopened = Reopen();
    EXPECT_EQ(reopened.GetInt("key_money", 0), 2);
    // LedgerAfter returns entries with an id greater than the one given, oldest first. 0 therefore
    // yields the whole ledger, and the first id leaves out the first entry.
    EXPECT_EQ(reopened.LedgerAfter(0), (std::vector<LedgerEntry>{{*first, "key_money", "coin", 5, 5},
                                                                 {*second, "key_money", "shop", -3, 2}}));
    EXPECT_EQ(reopened.LedgerAfter(*first).size(), 1u);
}

// A coin that lands settles what was owed in the same change: the record
// never holds a coin both paid and still owed, nor one settled and not paid.
TEST_F(KeyValueStoreTest, ARecordedSetStoresWhatItSettlesInTheSameChange) {
    store.SetInt("key_money_owed", 300);
    // The extra keys are given as final values, not as changes: a coin of 5 lands, so 300 owed
    // becomes 295. Paid and owed still add up to 300.
    const std::pair<std::string_view, int> settled[] = {{"key_money_owed", 295}};
    ASSERT_TRUE(store.SetIntRecorded("key_money", 5, "coin", 5, settled));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        testing::LogCapture log;
        const std::pair<std::string_view, int> next[] = {{"key_money_owed", 290}};
        EXPECT_FALSE(store.SetIntRecorded("key_money", 10, "coin", 5, next));
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The refused set would have made the balance 10 and the debt 290. Reading 5, 295 and one
    // entry shows that no part of it was written.
    const KeyValueStore reopened = Reopen();
    EXPECT_EQ(reopened.GetInt("key_money", 0), 5);
    EXPECT_EQ(reopened.GetInt("key_money_owed", 0), 295);
    EXPECT_EQ(reopened.LedgerAfter(0).size(), 1u);
}

// With the write lock held elsewhere neither the balance nor its entry is
// written: a ledger that disagreed with its balance would be worse than none.
TEST_F(KeyValueStoreTest, ARecordedSetThatCannotCommitWritesNeither) {
    ASSERT_TRUE(store.SetIntRecorded("key_key", 1, "key", 1));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        testing::LogCapture log;
        EXPECT_FALSE(store.SetIntRecorded("key_key", 2, "key", 1));
        EXPECT_FALSE(log.lines().empty());
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(store.GetInt("key_key", 0), 1);
    EXPECT_EQ(store.LedgerAfter(0).size(), 1u);
    // The store works on once the lock is gone.
    EXPECT_TRUE(store.SetIntRecorded("key_key", 2, "key", 1));
    // The last entry is the newest, so this is the retried set and not the one from the start of
    // the test.
    EXPECT_EQ(store.LedgerAfter(0).back().balance, 2);
}

TEST_F(KeyValueStoreTest, DeleteAllForgetsTheLedgerToo) {
    ASSERT_TRUE(store.SetIntRecorded("key_money", 5, "coin", 5));
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_TRUE(store.LedgerAfter(0).empty());
    EXPECT_FALSE(store.HasKey("key_money"));
}

TEST(KeyValueStoreMemoryTest, WorksAndKeepsNothingOnDisk) {
    KeyValueStore store;
    EXPECT_EQ(store.backing(), KeyValueStore::Backing::Memory);
    EXPECT_TRUE(store.SetInt("a", 5));
    EXPECT_TRUE(store.SetString("b", "x"));
    EXPECT_EQ(store.GetInt("a", 0), 5);
    EXPECT_EQ(store.GetString("b", ""), "x");
    EXPECT_TRUE(store.DeleteKey("a"));
    EXPECT_FALSE(store.HasKey("a"));
    // Each in-memory store has its own values; a second one does not see what the first was given.
    EXPECT_EQ(KeyValueStore().GetInt("a", -1), -1);
}

TEST(KeyValueStoreMemoryTest, MovedStoresKeepTheirValues) {
    KeyValueStore first;
    first.SetInt("a", 5);
    // Covers both ways of moving: construction here, and assignment below onto a store that
    // already exists. The moved-from stores are not read again.
    KeyValueStore second(std::move(first));
    EXPECT_EQ(second.GetInt("a", 0), 5);
    KeyValueStore third;
    third = std::move(second);
    EXPECT_EQ(third.GetInt("a", 0), 5);
}

} // namespace
} // namespace engine

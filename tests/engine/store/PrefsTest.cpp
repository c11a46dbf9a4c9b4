/*
 * Checks Prefs, a static front that passes its calls to one shared KeyValueStore. Use installs a
 * store, or drops it when given null; OpenIn opens the store file of a folder. With no store
 * installed, the next call falls back to one in memory. As this is global state, each test sets up
 * its own store first and the fixture drops it afterwards.
 */
#include "engine/store/Prefs.hpp"

#include "engine/store/DataFolder.hpp"
#include "tests/engine/store/StoreTestSupport.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

class PrefsTest : public ::testing::Test {
  protected:
    // Runs after a failed ASSERT too, so the next test does not inherit this store.
    void TearDown() override { Prefs::Use(nullptr); }
};

TEST_F(PrefsTest, WithoutAStoreWorksInMemoryAndSaysSoOnce) {
    Prefs::Use(nullptr);
    testing::LogCapture log;
    Prefs::SetInt("a", 3);
    Prefs::SetString("b", "x");
    EXPECT_EQ(Prefs::GetInt("a"), 3);
    EXPECT_EQ(Prefs::GetString("b"), "x");
    EXPECT_EQ(Prefs::Store().backing(), KeyValueStore::Backing::Memory);
    // Five calls have gone through the fallback store, yet it is announced once.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("memory"), std::string::npos);
}

TEST_F(PrefsTest, WritesThroughTheStoreInUse) {
    testing::TempFolder folder;
    const auto file = folder / "prefs.sqlite";
    Prefs::Use(std::make_shared<KeyValueStore>(KeyValueStore::Open(file)));
    Prefs::SetInt("key_money", 25);
    Prefs::SetString("key_next_time_daily", "none");
    Prefs::SetInt("gone", 1);
    Prefs::DeleteKey("gone");
    EXPECT_TRUE(Prefs::HasKey("key_money"));
    EXPECT_FALSE(Prefs::HasKey("gone"));
    // Prefs holds the only reference, so this closes the file before it is opened again below.
    Prefs::Use(nullptr);

    const KeyValueStore reopened = KeyValueStore::Open(file);
    EXPECT_EQ(reopened.GetInt("key_money", 0), 25);
    EXPECT_EQ(reopened.GetString("key_next_time_daily", ""), "none");
    EXPECT_FALSE(reopened.HasKey("gone"));
}

TEST_F(PrefsTest, OpenInUsesTheStoreFileOfTheDataFolder) {
    testing::TempFolder folder;
    Prefs::OpenIn(folder.path());
    Prefs::SetInt("key_money", 5);
    EXPECT_EQ(Prefs::Store().backing(), KeyValueStore::Backing::File);
    EXPECT_EQ(Prefs::Store().path(), folder / std::string(kStoreFileName));
    Prefs::Use(nullptr);
    EXPECT_EQ(KeyValueStore::Open(folder / std::string(kStoreFileName)).GetInt("key_money", 0), 5);

    testing::LogCapture log;
    // UserDataFolder returns an empty path when it has no usable folder; here that leads to a
    // store in memory.
    Prefs::OpenIn({});
    EXPECT_EQ(Prefs::Store().backing(), KeyValueStore::Backing::Memory);
    EXPECT_TRUE(log.Contains("memory only"));
}

TEST_F(PrefsTest, DefaultsAndDeleteAll) {
    Prefs::Use(std::make_shared<KeyValueStore>());
    EXPECT_EQ(Prefs::GetInt("missing"), 0);
    EXPECT_EQ(Prefs::GetInt("missing", 250), 250);
    EXPECT_EQ(Prefs::GetString("missing"), "");
    EXPECT_EQ(Prefs::GetString("missing", "none"), "none");
    Prefs::SetInt("a", 1);
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("a"));
}

TEST_F(PrefsTest, DroppingTheStoreStartsAFreshOne) {
    Prefs::Use(std::make_shared<KeyValueStore>());
    Prefs::SetInt("a", 1);
    Prefs::Use(nullptr);
    // The dropped store lived in memory and took its key along, so HasKey asks a new, empty one.
    EXPECT_FALSE(Prefs::HasKey("a"));
}

} // namespace
} // namespace engine

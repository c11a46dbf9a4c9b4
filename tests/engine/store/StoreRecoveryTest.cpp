/*
 * Damages store files in many ways and checks that KeyValueStore::Open still returns a working
 * store. A file that is no sound store is moved aside with its bytes intact and a new one takes
 * its place. A path where no store file can be opened leads to a store in memory. A file that can
 * be read but not written lends its values to a store in memory and stays as it is. The damage is
 * done on raw bytes or through sqlite3, while no store has the file open.
 */
#include "engine/store/KeyValueStore.hpp"
#include "tests/engine/store/StoreTestSupport.hpp"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace engine {
namespace {

// Binary mode keeps the bytes exact, which the comparison of damaged files relies on. A file that
// cannot be opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes are written before a store opens the file.
void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A real store with enough entries to span many pages, closed cleanly.
void WriteFullStore(const std::filesystem::path& path) {
    // Leaving the function closes this store, so callers may cut or overwrite the file. 400
    // entries of 200 characters make about 80,000 bytes, or some twenty pages of 4096 bytes.
    KeyValueStore store = KeyValueStore::Open(path);
    for (int i = 0; i < 400; ++i) {
        store.SetString("entry" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
    }
}

// Has to return void, because a failed ASSERT_EQ leaves the function with a plain return. The
// calling test carries on after that.
void RunSql(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The name becomes part of the test's name, so it must consist of letters, digits or underscores.
// The damage function gets a path where nothing exists yet and has to create the file there.
struct DamageCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
};

class DamagedStoreTest : public ::testing::TestWithParam<DamageCase> {
  protected:
    testing::TempFolder folder;
    std::filesystem::path file = folder / "prefs.sqlite";
};

TEST_P(DamagedStoreTest, IsMovedAsideAndAFreshStoreWorks) {
    GetParam().damage(file);
    // Must be read before Open, which moves this file away and puts a new one at the same path.
    const std::string damagedBytes = ReadAll(file);

    testing::LogCapture log;
    KeyValueStore store = KeyValueStore::Open(file);

    EXPECT_EQ(store.backing(), KeyValueStore::Backing::File);
    EXPECT_TRUE(log.Contains("damaged")) << "no log line names the damage";
    ASSERT_FALSE(store.movedAsidePath().empty());
    EXPECT_EQ(store.movedAsidePath().parent_path(), folder.path());
    // With start position 0, rfind can match only at the very front, so this tests for a prefix.
    EXPECT_EQ(store.movedAsidePath().filename().string().rfind("prefs.sqlite.damaged-", 0), 0u);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing whole binary files.
    EXPECT_TRUE(ReadAll(store.movedAsidePath()) == damagedBytes) << "the damaged file must be kept as it was";

    EXPECT_EQ(store.GetInt("key_money", 0), 0);
    EXPECT_TRUE(store.SetInt("key_money", 40));
    // Closes the replacement, so that the next Open shows it to be sound: it is not moved aside in
    // turn and still holds 40.
    store = KeyValueStore();
    const KeyValueStore reopened = KeyValueStore::Open(file);
    EXPECT_TRUE(reopened.movedAsidePath().empty());
    EXPECT_EQ(reopened.GetInt("key_money", 0), 40);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedStoreTest,
    ::testing::Values(DamageCase{"RandomBytes",
                                 [](const std::filesystem::path& path) {
                                     // The fixed seed gives the same bytes on every run.
                                     std::mt19937 random(7);
                                     std::string bytes(8192, '\0');
                                     for (char& c : bytes) {
                                         c = static_cast<char>(random());
                                     }
                                     WriteAll(path, bytes);
                                 }},
                      DamageCase{"TextFile",
                                 [](const std::filesystem::path& path) { WriteAll(path, "money=100\n"); }},
                      DamageCase{"TruncatedDatabase",
                                 [](const std::filesystem::path& path) {
                                     WriteFullStore(path);
                                     // The front of the file stays intact, so it still begins like
                                     // a database while the pages of its second half are missing.
                                     std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
                                 }},
                      DamageCase{"TruncatedHeader",
                                 [](const std::filesystem::path& path) {
                                     WriteFullStore(path);
                                     // A SQLite header is 100 bytes long, so the cut goes through
                                     // the header itself.
                                     std::filesystem::resize_file(path, 60);
                                 }},
                      DamageCase{"OverwrittenPages",
                                 [](const std::filesystem::path& path) {
                                     WriteFullStore(path);
                                     std::string bytes = ReadAll(path);
                                     // Starting at 4096 spares the header and, with pages of that
                                     // size, the whole first page. Every seventh byte after it is
                                     // overwritten, so the damage shows only to a reader that goes
                                     // past the first page.
                                     for (std::size_t i = 4096; i < bytes.size(); i += 7) {
                                         bytes[i] = static_cast<char>(0xA5);
                                     }
                                     WriteAll(path, bytes);
                                 }},
                      DamageCase{"ForeignTable",
                                 [](const std::filesystem::path& path) {
                                     // This is a sound database to SQLite; only the columns of kv
                                     // differ from what the store needs.
                                     RunSql(path, "CREATE TABLE kv (name TEXT, amount REAL)");
                                 }}),
    [](const ::testing::TestParamInfo<DamageCase>& param) { return std::string(param.param.name); });

class StoreRecoveryTest : public ::testing::Test {
  protected:
    testing::TempFolder folder;
    std::filesystem::path file = folder / "prefs.sqlite";
};

TEST_F(StoreRecoveryTest, AStaleWalMovesWithItsFileAndIsNotReplayed) {
    WriteAll(file, "not a database");
    WriteAll(folder / "prefs.sqlite-wal", "old wal");
    const KeyValueStore store = KeyValueStore::Open(file);
    ASSERT_FALSE(store.movedAsidePath().empty());
    // The WAL gets the moved file's new name plus "-wal". Left behind, it would lie beside the
    // fresh prefs.sqlite under the very name where SQLite looks for that file's log.
    std::filesystem::path movedWal = store.movedAsidePath();
    movedWal += "-wal";
    EXPECT_EQ(ReadAll(movedWal), "old wal");
    EXPECT_EQ(store.GetInt("anything", 3), 3);
}

TEST_F(StoreRecoveryTest, EachDamagedFileGetsItsOwnName) {
    WriteAll(file, "first damaged file");
    // The store is a temporary and is gone after this statement, so the path can be overwritten
    // next; auto keeps a copy of the moved path.
    const auto firstMoved = KeyValueStore::Open(file).movedAsidePath();
    WriteAll(file, "second damaged file");
    const auto secondMoved = KeyValueStore::Open(file).movedAsidePath();
    ASSERT_FALSE(firstMoved.empty());
    ASSERT_FALSE(secondMoved.empty());
    // With a repeated name the second file would take the place of the first, and the earlier
    // contents would be lost.
    EXPECT_NE(firstMoved, secondMoved);
    EXPECT_EQ(ReadAll(firstMoved), "first damaged file");
    EXPECT_EQ(ReadAll(secondMoved), "second damaged file");
}

TEST_F(StoreRecoveryTest, AnEmptyFileIsAFreshStore) {
    // SQLite treats a file of zero bytes as a new database, so there is no damage to report and
    // nothing to move.
    WriteAll(file, "");
    KeyValueStore store = KeyValueStore::Open(file);
    EXPECT_EQ(store.backing(), KeyValueStore::Backing::File);
    EXPECT_TRUE(store.movedAsidePath().empty());
    EXPECT_TRUE(store.SetInt("a", 1));
}

// Damage anywhere in a real store file: whatever SQLite makes of it, opening
// never crashes and leaves a store that takes and returns new values.
TEST_F(StoreRecoveryTest, RandomDamageAlwaysLeavesAWorkingStore) {
    WriteFullStore(file);
    // Every seed damages a copy of these same bytes, so the rounds do not build on one another and
    // the seed in the trace is enough to repeat a failure.
    const std::string pristine = ReadAll(file);
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        std::string bytes = pristine;
        // The remainder is 0 to 63, so 1 to 64 bytes are written. Positions may repeat and a new
        // byte may equal the old one, so a round may change little; that is why no check says
        // whether the file was moved aside.
        const int flips = 1 + static_cast<int>(random() % 64);
        for (int i = 0; i < flips; ++i) {
            bytes[random() % bytes.size()] = static_cast<char>(random());
        }
        WriteAll(file, bytes);

        KeyValueStore store = KeyValueStore::Open(file);
        EXPECT_EQ(store.backing(), KeyValueStore::Backing::File);
        // Reading what survived of the old entries must not crash either.
        store.GetString("entry7", "");
        EXPECT_TRUE(store.SetInt("key_money", static_cast<int>(seed)));
        EXPECT_EQ(store.GetInt("key_money", -1), static_cast<int>(seed));
        // Closes the file before the round's files are removed.
        store = KeyValueStore();
        // The prefix also matches a WAL that was moved along, since its name begins with that of
        // the moved file.
        for (const auto& moved : folder.EntriesStartingWith("prefs.sqlite.damaged")) {
            std::filesystem::remove(moved);
        }
        std::filesystem::remove(file);
    }
}

struct UnusableFolderCase {
    const char* name;
    // Prepares the folder and returns the path to open. It is a function because the temporary
    // folder exists only once the test runs.
    std::function<std::filesystem::path(const testing::TempFolder&)> storePath;
};

class UnusableFolderTest : public ::testing::TestWithParam<UnusableFolderCase> {
  protected:
    testing::TempFolder folder;
};

TEST_P(UnusableFolderTest, FallsBackToMemory) {
    const std::filesystem::path path = GetParam().storePath(folder);
    testing::LogCapture log;
    KeyValueStore store = KeyValueStore::Open(path);
    EXPECT_EQ(store.backing(), KeyValueStore::Backing::Memory);
    EXPECT_TRUE(log.Contains("memory only"));
    EXPECT_TRUE(store.SetInt("key_money", 5));
    EXPECT_EQ(store.GetInt("key_money", 0), 5);
    // This is false for a missing path as well as for a folder, so one check fits all the cases:
    // no store file may appear.
    EXPECT_FALSE(std::filesystem::is_regular_file(path));
}

INSTANTIATE_TEST_SUITE_P(Folders, UnusableFolderTest,
                         ::testing::Values(UnusableFolderCase{"MissingFolder",
                                                              [](const testing::TempFolder& f) {
                                                                  return f / "missing/prefs.sqlite";
                                                              }},
                                           UnusableFolderCase{"FolderIsAFile",
                                                              [](const testing::TempFolder& f) {
                                                                  // A regular file stands where a folder is needed, so
                                                                  // nothing can be created below it.
                                                                  WriteAll(f / "plain", "x");
                                                                  return f / "plain/prefs.sqlite";
                                                              }},
                                           UnusableFolderCase{"PathIsAFolder",
                                                              [](const testing::TempFolder& f) {
                                                                  std::filesystem::create_directory(
                                                                      f / "prefs.sqlite");
                                                                  return f / "prefs.sqlite";
                                                              }}),
                         [](const ::testing::TestParamInfo<UnusableFolderCase>& param) {
                             return std::string(param.param.name);
                         });

// Runs only as a user that file permissions bind (not root).
TEST_F(StoreRecoveryTest, AReadOnlyStorePlaysOnFromItsValuesInMemory) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "file permissions do not bind root";
    }
    // The folder name must stay a plain path, never URI syntax.
    for (const char* name : {"plain", "odd ?mode=rwc&cache=shared#x %41 name"}) {
        SCOPED_TRACE(name);
        // Read as a URI, the ? would start options such as mode=rwc, the # would end them and %41
        // would become A, so Open would reach another file or open it in another mode.
        const std::filesystem::path sub = folder / name;
        std::filesystem::create_directory(sub);
        const std::filesystem::path path = sub / "prefs.sqlite";
        // The temporary store writes 70 and closes within this statement, before the permissions
        // are taken away.
        KeyValueStore::Open(path).SetInt("key_money", 70);
        std::filesystem::permissions(path, std::filesystem::perms::owner_read);
        // The folder can still be listed and entered, so the file can be read, but nothing in it
        // can be created, renamed or deleted. That rules out both new side files and moving the
        // store aside.
        std::filesystem::permissions(sub,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);

        KeyValueStore store = KeyValueStore::Open(path);
        EXPECT_EQ(store.backing(), KeyValueStore::Backing::Memory);
        EXPECT_TRUE(store.movedAsidePath().empty());
        // The value comes from the file although the store is in memory, so its contents were
        // carried over and not replaced by an empty store.
        EXPECT_EQ(store.GetInt("key_money", 0), 70);
        EXPECT_TRUE(store.SetInt("key_money", 75));
        EXPECT_EQ(store.GetInt("key_money", 0), 75);
        // The folder needs its write permission back before its contents can be deleted.
        std::filesystem::permissions(sub, std::filesystem::perms::owner_all);
        // The 75 went to memory alone, so a new Open finds the 70 from before.
        EXPECT_EQ(KeyValueStore::Open(path).GetInt("key_money", 0), 70) << "the file itself is never written";
        for (const auto& entry : std::filesystem::directory_iterator(sub)) {
            EXPECT_EQ(entry.path().string().find("damaged"), std::string::npos) << "nothing is moved aside";
        }
    }
}

} // namespace
} // namespace engine

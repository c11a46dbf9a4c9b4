/*
 * Checks how UserDataFolder chooses and creates the folder for saved data. A given override is
 * used as it is, without the organisation and application names; one that cannot be a folder
 * yields an empty path and a log line. Without an override the per-user location is used, steered
 * here through XDG_DATA_HOME.
 */
#include "engine/store/DataFolder.hpp"

#include "tests/engine/store/StoreTestSupport.hpp"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DataFolderTest, AnOverrideFolderIsCreatedAndUsed) {
    testing::TempFolder folder;
    const auto wanted = folder / "nested/data";
    EXPECT_EQ(UserDataFolder(wanted, "Org", "App"), wanted);
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
}

TEST(DataFolderTest, AnOverrideThatIsAFileGivesNoFolder) {
    testing::TempFolder folder;
    std::ofstream(folder / "file") << "x";
    testing::LogCapture log;
    EXPECT_TRUE(UserDataFolder(folder / "file", "Org", "App").empty());
    EXPECT_TRUE(log.Contains("cannot use the data folder"));
}

TEST(DataFolderTest, WithoutOverrideUsesTheUserDataFolderOfTheApplication) {
    testing::TempFolder folder;
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
    const auto found = UserDataFolder({}, "Larkspire", "Spritz");
    if (previous != nullptr) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(std::filesystem::weakly_canonical(found), folder / "Larkspire/Spritz");
    EXPECT_TRUE(std::filesystem::is_directory(found));
}

} // namespace
} // namespace engine

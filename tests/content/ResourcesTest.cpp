/*
 * Tests how the content folder is found and how resource names are turned into files inside it.
 * Most tests build a small folder tree in a scratch directory, call FindRoot or construct a
 * Resources on it, and check both the result and the warnings logged on the way. The fixture
 * collects those warnings through a log sink that is registered before each test and removed after
 * it. A resource map has to be written before the Resources object is constructed, as the map's
 * errors are expected right after construction.
 */
#include "engine/assets/Resources.hpp"

#include "engine/core/Log.hpp"
#include "tests/support/TempPath.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine {
namespace {

// An installed game's content, seen from its program's folder (/usr/games).
const std::filesystem::path kInstalled = "../share/games/spritz";

// A scratch content folder, removed when the test ends.
class ScratchContent : public ::testing::Test {
  protected:
    void SetUp() override {
        // Naming the folder after the running test keeps the tests of this fixture out of each
        // other's files.
        root_ = ::test_support::TempPath(std::string("resources_") +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run may have left, since such files would change
        // which folders and resources are found.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        sink_ = Log::AddSink([this](LogLevel level, std::string_view line) {
            // Only warnings and errors are kept, so a check that something was not logged ignores
            // lower-level messages.
            if (level >= LogLevel::Warning) {
                lines_.emplace_back(line);
            }
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to be gone before the fixture is destroyed; a
        // later log line would otherwise write to a dead object.
        Log::RemoveSink(sink_);
        std::filesystem::remove_all(root_);
    }
    void Write(const std::string& name, const std::string& text) {
        const auto path = root_ / name;
        // Lets a name such as Sprite/IconKey.png be written without creating its folder first.
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps line ends and zero bytes as given. The temporary stream closes at the
        // end of the statement, so the file is complete when Write returns.
        std::ofstream(path, std::ios::binary) << text;
    }
    bool Logged(const std::string& fragment) const {
        for (const auto& line : lines_) {
            if (line.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::filesystem::path root_;
    std::vector<std::string> lines_;
    int sink_ = 0;
};

TEST_F(ScratchContent,
       RootComesFromTheCommandLineThenTheEnvironmentThenBesideTheProgramThenTheInstalledPlace) {
    const auto flag = root_ / "flag", env = root_ / "env";
    // A build tree (content beside bin/) and an installed game (/usr/games and
    // /usr/share/games/spritz), each with a program folder.
    const auto buildExe = root_ / "build" / "bin", besideExe = root_ / "build" / "content";
    // The installed place is relative to the program's folder: from usr/games, the path
    // ../share/games/spritz leads to usr/share/games/spritz.
    const auto installedExe = root_ / "usr" / "games",
               installed = root_ / "usr" / "share" / "games" / "spritz";
    for (const auto& dir : {flag, env, buildExe, besideExe, installedExe, installed}) {
        std::filesystem::create_directories(dir);
    }
    // The cases hold plain pointers into this string, so it has to live as long as they do.
    const std::string envText = env.string();
    struct Case {
        std::string flag;
        const char* env;
        std::filesystem::path exe;
        std::filesystem::path expected;
    };
    // The first existing folder wins, in the order flag, environment, beside the program,
    // installed place. An empty flag, and an environment value that is null or empty, count as not
    // given. Paths compare by their text, so the result for the installed place has to come back
    // with its ".." already resolved.
    const std::vector<Case> cases = {
        {flag.string(), envText.c_str(), buildExe, flag},
        {flag.string(), nullptr, installedExe, flag},
        {"", envText.c_str(), buildExe, env},
        {"", nullptr, buildExe, besideExe},
        {"", "", buildExe, besideExe},
        {"", nullptr, installedExe, installed},
        {(root_ / "gone").string(), envText.c_str(), buildExe, env}, // a wrong flag falls through, logged
        {(root_ / "gone").string(), nullptr, buildExe, besideExe},
        {(root_ / "gone").string(), nullptr, installedExe, installed},
        {flag.string(), nullptr, {}, flag}, // the program's folder unknown
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Resources::FindRoot(c.flag, c.env, c.exe, kInstalled), c.expected)
            << "flag=" << c.flag << " exe=" << c.exe;
    }
    EXPECT_TRUE(Logged("no content folder at " + (root_ / "gone").string()));
    // Only a folder that was asked for is worth a warning when it is missing.
    EXPECT_FALSE(Logged("no content folder at " + (root_ / "usr" / "content").string()));
}

TEST_F(ScratchContent, WithoutAnInstalledPlaceOnlyTheBuildTreeIsLookedAt) {
    const auto installedExe = root_ / "usr" / "games";
    std::filesystem::create_directories(root_ / "usr" / "share" / "games" / "spritz");
    // The installed folder exists here, but no fourth argument names it. The result is the guess
    // beside the program, although that folder does not exist.
    EXPECT_EQ(Resources::FindRoot("", nullptr, installedExe), root_ / "usr" / "content");
    EXPECT_TRUE(Logged("no content folder found (tried " + (root_ / "usr" / "content").string() + ")"));
}

TEST_F(ScratchContent, WithNoFolderAnywhereTheRootIsTheInstalledGuessAndLookupsFailCleanly) {
    const auto exe = root_ / "nowhere" / "bin";
    // Neither candidate exists. The last one tried is returned, and the warning lists both in the
    // order they were tried.
    const auto root = Resources::FindRoot("", nullptr, exe, kInstalled);
    EXPECT_EQ(root, root_ / "nowhere" / "share" / "games" / "spritz");
    EXPECT_TRUE(Logged("no content folder found (tried " + (root_ / "nowhere" / "content").string() + ", " +
                       root.string() + ")"));
    const Resources resources(root);
    EXPECT_FALSE(resources.ReadText("localization"));
}

TEST_F(ScratchContent, WithTheProgramsFolderUnknownOnlyAGivenFolderCounts) {
    // The installed place is relative to the program's folder, so without that folder there is
    // nothing to resolve it against and the result is an empty path.
    EXPECT_EQ(Resources::FindRoot("", nullptr, {}, kInstalled), std::filesystem::path());
    EXPECT_TRUE(Logged("the program's folder is unknown"));
}

TEST(ResourceNames, OnlyNamesInsideTheContentFolderAreAccepted) {
    // Refused are empty names, absolute paths, empty, "." and ".." segments, colons, backslashes
    // and zero bytes. The last case passes its length of 3, because the string would otherwise end
    // at the zero byte and become the acceptable name "a".
    const std::vector<std::pair<std::string, bool>> cases = {
        {"localization", true},
        {"Sprite/IconKey", true},
        {"Font/English", true},
        {"a/b/c.png", true},
        {"", false},
        {"/etc/passwd", false},
        {"../secret", false},
        {"Sprite/../../x", false},
        {"Sprite//IconKey", false},
        {"Sprite/", false},
        {"./localization", false},
        {"C:/x", false},
        {"Sprite\\IconKey", false},
        {std::string("a\0b", 3), false},
    };
    for (const auto& [name, safe] : cases) {
        EXPECT_EQ(Resources::IsSafeName(name), safe) << name;
    }
}

TEST_F(ScratchContent, NamesResolveByExtensionAndByTheResourceMap) {
    Write("localization.xml", "<table/>");
    Write("Sprite/IconKey.png", "png");
    Write("Sound/Win.ogg", "ogg");
    Write("Font/Collection.ttc", "ttc");
    // An alias gives a name its own file and, for a font collection, the index of the face inside
    // it. The file behind Font/Lost is deliberately never written.
    Write("resources.json", R"({"aliases": {"Font/Korean": {"file": "Font/Collection.ttc", "face": 1},
                                            "Font/Lost": {"file": "Font/None.ttf"}}})");
    const Resources resources(root_);
    // Names carry no extension; the lookup finds the .xml, .png or .ogg file that exists.
    EXPECT_EQ(resources.PathOf("localization"), root_ / "localization.xml");
    EXPECT_EQ(resources.PathOf("Sprite/IconKey"), root_ / "Sprite/IconKey.png");
    EXPECT_EQ(resources.PathOf("Sound/Win"), root_ / "Sound/Win.ogg");
    const auto korean = resources.Find("Font/Korean");
    ASSERT_TRUE(korean);
    EXPECT_EQ(korean->path, root_ / "Font/Collection.ttc");
    EXPECT_EQ(korean->face, 1);

    // An alias whose file is missing gives no result and a warning that names the alias.
    EXPECT_FALSE(resources.Find("Font/Lost"));
    EXPECT_TRUE(Logged("\"Font/Lost\" maps to"));
    EXPECT_FALSE(resources.Find("Sprite/Nothing"));
    EXPECT_TRUE(Logged("missing resource \"Sprite/Nothing\""));
    // Refused because of the name itself, with a message different from the one for a missing
    // file.
    EXPECT_FALSE(resources.Find("../localization"));
    EXPECT_TRUE(Logged("refused resource name \"../localization\""));
}

TEST_F(ScratchContent, ABrokenResourceMapIsLoggedAndPlainNamesStillResolve) {
    Write("localization.xml", "<table/>");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{ not json", "is not a JSON object"},
        {"[1, 2]", "is not a JSON object"},
        {R"({"other": 1})", "has no \"aliases\" object"},
        {R"({"aliases": {"Font/English": {"file": "../../etc/passwd"}}})", "has no usable \"file\""},
        {R"({"aliases": {"Font/English": {"file": "Font/A.ttf", "face": -1}}})", "has a bad \"face\""},
        {R"({"aliases": {"Font/English": "Font/A.ttf"}})", "has no usable \"file\""},
    };
    for (const auto& [json, message] : cases) {
        // Two or more cases expect the same message, so lines from an earlier case have to go
        // before the next one is checked.
        lines_.clear();
        Write("resources.json", json);
        const Resources resources(root_);
        EXPECT_TRUE(Logged(message)) << json;
        EXPECT_EQ(resources.ReadText("localization"), "<table/>") << json;
        // A rejected entry is not used in part: the alias with the bad face does not fall back to
        // another face of its file.
        EXPECT_FALSE(resources.Find("Font/English")) << json;
    }
}

TEST_F(ScratchContent, ReadTextReturnsTheWholeFileOrNothing) {
    // The explicit length of 19 carries the text past its zero byte: 9 bytes for the first line
    // and 10 for the second.
    Write("notes.txt", std::string("line one\nline \0two\n", 19));
    Write("empty.txt", "");
    const Resources resources(root_);
    EXPECT_EQ(resources.ReadText("notes"), std::string("line one\nline \0two\n", 19));
    // An empty file is a valid text and differs from a missing one, which gives nullopt and a
    // warning.
    EXPECT_EQ(resources.ReadText("empty"), "");
    EXPECT_EQ(resources.ReadText("absent"), std::nullopt);
    EXPECT_TRUE(Logged("missing resource \"absent\""));
}

} // namespace
} // namespace engine

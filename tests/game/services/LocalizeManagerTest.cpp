/*
 * Checks the manager that holds the texts of one language, from choosing the language at start-up
 * to changing it during play. On waking it takes an override or else the system language, reads
 * that language's column of the table into its dictionary and finds the matching font.
 * ChangeLanguage repeats the load, stores the code and raises an event. Missing content must not
 * stop the game: lookups still answer, and the log says what is wrong. The last test runs the same
 * lookups over the shipped table.
 */
#include "game/services/LocalizeManager.hpp"

#include "LocalizeTestSupport.hpp"
#include "game/scene/LocalizationBuilder.hpp"
#include "game/scene/SceneContext.hpp"
#include "game/services/LocalizeLanguage.hpp"
#include "game/ui/EventManager.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace spritz::testing {
namespace {

class LocalizeManagerTest : public LocalizeTest {
  protected:
    // Written here so that the table exists before a test creates a manager; tests that need
    // another table overwrite or remove it first.
    LocalizeManagerTest() { WriteTable(kSmallTable); }
};

struct SystemCase {
    const char* systemLanguage;
    const char* code;
    const char* level;
    const char* font;
};

TEST_F(LocalizeManagerTest, TheSystemLanguagePicksTheColumnAndTheFont) {
    const SystemCase cases[] = {
        {"fr-FR", "EN", "Level ", "Font/English"},  {"ja-JP", "JP", "レベル ", "Font/Japanese"},
        {"ko-KR", "KR", "레벨 ", "Font/Korean"},    {"zh-CN", "CNS", "关卡 ", "Font/ChineseS"},
        {"zh-TW", "CNT", "關卡 ", "Font/ChineseT"}, {"zh-Hant-HK", "CNT", "關卡 ", "Font/ChineseT"},
        {"zh", "EN", "Level ", "Font/English"},
    };
    for (const SystemCase& c : cases) {
        const LocalizeManager& manager = Manager(c.systemLanguage);
        EXPECT_EQ(manager.m_CurrentLanguage, c.code) << c.systemLanguage;
        EXPECT_EQ(manager.GetTextByID("ID_LEVEL"), c.level) << c.systemLanguage;
        EXPECT_EQ(manager.GetFont(), c.font) << c.systemLanguage;
        // The managers of earlier rounds are still in the scene, so this also shows that the
        // newest one becomes the instance.
        EXPECT_EQ(LocalizeManager::Instance(), &manager);
    }
    EXPECT_TRUE(LocalizationWarnings().empty());
}

TEST_F(LocalizeManagerTest, AnOverrideReplacesTheSystemLanguage) {
    // The second argument is the override; the system language alone would have given English.
    const LocalizeManager& manager = Manager("fr-FR", "KR");
    EXPECT_TRUE(manager.IsKR());
    EXPECT_EQ(manager.GetTextByID("ID_CHESS"), "체스");
}

TEST_F(LocalizeManagerTest, AKeyTheTableLacksShowsNull) {
    const LocalizeManager& manager = Manager("en-US");
    EXPECT_EQ(manager.GetTextByID("ID_NOT_THERE"), "NULL");
    EXPECT_EQ(manager.GetTextByID(""), "NULL");
    EXPECT_EQ(manager.GetTextByID("id_chess"), "NULL"); // keys are exact
}

TEST_F(LocalizeManagerTest, GroupNamesCoverTheTwelveGroupsAndNothingElse) {
    const LocalizeManager& manager = Manager("en-US");
    EXPECT_EQ(manager.GetGroupNameByID(7), "Chess");
    EXPECT_EQ(manager.GetGroupNameByID(11), "Room");
    // Two kinds of failure look different: a valid group whose key is missing reads NULL, while a
    // number outside 0..11 gives an empty text.
    EXPECT_EQ(manager.GetGroupNameByID(0), "NULL"); // a group key the small table lacks
    // The smallest int is written as a subtraction because 2147483648 does not fit an int; written
    // directly it would have a wider type than the other values and the list would not compile.
    for (int outside : {12, -1, 100, -2147483647 - 1}) {
        EXPECT_EQ(manager.GetGroupNameByID(outside), "") << outside;
    }
}

TEST_F(LocalizeManagerTest, LanguageQueriesCompareTheCodeExactly) {
    LocalizeManager& manager = Manager("en-US");
    struct Case {
        const char* code;
        std::vector<bool> answers; // English, JP, KR, CNS, CNT
    };
    const Case cases[] = {
        {"EN", {true, false, false, false, false}},  {"JP", {false, true, false, false, false}},
        {"KR", {false, false, true, false, false}},  {"CNS", {false, false, false, true, false}},
        {"CNT", {false, false, false, false, true}}, {"en", {false, false, false, false, false}},
        {"VN", {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        // Setting the field directly skips the reload, the stored preference and the event, so
        // nothing but the comparisons is tested.
        manager.m_CurrentLanguage = c.code;
        const std::vector<bool> answers = {manager.IsEnglish(), manager.IsJP(), manager.IsKR(),
                                           manager.IsCNS(), manager.IsCNT()};
        EXPECT_EQ(answers, c.answers) << c.code;
    }
}

// Adds an event manager and counts how often the language change is announced.
class LocalizeChangeLanguageTest : public LocalizeManagerTest {
  protected:
    LocalizeChangeLanguageTest() {
        // The event manager is created before the listener registers with it.
        scene.CreateObject("Events").AddComponent<EventManager>();
        EventManager::StartListening("LanguageChanged", m_listener);
    }

    int events = 0;

  private:
    // The listener is a member, so it is ready before the constructor's body registers it. It
    // captures this fixture in order to count.
    EventListener m_listener = MakeListener([this] { ++events; });
};

TEST_F(LocalizeChangeLanguageTest, TheCurrentCodeDoesNothing) {
    LocalizeManager& manager = Manager("ja");
    // The altered entry works as a marker: it is still there afterwards only if the dictionary was
    // not loaded again.
    manager.m_Dictionary["ID_LEVEL"] = "untouched"; // a reload would undo this
    manager.ChangeLanguage("JP");
    EXPECT_EQ(manager.GetTextByID("ID_LEVEL"), "untouched");
    EXPECT_FALSE(engine::Prefs::HasKey("Language"));
    EXPECT_EQ(events, 0);
}

TEST_F(LocalizeChangeLanguageTest, AnotherCodeReloadsStoresAndTells) {
    LocalizeManager& manager = Manager("ja");
    manager.ChangeLanguage("CNT");
    EXPECT_TRUE(manager.IsCNT());
    EXPECT_EQ(manager.GetTextByID("ID_CHESS"), "國際象棋");
    EXPECT_EQ(manager.GetFont(), "Font/ChineseT");
    // The code itself is stored, and the event is raised once for the change.
    EXPECT_EQ(engine::Prefs::GetString("Language"), "CNT");
    EXPECT_EQ(events, 1);
}

TEST_F(LocalizeChangeLanguageTest, ALanguageTheGameDoesNotOfferHasEmptyTextsAndTheEnglishFont) {
    LocalizeManager& manager = Manager("ko");
    // The code is accepted without being checked against the five. Known keys then give an empty
    // text because the column is missing, while unknown keys still give NULL.
    manager.ChangeLanguage("VN");
    EXPECT_EQ(manager.m_CurrentLanguage, "VN");
    EXPECT_EQ(manager.GetTextByID("ID_CHESS"), ""); // the record has no VN column
    EXPECT_EQ(manager.GetTextByID("ID_NOT_THERE"), "NULL");
    EXPECT_EQ(manager.GetFont(), "Font/English");
    EXPECT_EQ(engine::Prefs::GetString("Language"), "VN");
    EXPECT_EQ(events, 1);
}

TEST_F(LocalizeManagerTest, StartUpDoesNotReadTheStoredLanguage) {
    // Stored before the manager exists, so a manager that read the preference would start in
    // Japanese and not in English.
    engine::Prefs::SetString("Language", "JP");
    EXPECT_TRUE(Manager("en-GB").IsEnglish());
}

// A name for the failure messages and the content to write as the table.
struct BrokenCase {
    const char* what;
    const char* table; // null: no table at all
};

// In the case that is cut off, the first record is complete, yet the dictionary must stay empty: a
// table that cannot be read to its end is dropped as a whole.
TEST_F(LocalizeManagerTest, ABrokenOrMissingTableShowsNullEverywhereWithOneLogLine) {
    const BrokenCase cases[] = {
        {"no table", nullptr},
        {"cut off", "<localization><record><ID>ID_LEVEL</ID><EN>Level </EN></record><record><ID>"},
        {"not XML", "ID_LEVEL=Level"},
        {"empty", ""},
    };
    for (const BrokenCase& c : cases) {
        // The file of the previous round is removed first. The case without a table relies on
        // this, and it differs from the empty case, where a file exists but holds nothing.
        std::filesystem::remove(content / "localization.xml");
        if (c.table != nullptr) {
            WriteTable(c.table);
        }
        // Cleared in each round so that the count of one below belongs to this case alone.
        warnings.clear();
        const LocalizeManager& manager = Manager("en-US");
        EXPECT_TRUE(manager.m_Dictionary.empty()) << c.what;
        EXPECT_EQ(manager.GetTextByID("ID_LEVEL"), "NULL") << c.what;
        EXPECT_EQ(manager.GetGroupNameByID(7), "NULL") << c.what;
        EXPECT_EQ(manager.GetFont(), "Font/English") << c.what; // fonts are still found
        // Two lookups have failed by now, yet there is still one line, so the log reports the
        // table and not the single texts.
        const auto lines = LocalizationWarnings();
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_NE(lines[0].find("NULL"), std::string::npos) << lines[0];
    }
}

TEST_F(LocalizeManagerTest, NoContentAtAllShowsNullAndHasNoFont) {
    // The manager is added by hand here because the language must be set before AddComponent,
    // which wakes it at once.
    engine::Application::SetSystemLanguages({"ja"});
    engine::GameObject& object = scene.CreateObject("LocalizeManager");
    const auto& manager = object.AddComponent<LocalizeManager>(); // wakes with no resources
    EXPECT_TRUE(manager.IsJP());
    EXPECT_EQ(manager.GetTextByID("ID_LEVEL"), "NULL");
    EXPECT_EQ(manager.GetFont(), "");
}

TEST_F(LocalizeManagerTest, AMissingFontLeavesNoFontWithALogLine) {
    std::filesystem::remove(content / "Font/Korean.ttf");
    const LocalizeManager& manager = Manager("ko");
    // The font falls back to an empty path and not to the English one; the texts are not affected.
    EXPECT_EQ(manager.GetFont(), "");
    EXPECT_EQ(manager.GetTextByID("ID_CHESS"), "체스");
    const auto lines = LocalizationWarnings();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Font/Korean"), std::string::npos) << lines[0];
}

TEST_F(LocalizeManagerTest, DuplicateKeysAreOneWarningAndTheLaterRecordWins) {
    // Four records share two keys. Both keys are named in a single warning, and for each the
    // second text replaces the first.
    WriteTable("<t><record><ID>ID_A</ID><EN>first</EN></record><record><ID>ID_A</ID><EN>second</EN></record>"
               "<record><ID>ID_B</ID><EN>b</EN></record><record><ID>ID_B</ID><EN>b2</EN></record></t>");
    const LocalizeManager& manager = Manager("en");
    EXPECT_EQ(manager.GetTextByID("ID_A"), "second");
    EXPECT_EQ(manager.GetTextByID("ID_B"), "b2");
    const auto lines = LocalizationWarnings();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"ID_A\", \"ID_B\""), std::string::npos) << lines[0];
}

TEST_F(LocalizeManagerTest, TheInstanceLivesAsLongAsItsManagerAndSurvivesSceneChanges) {
    LocalizeManager& manager = Manager("en");
    EXPECT_TRUE(manager.gameObject().survivesSceneChange());
    // Unloading the scene spares the manager; it goes away when its own object is destroyed.
    scene.Unload();
    EXPECT_EQ(LocalizeManager::Instance(), &manager);
    scene.Destroy(manager.gameObject());
    scene.FlushDestroys();
    EXPECT_EQ(LocalizeManager::Instance(), nullptr);
}

TEST_F(LocalizeManagerTest, AnOlderManagerGoingAwayKeepsTheNewerOne) {
    LocalizeManager& older = Manager("en");
    LocalizeManager& newer = Manager("ja");
    // The older manager must clear the instance pointer only if it still points to itself,
    // otherwise the game would lose the newer one here.
    scene.Destroy(older.gameObject());
    scene.FlushDestroys();
    EXPECT_EQ(LocalizeManager::Instance(), &newer);
}

TEST_F(LocalizeManagerTest, TheBuilderWakesTheManagerWithTheContextsContentAndLanguage) {
    engine::Application::SetSystemLanguages({"fr"});
    SceneContext ctx;
    ctx.resources = engine::Resources(content.path());
    // The context's language acts as the override, so the system's French is not consulted.
    ctx.language = "CNS";
    const LocalizeManager& manager = BuildLocalization(scene, ctx);
    EXPECT_EQ(LocalizeManager::Instance(), &manager);
    EXPECT_TRUE(manager.IsCNS());
    EXPECT_EQ(manager.GetGroupNameByID(7), "国际象棋");
    EXPECT_EQ(manager.GetFont(), "Font/ChineseS");

    // An empty language hands the choice back to the system, and French leads to English.
    ctx.language.clear();
    engine::Scene other;
    EXPECT_TRUE(BuildLocalization(other, ctx).IsEnglish()); // from the system language
}

} // namespace
} // namespace spritz::testing

namespace spritz::testing {
namespace {

// Uses the base fixture because the content comes from the project's own folder and not from the
// small table the other tests write.
TEST_F(LocalizeTest, TheShippedTableNamesEveryGroupInEveryLanguage) {
    SceneContext ctx;
    ctx.resources = engine::Resources(SPRITZ_TEST_CONTENT_DIR);
    for (const char* code : {"EN", "JP", "KR", "CNS", "CNT"}) {
        ctx.language = code;
        const LocalizeManager& manager = BuildLocalization(scene, ctx);
        EXPECT_EQ(manager.GetFont(), FontResourceForLanguage(code)) << code;
        // Twelve groups in five languages make sixty names. NULL would mean that a key is missing
        // and an empty text that a translation is, so both are checked.
        for (int group = 0; group < 12; ++group) {
            const std::string name = manager.GetGroupNameByID(group);
            EXPECT_NE(name, "NULL") << code << " group " << group;
            EXPECT_NE(name, "") << code << " group " << group;
        }
        EXPECT_NE(manager.GetTextByID("ID_CHRISTMAS"), "NULL") << code;
    }
    // Comparing with an empty list, and not just a count, prints the unexpected warnings on
    // failure.
    EXPECT_EQ(LocalizationWarnings(), std::vector<std::string>{});
}

} // namespace
} // namespace spritz::testing

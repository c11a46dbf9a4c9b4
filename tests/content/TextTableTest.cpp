/*
 * Checks the table loader and the key scan on small fixtures, then applies both to the shipped
 * table. Gaps joins the two halves: it takes used keys with their places and a loaded table, and
 * returns one readable message per missing record or text. The fixture tests pin down what the
 * helpers report, and the shipped-table tests rely on that to judge the real content and sources.
 */
#include "TextTable.hpp"

#include "content/Catalog.hpp"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace spritz::testing {
namespace {

const std::filesystem::path kFixtures = SPRITZ_TEST_FIXTURES;
const std::filesystem::path kShippedTable =
    std::filesystem::path(SPRITZ_TEST_CONTENT_DIR) / "localization.xml";

// What the game would show as "NULL" or as an empty label: each key used in
// code that the table lacks, or lacks (or leaves empty) in one language.
std::vector<std::string> Gaps(const std::map<std::string, std::string>& usedKeys, const TextTable& table) {
    std::vector<std::string> gaps;
    for (const auto& [key, where] : usedKeys) {
        const auto record = table.find(key);
        if (record == table.end()) {
            gaps.push_back(key + " (used at " + where + ") is not in the table");
            // A missing record gives one message and skips the language loop, which would
            // otherwise need a record to look in.
            continue;
        }
        for (const auto& language : content::kLanguages) {
            const auto text = record->second.find(std::string(language.code));
            // An absent language and an empty one give the same message. A text of spaces alone
            // counts as present.
            if (text == record->second.end() || text->second.empty()) {
                gaps.push_back(key + " has no " + std::string(language.code) + " text");
            }
        }
    }
    return gaps;
}

TEST(TextTableFormat, ReadsRecordsWhereverTheyStandWithTextAsWritten) {
    const TextTableLoad load = LoadTextTable(kFixtures / "localization.xml");
    ASSERT_EQ(load.error, "");
    EXPECT_EQ(load.table.at("ID_LEVEL").at("EN"), "Level "); // the trailing space is kept
    EXPECT_EQ(load.table.at("ID_LEVEL").at("JP"), "レベル ");
    EXPECT_EQ(load.table.at("ID_COMPLETED").at("KR"), "완료!"); // nested record, ID after the text
    // The fixture holds this key twice: the count shows both records, and the text checked next
    // comes from the later one.
    EXPECT_EQ(load.keyCount.at("ID_TWICE"), 2);
    EXPECT_EQ(load.table.at("ID_TWICE").at("EN"), "again");
}

TEST(TextTableFormat, ReportsABrokenDocument) {
    EXPECT_NE(LoadTextTable(kFixtures / "broken.xml").error, "");
    EXPECT_NE(LoadTextTable(kFixtures / "no_such_table.xml").error, "");
}

TEST(TextKeyScan, FindsEveryKeyLiteralInSourcesAndNothingElse) {
    const auto keys = ScanTextKeys(kFixtures / "game_sources");
    std::set<std::string> found;
    for (const auto& [key, where] : keys) {
        found.insert(key);
    }
    // Comparing whole sets catches both a key the scan missed and one it should not have picked
    // up.
    EXPECT_EQ(found, (std::set<std::string>{"ID_COMPLETED", "ID_LEVEL", "ID_NOT_IN_THE_TABLE"}));
    EXPECT_NE(keys.at("ID_LEVEL").find("Hud.cpp:5"), std::string::npos) << keys.at("ID_LEVEL");
}

TEST(TextKeyScan, AKeyTheTableLacksIsAGap) {
    const auto gaps =
        Gaps(ScanTextKeys(kFixtures / "game_sources"), LoadTextTable(kFixtures / "localization.xml").table);
    // The order is fixed: usedKeys is a sorted map, so ID_COMPLETED comes before ID_LEVEL, and
    // within a key the messages follow kLanguages. ID_NOT_IN_THE_TABLE sorts after both, which is
    // why its message is looked for at the back.
    const std::vector<std::string> expected = {
        "ID_COMPLETED has no JP text", "ID_COMPLETED has no CNS text", "ID_COMPLETED has no CNT text",
        "ID_LEVEL has no KR text",     "ID_LEVEL has no CNS text",     "ID_LEVEL has no CNT text",
    };
    // Two keys lacking three languages each give 6 messages, and the missing record adds 1, so 7
    // in all. This must be an ASSERT, because the loop below indexes gaps by the expected size.
    ASSERT_EQ(gaps.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(gaps[i], expected[i]);
    }
    EXPECT_NE(gaps.back().find("ID_NOT_IN_THE_TABLE (used at"), std::string::npos) << gaps.back();
}

TEST(ShippedTextTable, HasOneCompleteRecordPerKeyInAllFiveLanguages) {
    const TextTableLoad load = LoadTextTable(kShippedTable);
    ASSERT_EQ(load.error, "") << kShippedTable;
    ASSERT_FALSE(load.table.empty());
    // Duplicates have to be found through keyCount, since load.table has already merged them into
    // one entry. A record without an ID also fails here, as its empty key lacks the prefix.
    for (const auto& [key, count] : load.keyCount) {
        EXPECT_EQ(count, 1) << "duplicate key " << key;
        EXPECT_TRUE(key.starts_with("ID_")) << "key \"" << key << "\" breaks the ID_ convention";
    }
    for (const auto& [key, texts] : load.table) {
        // The count alone would accept a wrong language code in place of a right one, and Gaps
        // alone would accept an extra column. Together they prove that each record has exactly the
        // expected languages.
        EXPECT_EQ(texts.size(), content::kLanguages.size()) << key << " has other columns than the five";
    }
    // Every key of the table is passed as used, so Gaps can only report missing or empty languages
    // here, never a missing record.
    std::map<std::string, std::string> everyKey;
    for (const auto& [key, texts] : load.table) {
        everyKey[key] = "the table";
    }
    const auto gaps = Gaps(everyKey, load.table);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(gaps.empty()) << gaps.front();
}

TEST(ShippedTextTable, HoldsTheKeysTheGameLooksUpByName) {
    // Group names in group-id order, daily names, the holiday name and the
    // captions the game composes itself.
    const std::vector<std::string> required = {"ID_KITCHEN_WARE",
                                               "ID_CONQUEROR",
                                               "ID_GARDEN",
                                               "ID_TOYS",
                                               "ID_PAINTED_KITCHEN",
                                               "ID_GOLDEN_CONQUEROR",
                                               "ID_COLORFUL_GARDEN",
                                               "ID_CHESS",
                                               "ID_MUSICAL_INSTRUMENT",
                                               "ID_GOLDEN_CHESS",
                                               "ID_HOUSE_WARE",
                                               "ID_ROOM",
                                               "ID_CRYSTAL_PETS",
                                               "ID_CRYSTAL_CHESS",
                                               "ID_CRYSTAL_GARDEN",
                                               "ID_CRYSTAL_CONQUEROR",
                                               "ID_CRYSTAL_KITCHEN",
                                               "ID_CRYSTAL_TOYS",
                                               "ID_CHRISTMAS",
                                               "ID_LEVEL",
                                               "ID_COMPLETED",
                                               "ID_DAY",
                                               "ID_PLAY_NOW",
                                               "ID_NEW_COLLECTION_COME_IN",
                                               "ID_NEW_COLLECTION_ARE_AVAILABLE",
                                               "ID_COMING_SOON",
                                               "ID_LOSE_IT",
                                               "ID_THANK_YOU"};
    // The load error is not asserted here: a table that failed to parse is empty, and then each
    // required key is reported as missing.
    const TextTable table = LoadTextTable(kShippedTable).table;
    for (const auto& key : required) {
        EXPECT_TRUE(table.contains(key)) << key;
    }
    // Captions followed directly by a number end in a space where the
    // language puts one.
    EXPECT_EQ(table.at("ID_LEVEL").at("EN"), "Level ");
    // The lookups use at(), which throws when the key or language is absent, and GoogleTest turns
    // that into a failure of this test.
    EXPECT_EQ(table.at("ID_DAY").at("EN"), "Day ");
}

TEST(ShippedTextTable, CoversEveryKeyTheGameAndItsContentToolsUse) {
    // The level generator writes collection names into the level data, so
    // its keys count as used too.
    for (const auto* root : {SPRITZ_TEST_GAME_SOURCES, SPRITZ_TEST_TOOL_SOURCES}) {
        // Each gap becomes its own non-fatal failure, so one run lists them all. The scan and the
        // loaded table are temporaries, but Gaps returns its messages by value, so the loop does
        // not depend on them.
        for (const auto& gap : Gaps(ScanTextKeys(root), LoadTextTable(kShippedTable).table)) {
            ADD_FAILURE() << gap;
        }
    }
}

} // namespace
} // namespace spritz::testing

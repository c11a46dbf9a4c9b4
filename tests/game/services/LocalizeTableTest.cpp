/*
 * Feeds XML documents written inline to ParseLocalizeTable and compares the key-to-text map, the
 * error string, the record count and the list of repeated keys that come back. Most tests are
 * tables of cases run through one loop, which prints the row's label, language or document on a
 * failure so that the bad row can be found. The tests share no fixture. Together they fix which
 * elements count as records, how a text is gathered from its markup, and what a failed parse
 * leaves behind.
 */
#include "game/services/LocalizeTable.hpp"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace spritz {
namespace {

using Texts = std::map<std::string, std::string>;

struct RecordCase {
    const char* what;
    const char* document;
    Texts expected; // in English
};

TEST(LocalizeTable, RecordsAreReadByTheirChildrenInOrder) {
    const RecordCase cases[] = {
        {"the plain layout", "<t><record><ID>A</ID><EN>a</EN><JP>j</JP></record></t>", {{"A", "a"}}},
        {"ID after the text", "<t><record><EN>a</EN><ID>A</ID></record></t>", {{"A", "a"}}},
        {"no column of the language", "<t><record><ID>A</ID><JP>j</JP></record></t>", {{"A", ""}}},
        {"no ID", "<t><record><EN>a</EN></record></t>", {{"", "a"}}},
        {"an empty record", "<t><record/></t>", {{"", ""}}},
        {"a repeated child: the later wins",
         "<t><record><ID>X</ID><EN>a</EN><ID>A</ID><EN>b</EN></record></t>",
         {{"A", "b"}}},
        {"names are case-sensitive",
         "<t><record><id>x</id><ID>A</ID><en>no</en><EN>a</EN></record></t>",
         {{"A", "a"}}},
        {"records at any depth, any root",
         "<any><g><record><ID>A</ID><EN>a</EN></record><h><record><ID>B</ID><EN>b</EN></record></h></g></"
         "any>",
         {{"A", "a"}, {"B", "b"}}},
        {"a record inside a record is one too",
         "<t><record><ID>A</ID><EN>a</EN><record><ID>B</ID><EN>b</EN></record></record></t>",
         {{"A", "a"}, {"B", "b"}}},
        {"elements of other names are not records", "<t><records><ID>A</ID><EN>a</EN></records></t>", {}},
        {"grandchildren are not children",
         "<t><record><x><ID>A</ID></x><EN>a</EN></record></t>",
         {{"", "a"}}},
        {"a root with no records", "<t/>", {}},
    };
    for (const RecordCase& c : cases) {
        const LocalizeTable table = ParseLocalizeTable(c.document, "EN");
        // The error is checked as well as the texts: a failed parse also gives an empty map, so
        // the rows that expect {} would pass by mistake on the texts alone.
        EXPECT_EQ(table.error, "") << c.what;
        EXPECT_EQ(table.texts, c.expected) << c.what;
    }
}

// A text is the character data at any depth below the column element, joined in document order,
// and nothing is trimmed. The entity row decodes to bytes: U+4E2D becomes E4 B8 AD in UTF-8.
TEST(LocalizeTable, TextIsTheCharacterDataAsWritten) {
    const RecordCase cases[] = {
        {"spaces around the text stay",
         "<t><record><ID>A</ID><EN>  Level \n</EN></record></t>",
         {{"A", "  Level \n"}}},
        {"a text of spaces stays", "<t><record><ID>A</ID><EN>   </EN></record></t>", {{"A", "   "}}},
        {"a key with spaces keeps them", "<t><record><ID> A </ID><EN>a</EN></record></t>", {{" A ", "a"}}},
        {"entities are decoded",
         "<t><record><ID>A</ID><EN>&lt;b&gt; &amp; &#x4E2D;</EN></record></t>",
         {{"A", "<b> & \xE4\xB8\xAD"}}},
        {"CDATA is text",
         "<t><record><ID>A</ID><EN><![CDATA[<i>x</i>]]></EN></record></t>",
         {{"A", "<i>x</i>"}}},
        {"comments are left out",
         "<t><record><ID>A</ID><EN>x<!-- note -->y</EN><!-- c --></record></t>",
         {{"A", "xy"}}},
        {"markup inside a text gives its character data",
         "<t><record><ID>A</ID><EN>a<b>b<i>c</i></b>d</EN></record></t>",
         {{"A", "abcd"}}},
        {"UTF-8 passes through",
         "<t><record><ID>A</ID><EN>\xE3\x83\xAC\xE3\x83\x99\xE3\x83\xAB</EN></record></t>",
         {{"A", "\xE3\x83\xAC\xE3\x83\x99\xE3\x83\xAB"}}},
    };
    for (const RecordCase& c : cases) {
        EXPECT_EQ(ParseLocalizeTable(c.document, "EN").texts, c.expected) << c.what;
    }
}

TEST(LocalizeTable, EachLanguageReadsItsOwnColumn) {
    const char* document =
        "<t><record><ID>ID_LEVEL</ID><EN>Level </EN><JP>レベル </JP><KR>레벨 </KR><CNS>关卡 </CNS><CNT>關卡 "
        "</CNT></record></t>";
    // The record has no VN column, yet its key must still be present, with an empty text, rather
    // than be dropped.
    const std::map<std::string, std::string> expected = {
        {"EN", "Level "}, {"JP", "レベル "}, {"KR", "레벨 "}, {"CNS", "关卡 "}, {"CNT", "關卡 "}, {"VN", ""},
    };
    for (const auto& [language, text] : expected) {
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(ParseLocalizeTable(document, language).texts, (Texts{{"ID_LEVEL", text}})) << language;
    }
}

// The two records without an ID share the empty key, so they count as duplicates of each other. A
// goes from 1 to 2 to 3 and is repeated twice, but appears once in duplicateKeys.
TEST(LocalizeTable, ADuplicateKeyTakesTheLaterRecordAndIsListedOnce) {
    const LocalizeTable table =
        ParseLocalizeTable("<t><record><ID>A</ID><EN>1</EN></record>"
                           "<record><ID>B</ID><EN>b</EN></record>"
                           "<record><ID>A</ID><EN>2</EN></record>"
                           "<record><ID>A</ID><EN>3</EN></record>"
                           "<record><EN>x</EN></record><record><EN>y</EN></record></t>",
                           "EN");
    EXPECT_EQ(table.texts, (Texts{{"A", "3"}, {"B", "b"}, {"", "y"}}));
    EXPECT_EQ(table.duplicateKeys, (std::vector<std::string>{"A", ""}));
    // The count is of record elements, not of keys: six were read although only three texts
    // remain.
    EXPECT_EQ(table.records, 6u);
}

// An empty or blank document is a failure, unlike the bare root in the first test, which parses
// and merely holds no record. The error string is what tells the two apart, since both leave the
// map empty.
TEST(LocalizeTable, ADocumentThatDoesNotParseGivesNoTextsAtAll) {
    const char* broken[] = {
        "",
        "   ",
        "not xml",
        // The records before the fault are not kept either.
        "<t><record><ID>A</ID><EN>a</EN></record><record><ID>B</ID><EN>b</record></t>",
        "<t><record><ID>A</ID><EN>a</EN></record>",
        "<t></u>",
    };
    for (const char* document : broken) {
        const LocalizeTable table = ParseLocalizeTable(document, "EN");
        EXPECT_NE(table.error, "") << document;
        EXPECT_TRUE(table.texts.empty()) << document;
        EXPECT_EQ(table.records, 0u) << document;
    }
}

// The only record sits below 200000 open elements. With one call frame per level, even 100 bytes a
// frame would take about 20 MB of stack, more than a thread usually has, so a recursive reader
// would crash here instead of failing a check.
TEST(LocalizeTable, DeepNestingIsReadWithoutRecursion) {
    constexpr int kDepth = 200000;
    std::string document;
    for (int i = 0; i < kDepth; ++i) {
        document += "<d>";
    }
    document += "<record><ID>A</ID><EN>deep</EN></record>";
    for (int i = 0; i < kDepth; ++i) {
        document += "</d>";
    }
    EXPECT_EQ(ParseLocalizeTable(document, "EN").texts, (Texts{{"A", "deep"}}));
}

} // namespace
} // namespace spritz

/*
 * Checks that the font of each language has the glyphs its texts need, by collecting the
 * characters of that language's column in the text table and asking the font which ones it lacks.
 * The remaining tests pin down what this check rests on: opening fonts by resource name, finding
 * and describing missing glyphs, and decoding UTF-8. SDL_ttf is started once for the suite, before
 * the first font is opened, and shut down after the last test.
 */
#include "engine/assets/Fonts.hpp"

#include "TextTable.hpp"
#include "content/Catalog.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace spritz::testing {
namespace {

class Fonts : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }

    const engine::Resources resources_{SPRITZ_TEST_CONTENT_DIR};
};

TEST_F(Fonts, EachLanguagesFontCoversEveryCharacterOfItsColumn) {
    const TextTable table = LoadTextTable(resources_.Root() / "localization.xml").table;
    ASSERT_FALSE(table.empty());
    for (const auto& language : content::kLanguages) {
        const engine::FontHandle font = engine::OpenFont(resources_, language.font, 32);
        ASSERT_TRUE(font) << language.font;
        // The numbers, signs and day format the game writes around the texts.
        std::string everything = "0123456789%:+x ";
        // The two Chinese columns also need the characters written around a day number, which need
        // not occur in the table itself.
        if (language.code == "CNS" || language.code == "CNT") {
            everything += "第天";
        }
        for (const auto& [key, texts] : table) {
            everything += texts.at(std::string(language.code));
        }
        const std::u32string missing = engine::MissingGlyphs(font.get(), everything);
        EXPECT_TRUE(missing.empty()) << language.font << " lacks " << engine::DescribeCodePoints(missing);
    }
}

TEST_F(Fonts, TheCoverageCheckSeesAMissingGlyph) {
    const engine::FontHandle latin = engine::OpenFont(resources_, "Font/English", 32);
    ASSERT_TRUE(latin);
    // The text holds 完 twice, but a missing character is reported only once.
    EXPECT_EQ(engine::MissingGlyphs(latin.get(), "Level 完成 完"), U"完成");
    EXPECT_EQ(engine::DescribeCodePoints(U"完成"), "U+5B8C U+6210");
    // Without a font, every character of the text counts as missing instead of the call failing.
    EXPECT_EQ(engine::MissingGlyphs(nullptr, "ab"), U"ab");
}

TEST_F(Fonts, EveryFontResourceOpensAndAMissingOneIsNull) {
    for (const auto& language : content::kLanguages) {
        EXPECT_TRUE(engine::OpenFont(resources_, language.font, 20)) << language.font;
    }
    EXPECT_FALSE(engine::OpenFont(resources_, "Font/Klingon", 20));
}

TEST(Utf8, DecodesCharactersAndReplacesMalformedBytes) {
    struct Case {
        std::string text;
        std::u32string expected;
        std::size_t malformed;
    };
    // Malformed input gives one U+FFFD per rejected byte, so the count matches the number of
    // replacements: the cut-short E3 81 gives two, not one for the whole sequence.
    const std::vector<Case> cases = {
        {"", U"", 0},
        {"Level 3", U"Level 3", 0},
        {"レベル", U"レベル", 0},
        {"레벨 第天", U"레벨 第天", 0},
        {"\xF0\x9F\x8E\x81", U"\U0001F381", 0}, // four bytes
        {"a\xFF"
         "b",
         U"a\uFFFDb", 1},                                     // a byte that never leads
        {"\xC0\xAF", U"\uFFFD\uFFFD", 2},                     // overlong slash
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD", 3},           // a surrogate
        {"\xE3\x81", U"\uFFFD\uFFFD", 2},                     // cut short
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", 4}, // past U+10FFFF
    };
    for (const auto& c : cases) {
        // Starts at a value no case expects, so a decoder that never writes the count is noticed,
        // even where 0 is expected.
        std::size_t malformed = 99;
        EXPECT_EQ(engine::DecodeUtf8(c.text, &malformed), c.expected) << c.text;
        EXPECT_EQ(malformed, c.malformed) << c.text;
    }
}

} // namespace
} // namespace spritz::testing

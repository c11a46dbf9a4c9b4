/*
 * Checks where WrapText may break a line in English, Chinese, Japanese and Korean. Each table row
 * gives a text, a width and the expected result, and one parameterised test runs them all. Width
 * is measured by a callback, so the numbers depend on no font.
 */
#include "engine/assets/Fonts.hpp"
#include "engine/ui/TextWrap.hpp"

#include <gtest/gtest.h>
#include <string>

namespace engine::test {
namespace {

// Every character one unit wide, so a case's width reads as a character count.
int CharacterCount(std::string_view line) {
    // Counting bytes would not do: a Chinese character takes three bytes in UTF-8 but must measure
    // 1.
    return static_cast<int>(DecodeUtf8(line).size());
}

struct WrapCase {
    // Becomes the end of the test's name, so it must be unique and hold no spaces or punctuation.
    const char* name;
    const char* text;
    int width;
    const char* wrapped;
};

class TextWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrapTest, BreaksWhereTheLanguageAllows) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(WrapText(c.text, c.width, CharacterCount), c.wrapped);
}

// Breaks are evened out, not greedy: at width 15 "Give us five" (12) would fit but leave "stars"
// alone, so the lines are 7 and 10 long. A word that can't be broken may exceed the width.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrapTest,
    ::testing::Values(
        WrapCase{"EnglishAtSpaces", "Do you like Spritz?", 12, "Do you like\nSpritz?"},
        WrapCase{"EnglishEvenlyNoLoneLastWord", "Give us five stars", 15, "Give us\nfive stars"},
        WrapCase{"EnglishLongWordStaysWhole", "Supercalifragilistic is", 5, "Supercalifragilistic\nis"},
        WrapCase{"FitsUnchanged", "Tap to continue", 40, "Tap to continue"},
        WrapCase{"NoWidthUnchanged", "一二三四五六", 0, "一二三四五六"},
        WrapCase{"LineBreaksKept", "ab cd\nef gh", 10, "ab cd\nef gh"},
        WrapCase{"ChineseBetweenCharactersEvenly", "一二三四五六", 4, "一二三\n四五六"},
        WrapCase{"ChineseStopNeverStartsALine", "一二三。四五", 3, "一二\n三。\n四五"},
        WrapCase{"ChineseQuestionMarkStaysWithItsWord", "你喜歡嗎？好", 4, "你喜歡\n嗎？好"},
        WrapCase{"ChineseCommaStaysWithItsWord", "一二三，四五六", 3, "一二\n三，四\n五六"},
        WrapCase{"OpeningBracketNeverEndsALine", "一二「三四」", 3, "一二\n「三\n四」"},
        WrapCase{"ChineseAroundLatinWord", "喜歡 Spritz 嗎？", 8, "喜歡\nSpritz\n嗎？"},
        WrapCase{"JapaneseSmallKanaStayWithTheirSyllable", "ちょっとまって", 4, "ちょっと\nまって"},
        WrapCase{"JapaneseLongVowelMarkNeverStartsALine", "スプレーです", 3, "スプ\nレー\nです"},
        WrapCase{"KoreanAtSpacesOnly", "스프리츠 좋아하세요", 6, "스프리츠\n좋아하세요"},
        WrapCase{"KoreanWordStaysWhole", "좋아하세요", 3, "좋아하세요"}),
    [](const ::testing::TestParamInfo<WrapCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace engine::test

/*
 * Checks the functions that turn system language tags into the game's five language codes, and
 * those codes into font paths. Tags are matched loosely, in either letter case and with hyphens or
 * underscores, whereas codes must match exactly. Whatever is not recognised ends in English or its
 * font.
 */
#include "game/services/LocalizeLanguage.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace spritz {
namespace {

struct TagCase {
    const char* tag;
    const char* code;
};

// For Chinese a script outranks the region: zh-Hans-HK is Simplified although zh-HK alone is
// Traditional. The language part must match as a whole, so jav is not taken for ja.
TEST(LocalizeLanguage, SystemLanguageTagsMapToTheFiveCodes) {
    const TagCase cases[] = {
        {"ja", "JP"},
        {"ja-JP", "JP"},
        {"ja_JP.UTF-8", "JP"},
        {"ko", "KR"},
        {"ko-KR", "KR"},
        {"zh-CN", "CNS"},
        {"zh-SG", "CNS"},
        {"zh_CN.GB2312", "CNS"},
        {"zh-Hans", "CNS"},
        {"zh-Hans-HK", "CNS"},
        {"zh-TW", "CNT"},
        {"zh-HK", "CNT"},
        {"zh-MO", "CNT"},
        {"zh-Hant", "CNT"},
        {"zh-Hant-CN", "CNT"},
        {"ZH-tw", "CNT"},
        {"zh_TW.UTF-8@x", "CNT"},
        // Chinese with neither script nor region says nothing of the writing.
        {"zh", "EN"},
        {"fr", "EN"},
        {"fr-FR", "EN"},
        {"en-US", "EN"},
        {"de", "EN"},
        {"vi-VN", "EN"},
        {"jav", "EN"},
        {"C", "EN"},
        {"", "EN"},
        {"-", "EN"},
        {"zh-", "EN"},
    };
    for (const TagCase& c : cases) {
        EXPECT_EQ(LanguageCodeForTag(c.tag), c.code) << "tag \"" << c.tag << "\"";
    }
}

TEST(LocalizeLanguage, TheMostPreferredSystemLanguageDecides) {
    // Japanese is offered but comes second, and the list is not searched past its first entry.
    EXPECT_EQ(LanguageCodeForSystem({"fr-FR", "ja-JP"}), "EN");
    EXPECT_EQ(LanguageCodeForSystem({"ko-KR", "en-US"}), "KR");
    EXPECT_EQ(LanguageCodeForSystem({}), "EN");
}

TEST(LocalizeLanguage, EachCodeHasItsFontAndAnyOtherCodeTheEnglishOne) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"EN", "Font/English"},   {"JP", "Font/Japanese"}, {"KR", "Font/Korean"},  {"CNS", "Font/ChineseS"},
        {"CNT", "Font/ChineseT"}, {"VN", "Font/English"},  {"jp", "Font/English"}, {"", "Font/English"},
    };
    // Lower-case jp gets the English font, so callers need the exact code.
    for (const auto& [code, font] : cases) {
        EXPECT_EQ(FontResourceForLanguage(code), font) << code;
    }
}

TEST(LocalizeLanguage, OnlyTheFiveCodesExactlyAsWrittenAreCodes) {
    for (const char* code : {"EN", "JP", "KR", "CNS", "CNT"}) {
        EXPECT_TRUE(IsLanguageCode(code)) << code;
    }
    // The last entry ends in a space, which is enough to make it fail.
    for (const char* other : {"en", "Jp", "CN", "VN", "ID", "", "EN "}) {
        EXPECT_FALSE(IsLanguageCode(other)) << other;
    }
}

} // namespace
} // namespace spritz

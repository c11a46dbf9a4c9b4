#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace spritz {

// The codes of the languages the game is shown in. They are also the names of
// the text table's columns.
struct LanguageCode {
    static constexpr std::string_view EN = "EN";
    static constexpr std::string_view JP = "JP";
    static constexpr std::string_view KR = "KR";
    static constexpr std::string_view CNS = "CNS";
    static constexpr std::string_view CNT = "CNT";
};

// The code for a system language tag ("ja", "ko-KR", "zh-TW", "zh-Hans-CN",
// "zh_HK.UTF-8"): Japanese, Korean, Simplified and Traditional Chinese have
// their own; every other language is English. Chinese needs a script or a
// region to tell which writing it is; plain "zh" is English.
std::string LanguageCodeForTag(std::string_view tag);

// The code for the user's preferred languages, most preferred first: the
// first one decides, as on a phone with one system language.
std::string LanguageCodeForSystem(const std::vector<std::string>& preferredTags);

// Whether `code` is one of the five codes above (exact, case-sensitive).
bool IsLanguageCode(std::string_view code);

// The font resource that covers a code's texts; English for an unknown code.
std::string_view FontResourceForLanguage(std::string_view code);

} // namespace spritz

/*
 * Maps system language tags to the game's language codes, and those codes to font resources. A tag
 * is cut into lower-case subtags; the first names the language, and for Chinese the others decide
 * the writing. Whatever is not recognised ends as English, so callers get a usable code for any
 * tag.
 */
#include "game/services/LocalizeLanguage.hpp"

#include "content/Catalog.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace spritz {
namespace {

// An unknown code falls back to the first language's font.
static_assert(content::kLanguages.front().code == LanguageCode::EN);

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char may hold.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The subtags of a tag, lower case: "zh_Hant-TW.UTF-8@x" gives zh, hant, tw.
std::vector<std::string> Subtags(std::string_view tag) {
    // Drops an encoding or modifier suffix; without one, find_first_of gives npos and the whole
    // tag is kept.
    tag = tag.substr(0, tag.find_first_of(".@"));
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The <= matters: an empty tag still yields one empty part, so the result is never empty.
    // "zh-TW" gives "zh" from 0 to 2 and "tw" from 3 to 5, then start is 6 and the loop ends.
    while (start <= tag.size()) {
        const std::size_t end = std::min(tag.find_first_of("-_", start), tag.size());
        parts.push_back(Lower(tag.substr(start, end - start)));
        start = end + 1;
    }
    return parts;
}

bool IsOneOf(const std::string& value, std::initializer_list<std::string_view> candidates) {
    return std::find(candidates.begin(), candidates.end(), value) != candidates.end();
}

// Chinese: the script says it outright; else the region's usual writing.
std::string_view ChineseCode(const std::vector<std::string>& subtags) {
    // The scripts get a full pass of their own before the regions, so "zh-Hant-CN" is Traditional
    // despite its region. Index 0 is the language itself.
    for (std::size_t i = 1; i < subtags.size(); ++i) {
        if (subtags[i] == "hant") {
            return LanguageCode::CNT;
        }
        if (subtags[i] == "hans") {
            return LanguageCode::CNS;
        }
    }
    for (std::size_t i = 1; i < subtags.size(); ++i) {
        if (IsOneOf(subtags[i], {"tw", "hk", "mo"})) {
            return LanguageCode::CNT;
        }
        if (IsOneOf(subtags[i], {"cn", "sg", "my"})) {
            return LanguageCode::CNS;
        }
    }
    return LanguageCode::EN;
}

} // namespace

std::string LanguageCodeForTag(std::string_view tag) {
    const std::vector<std::string> subtags = Subtags(tag);
    // front() is valid even for an empty tag, because Subtags returns at least one part.
    const std::string& language = subtags.front();
    if (language == "ja") {
        return std::string(LanguageCode::JP);
    }
    if (language == "ko") {
        return std::string(LanguageCode::KR);
    }
    if (language == "zh") {
        return std::string(ChineseCode(subtags));
    }
    return std::string(LanguageCode::EN);
}

std::string LanguageCodeForSystem(const std::vector<std::string>& preferredTags) {
    // Later entries are not tried: {"fr", "ja"} gives English, not Japanese.
    return preferredTags.empty() ? std::string(LanguageCode::EN) : LanguageCodeForTag(preferredTags.front());
}

bool IsLanguageCode(std::string_view code) {
    return std::any_of(content::kLanguages.begin(), content::kLanguages.end(),
                       [code](const content::Language& language) { return language.code == code; });
}

std::string_view FontResourceForLanguage(std::string_view code) {
    for (const content::Language& language : content::kLanguages) {
        if (language.code == code) {
            return language.font;
        }
    }
    // The static_assert above keeps English first in the list, which this fallback relies on.
    return content::kLanguages.front().font;
}

} // namespace spritz

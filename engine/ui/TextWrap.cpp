#include "engine/ui/TextWrap.hpp"

#include <vector>

namespace engine {

namespace {

// One character of the text: its code point and where its bytes start.
struct Character {
    char32_t code = 0;
    std::size_t offset = 0;
};

// The characters of `utf8`; a byte that starts no valid sequence counts as
// one character of its own (it only has to be stepped over, never shown here).
std::vector<Character> Characters(std::string_view utf8) {
    std::vector<Character> characters;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        char32_t code = length == 1 ? lead : static_cast<char32_t>(lead & (0x7F >> length));
        bool valid = length > 0 && i + length <= utf8.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        characters.push_back({valid ? code : U'\uFFFD', i});
        i += valid ? length : 1;
    }
    return characters;
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Chinese characters, kana and the full-width forms: a line may break on
// either side of each. Hangul is not here: Korean breaks between words.
bool BreaksAround(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF) || // radicals, ideographic description
           (c >= 0x3000 && c <= 0x30FF) || // CJK symbols and punctuation, hiragana, katakana
           (c >= 0x31F0 && c <= 0x31FF) || // katakana extensions
           (c >= 0x3400 && c <= 0x4DBF) || // ideographs, extension A
           (c >= 0x4E00 && c <= 0x9FFF) || // unified ideographs
           (c >= 0xF900 && c <= 0xFAFF) || // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) || // full-width and half-width forms
           (c >= 0x20000 && c <= 0x3FFFF); // ideographs, supplementary planes
}

// Never at the start of a line: closing marks, stops, the prolonged sound
// mark, iteration marks and small kana.
bool NeverStartsLine(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"、。，．・：；！？）］｝」』】〉》〕〗〙〟〞ー々ゝゞヽヾ…‥〜～’”"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
        U"%,.!?:;)]}";
    return kClosing.find(c) != std::u32string_view::npos;
}

// Never at the end of a line: opening brackets and quotes.
bool NeverEndsLine(char32_t c) {
    static constexpr std::u32string_view kOpening = U"（［｛「『【〈《〔〖〘〝‘“([{";
    return kOpening.find(c) != std::u32string_view::npos;
}

// The byte offsets at which a new line may start, ascending, ending with the
// size of `paragraph` (a paragraph has no line break inside).
std::vector<std::size_t> BreakOffsets(std::string_view paragraph) {
    const std::vector<Character> characters = Characters(paragraph);
    std::vector<std::size_t> offsets;
    for (std::size_t i = 1; i < characters.size(); ++i) {
        const char32_t before = characters[i - 1].code;
        const char32_t after = characters[i].code;
        if (IsSpace(after)) {
            continue; // spaces stay on the line they follow
        }
        const bool allowed = IsSpace(before) || BreaksAround(before) || BreaksAround(after);
        if (allowed && !NeverStartsLine(after) && !NeverEndsLine(before)) {
            offsets.push_back(characters[i].offset);
        }
    }
    offsets.push_back(paragraph.size());
    return offsets;
}

std::string_view TrimEnd(std::string_view line) {
    while (!line.empty() && IsSpace(static_cast<unsigned char>(line.back()))) {
        line.remove_suffix(1);
    }
    return line;
}

// The lines of `paragraph` no wider than `maxWidth` (but for pieces wider on
// their own), each as long as it can be.
std::vector<std::string_view> GreedyLines(std::string_view paragraph, const std::vector<std::size_t>& offsets,
                                          int maxWidth, const TextWidth& width) {
    const auto line = [paragraph](std::size_t from, std::size_t to) {
        return TrimEnd(paragraph.substr(from, to - from));
    };
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t fitted = 0; // the end of the longest line from `start` that fits; 0: none yet
    std::size_t next = 0;
    while (next < offsets.size()) {
        const std::size_t end = offsets[next];
        if (width(line(start, end)) <= maxWidth) {
            fitted = end;
            ++next;
            continue;
        }
        if (fitted == 0) {
            fitted = end; // wider than the line on its own: it overflows
            ++next;
        }
        if (fitted == paragraph.size()) {
            break;
        }
        lines.push_back(line(start, fitted));
        start = fitted;
        fitted = 0;
        // The piece that did not fit is measured again on the new line.
    }
    lines.push_back(line(start, paragraph.size()));
    return lines;
}

// As few lines as the width allows, and as even as they can be: the
// narrowest width that needs no more lines, so that a last line of one
// word or one character plus its stop does not dangle under a full one.
void AppendWrapped(std::string& out, std::string_view paragraph, int maxWidth, const TextWidth& width) {
    const std::vector<std::size_t> offsets = BreakOffsets(paragraph);
    std::vector<std::string_view> lines = GreedyLines(paragraph, offsets, maxWidth, width);
    if (lines.size() > 1) {
        int low = 1;
        int high = maxWidth;
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (GreedyLines(paragraph, offsets, middle, width).size() <= lines.size()) {
                high = middle;
            } else {
                low = middle + 1;
            }
        }
        lines = GreedyLines(paragraph, offsets, low, width);
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out.append(i == 0 ? "" : "\n");
        out.append(lines[i]);
    }
}

} // namespace

std::string WrapText(std::string_view utf8, int maxWidth, const TextWidth& width) {
    if (maxWidth <= 0) {
        return std::string(utf8);
    }
    std::string out;
    out.reserve(utf8.size() + 8);
    for (std::size_t start = 0;;) {
        const std::size_t newline = utf8.find('\n', start);
        AppendWrapped(out, utf8.substr(start, newline == std::string_view::npos ? newline : newline - start),
                      maxWidth, width);
        if (newline == std::string_view::npos) {
            return out;
        }
        out.push_back('\n');
        start = newline + 1;
    }
}

} // namespace engine

/*
 * Opens font resources as owning handles and checks which characters a font can draw.
 * MissingGlyphs runs its text through DecodeUtf8 and asks the font about each code point;
 * DescribeCodePoints turns such a list into readable text.
 */
#include "engine/assets/Fonts.hpp"

#include "engine/core/Log.hpp"

#include <fmt/format.h>

namespace engine {
namespace {

// U+FFFD, the Unicode replacement character.
constexpr char32_t kReplacement = 0xFFFD;

// Length of the sequence a lead byte starts, 0 for a byte that cannot lead.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only start overlong forms, so
    // none of them may lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

} // namespace

void FontCloser::operator()(TTF_Font* font) const {
    // A handle may be destroyed after TTF_Quit, when the library can no longer close fonts; the
    // close is skipped then.
    if (font != nullptr && TTF_WasInit() != 0) {
        TTF_CloseFont(font);
    }
}

FontHandle OpenFont(const Resources& resources, std::string_view name, int pointSize) {
    if (TTF_WasInit() == 0) {
        Log::Error("fonts: cannot open \"{}\" before TTF_Init", name);
        return nullptr;
    }
    const auto file = resources.Find(name);
    if (!file) {
        return nullptr; // Find has logged what is missing
    }
    FontHandle font(TTF_OpenFontIndex(file->path.string().c_str(), pointSize, file->face));
    if (!font) {
        Log::Error("fonts: could not open \"{}\" ({}, face {}): {}", name, file->path.string(), file->face,
                   TTF_GetError());
    }
    return font;
}

std::u32string DecodeUtf8(std::string_view text, std::size_t* malformed) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t bad = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = SequenceLength(lead);
        char32_t code = 0;
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        if (valid) {
            // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2 to 4. E2 82
            // AC starts as 0x2, becomes 0x82 and ends as 0x20AC.
            code = length == 1 ? lead : static_cast<char32_t>(lead & (0x7F >> length));
            for (int k = 1; k < length && valid; ++k) {
                const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
                valid = (next & 0xC0) == 0x80;
                code = (code << 6) | (next & 0x3F);
            }
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // E0 80 AF, for example, decodes to 0x2F, below the 0x800 that three bytes must reach.
        if (valid && (code < smallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)) {
            valid = false;
        }
        if (valid) {
            out.push_back(code);
            i += static_cast<std::size_t>(length);
        } else {
            out.push_back(kReplacement);
            ++bad;
            // Stepping one byte keeps a good character after a broken lead: E2 41 gives U+FFFD and
            // "A". A cut-off E2 82 counts as two.
            ++i;
        }
    }
    if (malformed != nullptr) {
        *malformed = bad;
    }
    return out;
}

std::u32string MissingGlyphs(TTF_Font* font, std::string_view utf8) {
    std::u32string missing;
    for (const char32_t code : DecodeUtf8(utf8)) {
        if (code == U'\n' || code == U'\r' || code == U'\t') {
            continue;
        }
        const bool known = missing.find(code) != std::u32string::npos;
        // With a null font, each character other than line breaks and tabs is reported missing.
        if (!known && (font == nullptr || TTF_GlyphIsProvided32(font, static_cast<Uint32>(code)) == 0)) {
            missing.push_back(code);
        }
    }
    return missing;
}

std::string DescribeCodePoints(std::u32string_view codePoints) {
    std::string out;
    for (const char32_t code : codePoints) {
        // 0x41 and 0x1F600 give "U+0041 U+1F600".
        out += fmt::format("{}U+{:04X}", out.empty() ? "" : " ", static_cast<std::uint32_t>(code));
    }
    return out;
}

} // namespace engine

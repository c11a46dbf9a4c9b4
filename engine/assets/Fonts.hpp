#pragma once

#include "engine/assets/Resources.hpp"

#include <SDL_ttf.h>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct FontCloser {
    void operator()(TTF_Font* font) const;
};
using FontHandle = std::unique_ptr<TTF_Font, FontCloser>;

// Opens the font resource `name` ("Font/English") at `pointSize`, picking the
// face the resource map names inside a font collection. Needs TTF_Init.
// Returns null, with one log line, when the resource is missing or unreadable.
FontHandle OpenFont(const Resources& resources, std::string_view name, int pointSize);

// Decodes UTF-8 into code points. Each malformed sequence becomes U+FFFD and
// is counted in `malformed` when given.
std::u32string DecodeUtf8(std::string_view text, std::size_t* malformed = nullptr);

// The characters of `utf8` that `font` has no glyph for, each once, in order
// of first appearance. Line breaks and tabs are layout, not glyphs.
std::u32string MissingGlyphs(TTF_Font* font, std::string_view utf8);

// U+XXXX notation for log lines and test messages.
std::string DescribeCodePoints(std::u32string_view codePoints);

} // namespace engine

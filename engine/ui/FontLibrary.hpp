#pragma once

#include "engine/assets/Resources.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

using TTF_Font = struct _TTF_Font;

namespace engine {

class Texture2D;

enum class FontStyle { Normal, Bold, Italic, BoldItalic };
enum class TextAlign { Left, Center, Right };

// Opens fonts once per file, size and style and turns shaped UTF-8 into
// coverage textures (white, the glyphs in alpha). SDL_ttf has no fallback:
// a text's font must hold every character, which Text checks and logs.
//
// A font is named by a content resource ("Font/Japanese", which also picks
// the face inside a collection) once SetResources was called, or by a file path.
class FontLibrary {
  public:
    static FontLibrary& Instance();

    void SetResources(std::shared_ptr<const Resources> resources) { m_resources = std::move(resources); }

    // The font used when a label names none, or names one that cannot be read.
    void SetDefaultFont(std::string path) { m_defaultFont = std::move(path); }
    const std::string& defaultFont() const { return m_defaultFont; }

    // Null (after one log line per file) when neither the file nor the default opens.
    TTF_Font* Open(const std::string& path, int pixelSize, FontStyle style);

    // The text in white on transparent, rows bottom-up. wrapWidth 0 breaks only
    // at line breaks. Null for an empty text or an unusable font.
    std::shared_ptr<Texture2D> Rasterize(std::string_view utf8, const std::string& fontPath, int pixelSize,
                                         FontStyle style, int wrapWidth, TextAlign align);

    // The characters of the text the font has no glyph for (empty: it covers them).
    std::u32string Missing(const std::string& font, std::string_view utf8);
    bool Covers(const std::string& font, std::string_view utf8) { return Missing(font, utf8).empty(); }

    void CloseAll();
    ~FontLibrary();

  private:
    FontLibrary() = default;
    bool EnsureInit();
    // File and face of a font name; nothing when it names neither a resource nor a file.
    std::optional<ResourceFile> Locate(const std::string& font) const;

    struct Closer {
        void operator()(TTF_Font* font) const;
    };
    using Key = std::tuple<std::string, int, FontStyle>;
    std::map<Key, std::unique_ptr<TTF_Font, Closer>> m_fonts;
    std::map<std::string, bool> m_reported; // files whose failure was logged
    std::string m_defaultFont;
    std::shared_ptr<const Resources> m_resources;
    bool m_initialised = false;
};

} // namespace engine

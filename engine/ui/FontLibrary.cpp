/*
 * Opens fonts through SDL_ttf, caches them and renders text into white textures whose alpha
 * carries the glyph shapes. Open starts SDL_ttf when first needed, asks Locate for the file and
 * falls back to the default font. Rasterize takes a font from Open, breaks the lines itself, lets
 * SDL_ttf draw them and copies the pixels into a Texture2D. The cache owns the fonts, so pointers
 * returned by Open are borrowed.
 */
#include "engine/ui/FontLibrary.hpp"

#include "engine/assets/Fonts.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/TextWrap.hpp"

#include <SDL_ttf.h>
#include <cstring>
#include <filesystem>
#include <string>

namespace engine {

void FontLibrary::Closer::operator()(TTF_Font* font) const {
    // The library is a static and may be destroyed after SDL_ttf has shut down, when a font can no
    // longer be closed.
    if (font != nullptr && TTF_WasInit() != 0) {
        TTF_CloseFont(font);
    }
}

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::~FontLibrary() {
    CloseAll();
}

// Ends the life of every TTF_Font pointer that Open has returned; later calls open the fonts anew.
void FontLibrary::CloseAll() {
    m_fonts.clear();
}

bool FontLibrary::EnsureInit() {
    if (!m_initialised) {
        // A failed start leaves the flag unset, so the next call tries again.
        if (TTF_Init() != 0) {
            Log::Error("FontLibrary: SDL_ttf does not start: {}", TTF_GetError());
            return false;
        }
        m_initialised = true;
    }
    return true;
}

std::optional<ResourceFile> FontLibrary::Locate(const std::string& font) const {
    if (font.empty()) {
        return std::nullopt;
    }
    // A safe name without an extension is a resource, and a missing one is not then tried as a
    // path. "title" is looked up in the resources, while "title.ttf" goes to the file check below.
    if (m_resources && Resources::IsSafeName(font) && !std::filesystem::path(font).has_extension()) {
        return m_resources->Find(font); // logs a missing resource
    }
    std::error_code error;
    // The overload with an error code reports a bad path as false instead of throwing.
    if (std::filesystem::is_regular_file(font, error)) {
        return ResourceFile{font, 0};
    }
    return std::nullopt;
}

TTF_Font* FontLibrary::Open(const std::string& path, int pixelSize, FontStyle style) {
    if (!EnsureInit() || pixelSize <= 0) {
        return nullptr;
    }
    const std::string& name = path.empty() ? m_defaultFont : path;
    // The style is part of the key because it is set on the font object itself, so bold and normal
    // text of one size need separate objects.
    Key key{name, pixelSize, style};
    if (auto found = m_fonts.find(key); found != m_fonts.end()) {
        return found->second.get();
    }
    const auto file = Locate(name);
    // The face index picks one font out of a collection file.
    TTF_Font* font = file ? TTF_OpenFontIndex(file->path.string().c_str(), pixelSize, file->face) : nullptr;
    if (font == nullptr) {
        // The lookup inserts false for a new name, so each name is logged once however often it is
        // asked for.
        if (!m_reported[name]) {
            m_reported[name] = true;
            Log::Warning("FontLibrary: cannot open font '{}': {}", name,
                         name.empty() ? "no font set" : (file ? TTF_GetError() : "no such resource or file"));
        }
        // The recursion goes one level deep at most: the second call has the default name, which
        // fails this test.
        if (name != m_defaultFont && !m_defaultFont.empty()) {
            return Open(m_defaultFont, pixelSize, style);
        }
        return nullptr;
    }
    int ttfStyle = TTF_STYLE_NORMAL;
    if (style == FontStyle::Bold || style == FontStyle::BoldItalic) {
        ttfStyle |= TTF_STYLE_BOLD;
    }
    if (style == FontStyle::Italic || style == FontStyle::BoldItalic) {
        ttfStyle |= TTF_STYLE_ITALIC;
    }
    TTF_SetFontStyle(font, ttfStyle);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    m_fonts.emplace(key, std::unique_ptr<TTF_Font, Closer>(font));
    return font;
}

std::u32string FontLibrary::Missing(const std::string& font, std::string_view utf8) {
    TTF_Font* opened = Open(font, 16, FontStyle::Normal);
    // With no font at all, every character counts as missing. If only the named font fails, the
    // check runs against the default font.
    if (opened == nullptr) {
        return DecodeUtf8(utf8);
    }
    return MissingGlyphs(opened, utf8);
}

std::shared_ptr<Texture2D> FontLibrary::Rasterize(std::string_view utf8, const std::string& fontPath,
                                                  int pixelSize, FontStyle style, int wrapWidth,
                                                  TextAlign align) {
    if (utf8.empty()) {
        return nullptr;
    }
    TTF_Font* font = Open(fontPath, pixelSize, style);
    if (font == nullptr) {
        return nullptr;
    }
    // Set on every call, because the cached font is shared and keeps the alignment of the last
    // text drawn with it.
    TTF_SetFontWrappedAlign(font, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                               : TTF_WRAPPED_ALIGN_RIGHT);
    // Our own line breaks: SDL_ttf breaks at spaces only, which leaves Chinese
    // and Japanese lines starting with a closing mark or running past the label.
    const std::string text = WrapText(utf8, wrapWidth, [font](std::string_view line) {
        int w = 0;
        int h = 0;
        // The view need not end in a null character, which TTF_SizeUTF8 relies on.
        const std::string copy(line);
        return TTF_SizeUTF8(font, copy.c_str(), &w, &h) == 0 ? w : 0;
    });
    // Wrap length 0 makes SDL_ttf break only at the newlines in the text. White lets a tint give
    // the text its colour.
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (rendered == nullptr) {
        Log::Warning("FontLibrary: cannot render '{}' with '{}': {}", text, fontPath, TTF_GetError());
        return nullptr;
    }
    // RGBA32 fixes the byte order as red, green, blue, alpha on every platform, so whole rows can
    // be copied into Color32 pixels.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) {
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(rgba->w, rgba->h, Color32{255, 255, 255, 0}, text);
    std::vector<Color32> pixels(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    // The bytes of real pixels in a row. The surface's pitch may be larger because of padding, so
    // the source steps by pitch but only this much is copied.
    const auto row = static_cast<std::size_t>(rgba->w) * 4;
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    // With a height of 3, source row 0 lands in row 2 and row 2 in row 0.
    for (int y = 0; y < rgba->h; ++y) {
        // SDL's rows run top-down; our textures keep the bottom row first.
        std::memcpy(&pixels[static_cast<std::size_t>(rgba->h - 1 - y) * static_cast<std::size_t>(rgba->w)],
                    source + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch), row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

} // namespace engine

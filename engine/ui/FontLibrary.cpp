#include "engine/ui/FontLibrary.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/Texture2D.hpp"

#include <SDL_ttf.h>
#include <cstring>
#include <string>

namespace engine {

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        bool ok = i + static_cast<std::size_t>(extra) < utf8.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

void FontLibrary::Closer::operator()(TTF_Font* font) const {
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

void FontLibrary::CloseAll() {
    m_fonts.clear();
}

bool FontLibrary::EnsureInit() {
    if (!m_initialised) {
        if (TTF_Init() != 0) {
            Log::Error("FontLibrary: SDL_ttf does not start: {}", TTF_GetError());
            return false;
        }
        m_initialised = true;
    }
    return true;
}

TTF_Font* FontLibrary::Open(const std::string& path, int pixelSize, FontStyle style) {
    if (!EnsureInit() || pixelSize <= 0) {
        return nullptr;
    }
    const std::string& file = path.empty() ? m_defaultFont : path;
    Key key{file, pixelSize, style};
    if (auto found = m_fonts.find(key); found != m_fonts.end()) {
        return found->second.get();
    }
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
    if (font == nullptr) {
        if (!m_reported[file]) {
            m_reported[file] = true;
            Log::Warning("FontLibrary: cannot open font '{}': {}", file,
                         file.empty() ? "no font set" : TTF_GetError());
        }
        if (!path.empty() && path != m_defaultFont && !m_defaultFont.empty()) {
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

bool FontLibrary::Covers(const std::string& fontPath, std::string_view utf8) {
    TTF_Font* font = Open(fontPath, 16, FontStyle::Normal);
    if (font == nullptr) {
        return false;
    }
    for (char32_t cp : DecodeUtf8(utf8)) {
        if (cp == U'\n' || cp == U'\r' || cp == U'\t') {
            continue;
        }
        if (TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)) == 0) {
            return false;
        }
    }
    return true;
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
    TTF_SetFontWrappedAlign(font, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                               : TTF_WRAPPED_ALIGN_RIGHT);
    const std::string text(utf8);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                           static_cast<Uint32>(std::max(0, wrapWidth)));
    if (rendered == nullptr) {
        Log::Warning("FontLibrary: cannot render '{}' with '{}': {}", text, fontPath, TTF_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) {
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(rgba->w, rgba->h, Color32{255, 255, 255, 0}, text);
    std::vector<Color32> pixels(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    const auto row = static_cast<std::size_t>(rgba->w) * 4;
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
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

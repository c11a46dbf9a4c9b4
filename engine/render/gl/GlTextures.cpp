/*
 * Mirrors CPU textures into GL textures and sends only what changed. Bind and Name both go through
 * Upload, which finds or makes the entry for the texture's id, then allocates and fills a copy,
 * sends rectangles into one of two copies, or just binds the copy to draw. SendWhole and SendRect
 * write to whatever texture is bound, so Upload binds first. Entries watch their texture weakly,
 * and CollectUnused drops those whose texture is gone. All of it needs a current GL context.
 */
#include "engine/render/gl/GlTextures.hpp"

#include "engine/render/gl/EraseExpired.hpp"
namespace engine {
namespace {

// The filter has to be set: GL's default minifying filter reads mipmaps, and a texture with only
// level 0 would count as incomplete.
GLuint MakeSolid(Color32 color) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &color);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return name;
}

// Sampling state belongs to the bound GL texture, so each copy needs its own call. Neither filter
// uses mipmaps, as only level 0 is ever filled.
void ApplySampling(FilterMode filter, WrapMode wrap) {
    const GLint f = filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint w = wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
}

// Width and height must not be negative, since the casts would turn them into huge sizes.
std::size_t Area(const RectInt& rect) {
    return static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height);
}

// The alpha of `rect` of the image, row after row.
void PackAlpha(const Texture2D& texture, const RectInt& rect, std::vector<std::uint8_t>& out) {
    // The buffer is reused between uploads, so its size is set exactly: callers report it as the
    // bytes sent.
    out.resize(Area(rect));
    const Color32* pixels = texture.GetPixels32().data();
    std::uint8_t* to = out.data();
    for (int y = rect.y; y < rect.yMax(); ++y) {
        // The rectangle must lie inside the texture. In one 8 wide, a rectangle at x 2, y 3 starts
        // at pixel 2 + 3 * 8 = 26.
        const Color32* row = pixels + rect.x + static_cast<std::ptrdiff_t>(y) * texture.width();
        for (int x = 0; x < rect.width; ++x) {
            *to++ = row[x].a;
        }
    }
}

} // namespace

GlTextures::GlTextures() : m_white(MakeSolid({255, 255, 255, 255})), m_clear(MakeSolid({0, 0, 0, 0})) {}

GlTextures::~GlTextures() {
    for (auto& [id, entry] : m_entries) {
        Free(entry);
    }
    glDeleteTextures(1, &m_white);
    glDeleteTextures(1, &m_clear);
}

// Zeroing the names lets the entry be used again: Upload takes names[0] == 0 as a sign to
// allocate.
void GlTextures::Free(Entry& entry) {
    for (GLuint& name : entry.names) {
        if (name != 0) {
            glDeleteTextures(1, &name);
            name = 0;
        }
    }
}

GlTextures::Entry& GlTextures::Resident(const std::shared_ptr<Texture2D>& texture) {
    auto [it, inserted] = m_entries.try_emplace(texture->id());
    if (inserted) {
        // A weak pointer, so that being cached here doesn't keep the texture alive.
        it->second.texture = texture;
    }
    return it->second;
}

std::size_t GlTextures::SendWhole(const Texture2D& texture, TexelFormat format) {
    if (format == TexelFormat::Alpha8) {
        PackAlpha(texture, texture.bounds(), m_alpha);
        // Packed rows have no padding. With an alignment of 4, GL would step 8 bytes for each row
        // of a texture 5 wide and read past the buffer.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.width(), texture.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     m_alpha.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        return m_alpha.size();
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.GetPixels32().data());
    return texture.GetPixels32().size() * sizeof(Color32);
}

std::size_t GlTextures::SendRect(const Texture2D& texture, TexelFormat format, const RectInt& rect) {
    if (format == TexelFormat::Alpha8) {
        PackAlpha(texture, rect, m_alpha);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, rect.x, rect.y, rect.width, rect.height, GL_RED, GL_UNSIGNED_BYTE,
                        m_alpha.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        return m_alpha.size();
    }
    // Rows of the rectangle are read out of the full-width CPU image.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // GL steps by the full image width between rows while copying only rect.width pixels. For a 16
    // by 16 rectangle at (10, 2) in a texture 256 wide, reading starts at pixel 10 + 2 * 256 = 522
    // and 1024 bytes are counted.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, texture.width());
    glTexSubImage2D(GL_TEXTURE_2D, 0, rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    texture.GetPixels32().data() + rect.x +
                        static_cast<std::ptrdiff_t>(rect.y) * texture.width());
    // Back to 0, which means rows as wide as the upload; a leftover length would skew later
    // uploads, the packed alpha ones included.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return Area(rect) * sizeof(Color32);
}

// Works on the active texture unit, so a caller that cares about the unit selects it first. The
// texture must not be null.
std::size_t GlTextures::Upload(const std::shared_ptr<Texture2D>& texture, TexelFormat format) {
    Entry& entry = Resident(texture);
    // Size and format are fixed by the allocation, so a change in either discards both copies.
    // Asking for the same texture in alternating formats sends it whole each time.
    const bool allocate = entry.names[0] == 0 || entry.width != texture->width() ||
                          entry.height != texture->height() || entry.format != format;
    const bool resample = entry.filter != texture->filterMode() || entry.wrap != texture->wrapMode();
    std::size_t bytes = 0;
    if (allocate) {
        // First sight (or a new size or format): one copy, filled whole.
        Free(entry);
        // Both GL names are gone, so the alternation starts afresh along with them.
        entry.copies = {};
        entry.width = texture->width();
        entry.height = texture->height();
        entry.format = format;
        entry.filter = texture->filterMode();
        entry.wrap = texture->wrapMode();
        glGenTextures(1, &entry.names[0]);
        glBindTexture(GL_TEXTURE_2D, entry.names[0]);
        ApplySampling(entry.filter, entry.wrap);
        bytes = SendWhole(*texture, format);
    } else {
        if (resample) {
            entry.filter = texture->filterMode();
            entry.wrap = texture->wrapMode();
            // Both copies take the new sampling, or the look would change with whichever copy is
            // drawn.
            for (const GLuint name : entry.names) {
                if (name != 0) {
                    glBindTexture(GL_TEXTURE_2D, name);
                    ApplySampling(entry.filter, entry.wrap);
                }
            }
        }
        const DirtyRects& pending = texture->pendingUpload();
        if (pending.empty()) {
            glBindTexture(GL_TEXTURE_2D, entry.names[static_cast<std::size_t>(entry.copies.drawn())]);
            // Nothing was sent, so the upload counters stay as they are, even after a change of
            // sampling.
            return 0;
        }
        // Next picks the copy to write and the rectangles that copy needs; the loop below sends
        // those rather than `pending` itself.
        const AlternatingCopies::Write write = entry.copies.Next(pending);
        GLuint& name = entry.names[static_cast<std::size_t>(write.copy)];
        if (name == 0) {
            // The second copy starts as the whole image, which holds every change.
            glGenTextures(1, &name);
            glBindTexture(GL_TEXTURE_2D, name);
            ApplySampling(entry.filter, entry.wrap);
            bytes = SendWhole(*texture, format);
        } else {
            glBindTexture(GL_TEXTURE_2D, name);
            for (const RectInt& rect : write.rects.rects()) {
                bytes += SendRect(*texture, format, rect);
            }
        }
    }
    // Clears the list `pending` refers to, so it comes only after Next has read it and the data is
    // sent.
    texture->MarkUploaded();
    ++m_uploads;
    m_bytes += bytes;
    return bytes;
}

GLuint GlTextures::Name(const std::shared_ptr<Texture2D>& texture) {
    // Asks for Rgba8, the default, so an entry held as Alpha8 is allocated again in four channels.
    Upload(texture);
    const Entry& entry = Resident(texture);
    return entry.names[static_cast<std::size_t>(entry.copies.drawn())];
}

void GlTextures::Bind(const std::shared_ptr<Texture2D>& texture, GLint unit, GLuint fallback,
                      TexelFormat format) {
    // The unit is selected first because both the fallback and Upload bind to the active one.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    if (!texture) {
        glBindTexture(GL_TEXTURE_2D, fallback);
        return;
    }
    Upload(texture, format); // leaves the copy to draw bound
}

void GlTextures::CollectUnused() {
    EraseExpired(
        m_entries, [](const Entry& entry) { return entry.texture.expired(); },
        [](Entry& entry) { Free(entry); });
}

} // namespace engine

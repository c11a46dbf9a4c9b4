#include "engine/render/gl/GlTextures.hpp"

namespace engine {
namespace {

GLuint MakeSolid(Color32 color) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &color);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return name;
}

void ApplySampling(FilterMode filter, WrapMode wrap) {
    const GLint f = filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint w = wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
}

} // namespace

GlTextures::GlTextures() : m_white(MakeSolid({255, 255, 255, 255})), m_clear(MakeSolid({0, 0, 0, 0})) {}

GlTextures::~GlTextures() {
    for (auto& [id, entry] : m_entries) {
        glDeleteTextures(1, &entry.name);
    }
    glDeleteTextures(1, &m_white);
    glDeleteTextures(1, &m_clear);
}

GlTextures::Entry& GlTextures::Resident(const std::shared_ptr<Texture2D>& texture) {
    auto [it, inserted] = m_entries.try_emplace(texture->id());
    Entry& entry = it->second;
    if (inserted) {
        entry.texture = texture;
        glGenTextures(1, &entry.name);
    }
    return entry;
}

std::size_t GlTextures::Upload(const std::shared_ptr<Texture2D>& texture) {
    Entry& entry = Resident(texture);
    glBindTexture(GL_TEXTURE_2D, entry.name);
    if (entry.filter != texture->filterMode() || entry.wrap != texture->wrapMode() || entry.width == 0) {
        entry.filter = texture->filterMode();
        entry.wrap = texture->wrapMode();
        ApplySampling(entry.filter, entry.wrap);
    }
    const RectInt pending = RectInt::Intersect(texture->pendingUpload(), texture->bounds());
    const bool allocate = entry.width != texture->width() || entry.height != texture->height();
    if (pending.empty() && !allocate) {
        return 0;
    }
    const Color32* pixels = texture->GetPixels32().data();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (allocate) {
        // First sight: allocate and fill the whole texture in one call.
        entry.width = texture->width();
        entry.height = texture->height();
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, entry.width, entry.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels);
        texture->MarkUploaded();
        ++m_uploads;
        const std::size_t bytes = texture->GetPixels32().size() * sizeof(Color32);
        m_bytes += bytes;
        return bytes;
    }
    // Rows of the rectangle are read out of the full-width CPU image.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, entry.width);
    glTexSubImage2D(GL_TEXTURE_2D, 0, pending.x, pending.y, pending.width, pending.height, GL_RGBA,
                    GL_UNSIGNED_BYTE,
                    pixels + pending.x + static_cast<std::ptrdiff_t>(pending.y) * entry.width);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    texture->MarkUploaded();
    ++m_uploads;
    const std::size_t bytes =
        static_cast<std::size_t>(pending.width) * static_cast<std::size_t>(pending.height) * sizeof(Color32);
    m_bytes += bytes;
    return bytes;
}

GLuint GlTextures::Name(const std::shared_ptr<Texture2D>& texture) {
    Upload(texture);
    return Resident(texture).name;
}

void GlTextures::Bind(const std::shared_ptr<Texture2D>& texture, GLint unit, GLuint fallback) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    if (!texture) {
        glBindTexture(GL_TEXTURE_2D, fallback);
        return;
    }
    Upload(texture); // leaves the texture bound
}

void GlTextures::CollectUnused() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.texture.expired()) {
            glDeleteTextures(1, &it->second.name);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine

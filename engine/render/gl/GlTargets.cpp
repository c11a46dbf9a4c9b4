/*
 * Keeps a framebuffer with a depth buffer for each texture that is drawn into, looked up by
 * texture id. Bind reuses the entry while colour name and size match and otherwise rebuilds it. A
 * refused target stays in the map with framebuffer 0, which marks the refusal.
 */
#include "engine/render/gl/GlTargets.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/gl/EraseExpired.hpp"

namespace engine {

GlTargets::~GlTargets() {
    for (auto& [id, entry] : m_entries) {
        Free(entry);
    }
}

void GlTargets::Free(Entry& entry) {
    glDeleteFramebuffers(1, &entry.framebuffer);
    glDeleteRenderbuffers(1, &entry.depth);
}

// The texture must not be null, as its id is read at once.
bool GlTargets::Bind(const std::shared_ptr<Texture2D>& texture, GLuint color) {
    auto [it, inserted] = m_entries.try_emplace(texture->id());
    Entry& entry = it->second;
    const bool stale = inserted || entry.color != color || entry.width != texture->width() ||
                       entry.height != texture->height();
    if (!stale) {
        // A target the GPU refused stays refused (and said so once).
        glBindFramebuffer(GL_FRAMEBUFFER, entry.framebuffer);
        // For a refused target the name is 0, so the call above bound the default framebuffer and
        // this returns false.
        return entry.framebuffer != 0;
    }
    if (!inserted) {
        // The old names must be freed before the assignment below overwrites them.
        Free(entry);
    }
    entry = Entry{texture, 0, 0, color, texture->width(), texture->height()};
    glGenFramebuffers(1, &entry.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, entry.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glGenRenderbuffers(1, &entry.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, entry.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, entry.width, entry.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, entry.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        return true;
    }
    Log::Error("No drawing into texture '{}' ({}x{}) on this GPU", texture->name(), entry.width,
               entry.height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Free(entry);
    // Zeroed names make a later Free harmless, where stale ones could delete objects made since.
    entry.framebuffer = 0;
    entry.depth = 0;
    return false;
}

void GlTargets::CollectUnused() {
    EraseExpired(
        m_entries, [](const Entry& entry) { return entry.texture.expired(); },
        [](Entry& entry) { Free(entry); });
}

} // namespace engine

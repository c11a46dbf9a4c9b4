/*
 * Caches a drawn backdrop in a texture, so that it is redrawn only when its look or picture
 * changes. When NeedsDrawing() returns true, the cache's framebuffer is bound and the viewport set
 * for the caller to draw; Unbind() then binds the given target but leaves the viewport alone.
 * False means the cached copy is current or no target could be made.
 */
#include "engine/render/gl/GlBackdrop.hpp"

#include "engine/core/Log.hpp"

namespace engine {

GlBackdrop::~GlBackdrop() {
    Free();
}

void GlBackdrop::Free() {
    if (m_framebuffer != 0) {
        glDeleteFramebuffers(1, &m_framebuffer);
        m_framebuffer = 0;
    }
    if (m_texture != 0) {
        glDeleteTextures(1, &m_texture);
        m_texture = 0;
    }
    m_ready = false;
}

bool GlBackdrop::NeedsDrawing(const Look& look, bool pictureChanged) {
    if (m_ready && look == m_look && !pictureChanged) {
        return false;
    }
    // Only a new size needs new storage; other changes reuse the texture.
    if (!m_ready || look.width != m_look.width || look.height != m_look.height) {
        Free();
        glGenTextures(1, &m_texture);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, look.width, look.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glGenFramebuffers(1, &m_framebuffer);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        if (!m_reportedFailure) {
            Log::Warning("No {}x{} target for the backdrop; it is drawn every frame", look.width,
                         look.height);
            m_reportedFailure = true;
        }
        // Also clears m_ready, so the next call tries again from nothing.
        Free();
        return false;
    }
    glViewport(0, 0, look.width, look.height);
    m_look = look;
    m_ready = true;
    return true;
}

void GlBackdrop::Unbind(GLuint target) const {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

} // namespace engine

#pragma once

#include "engine/render/Texture2D.hpp"

#include <epoxy/gl.h>
#include <memory>
#include <unordered_map>

namespace engine {

// The GPU copies of textures, keyed by texture id. Binding a texture first
// sends whatever rectangle it has pending (the whole texture the first time),
// so a brush stamp costs one glTexSubImage2D of the brush's size.
class GlTextures {
  public:
    GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;
    ~GlTextures();

    // Uploads what is pending and binds to `unit`; the fallback is bound for a null texture.
    void Bind(const std::shared_ptr<Texture2D>& texture, GLint unit, GLuint fallback);
    // Uploads what is pending and answers the GPU copy's name (left bound).
    GLuint Name(const std::shared_ptr<Texture2D>& texture);
    // Sends the pending rectangle now; returns the bytes sent.
    std::size_t Upload(const std::shared_ptr<Texture2D>& texture);
    // 1x1 stand-ins for textures a material does not set.
    GLuint white() const { return m_white; }
    GLuint clear() const { return m_clear; }
    // Frees the GPU copies of textures nobody holds any more.
    void CollectUnused();

    std::size_t uploadCount() const { return m_uploads; }
    std::size_t uploadedBytes() const { return m_bytes; }
    std::size_t residentCount() const { return m_entries.size(); }

  private:
    struct Entry {
        std::weak_ptr<Texture2D> texture;
        GLuint name = 0;
        int width = 0;
        int height = 0;
        FilterMode filter = FilterMode::Bilinear;
        WrapMode wrap = WrapMode::Clamp;
    };

    Entry& Resident(const std::shared_ptr<Texture2D>& texture);

    std::unordered_map<std::uint64_t, Entry> m_entries;
    GLuint m_white = 0;
    GLuint m_clear = 0;
    std::size_t m_uploads = 0;
    std::size_t m_bytes = 0;
};

} // namespace engine

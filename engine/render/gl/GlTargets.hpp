#pragma once

#include "engine/render/Texture2D.hpp"

#include <epoxy/gl.h>
#include <memory>
#include <unordered_map>

namespace engine {

// Framebuffers that draw into textures' GPU copies, one per target texture
// (with a depth buffer of its size), kept while the texture lives.
class GlTargets {
  public:
    GlTargets() = default;
    GlTargets(const GlTargets&) = delete;
    GlTargets& operator=(const GlTargets&) = delete;
    ~GlTargets();

    // Binds the framebuffer of `texture`, whose GPU copy is `color`; false,
    // with the default framebuffer bound again, when the GPU cannot draw into it.
    bool Bind(const std::shared_ptr<Texture2D>& texture, GLuint color);
    // Frees the framebuffers of textures nobody holds any more.
    void CollectUnused();

  private:
    struct Entry {
        std::weak_ptr<Texture2D> texture;
        GLuint framebuffer = 0;
        GLuint depth = 0;
        GLuint color = 0;
        int width = 0;
        int height = 0;
    };
    static void Free(Entry& entry);

    std::unordered_map<std::uint64_t, Entry> m_entries;
};

} // namespace engine

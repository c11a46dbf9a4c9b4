#pragma once

#include "engine/render/AlternatingCopies.hpp"
#include "engine/render/Texture2D.hpp"

#include <array>
#include <cstdint>
#include <epoxy/gl.h>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

// How a texture is kept on the GPU: all four channels, or only the alpha at
// one byte a texel (read as .r by the shaders that ask for it).
enum class TexelFormat : std::uint8_t { Rgba8, Alpha8 };

// The GPU copies of textures, keyed by texture id. Binding a texture first
// sends whatever rectangle it has pending (the whole texture the first time).
// A texture changed after its first upload gets a second GPU copy: changes go
// into the copy the frame in flight does not read (see AlternatingCopies), so
// a brush stamp costs a glTexSubImage2D of the brush's size and never a wait.
class GlTextures {
  public:
    GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;
    ~GlTextures();

    // Uploads what is pending and binds to `unit`; the fallback is bound for a null texture.
    void Bind(const std::shared_ptr<Texture2D>& texture, GLint unit, GLuint fallback,
              TexelFormat format = TexelFormat::Rgba8);
    // Sends the pending rectangle now and leaves the copy to draw bound;
    // returns the bytes sent.
    std::size_t Upload(const std::shared_ptr<Texture2D>& texture, TexelFormat format = TexelFormat::Rgba8);
    // Uploads what is pending and answers the name of the GPU copy drawn next (left bound).
    GLuint Name(const std::shared_ptr<Texture2D>& texture);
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
        // The second is made at the first change after the first upload.
        std::array<GLuint, 2> names{};
        AlternatingCopies copies;
        int width = 0;
        int height = 0;
        TexelFormat format = TexelFormat::Rgba8;
        FilterMode filter = FilterMode::Bilinear;
        WrapMode wrap = WrapMode::Clamp;
    };

    Entry& Resident(const std::shared_ptr<Texture2D>& texture);
    // The whole image into the bound GL texture, allocating it.
    std::size_t SendWhole(const Texture2D& texture, TexelFormat format);
    // One rectangle of the image into the bound GL texture.
    std::size_t SendRect(const Texture2D& texture, TexelFormat format, const RectInt& rect);
    static void Free(Entry& entry);

    std::unordered_map<std::uint64_t, Entry> m_entries;
    // The alpha of a rectangle, packed, on its way to an Alpha8 texture.
    std::vector<std::uint8_t> m_alpha;
    GLuint m_white = 0;
    GLuint m_clear = 0;
    std::size_t m_uploads = 0;
    std::size_t m_bytes = 0;
};

} // namespace engine

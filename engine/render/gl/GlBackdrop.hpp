#pragma once

#include "engine/render/Color.hpp"

#include <cstdint>
#include <epoxy/gl.h>

namespace engine {

class BackgroundRenderer;

// The backdrop's grid (see BackdropGrid) in GPU buffers, built again only
// when its look changes: colours, glow, picture (or its pixels) or the
// viewport's size.
class GlBackdrop {
  public:
    GlBackdrop();
    GlBackdrop(const GlBackdrop&) = delete;
    GlBackdrop& operator=(const GlBackdrop&) = delete;
    ~GlBackdrop();

    // Draws the grid over the viewport with the bound program.
    void Draw(const BackgroundRenderer& backdrop, int width, int height);

  private:
    struct Look {
        Color top;
        Color bottom;
        float glow = 0.0f;
        std::uint64_t picture = 0; // the picture's texture id; 0: the gradient
        std::uint64_t pictureChanges = 0;
        int width = 0;
        int height = 0;
        friend bool operator==(const Look&, const Look&) = default;
    };

    Look m_look;
    bool m_built = false;
    GLuint m_vertexArray = 0;
    GLuint m_vertices = 0;
    GLuint m_indices = 0;
    GLsizei m_indexCount = 0;
};

} // namespace engine

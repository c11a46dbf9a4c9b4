#pragma once

#include "engine/render/Color.hpp"

#include <cstdint>
#include <epoxy/gl.h>

namespace engine {

// The backdrop (its gradient or its picture), drawn once into a texture of
// the viewport's size and copied onto the target each frame: it only changes
// with its colours, glow, picture or the viewport's size, and a copy costs
// far less than shading every pixel again.
//
// For the screen it is kept upside down and copied back mirrored. GL drivers
// (Mesa's among them) keep the window's pixels top row first and rasterise
// it flipped; drawing the texture flipped puts every pixel through the same
// arithmetic as drawing straight onto the screen, so the copy matches that
// bit for bit. Drawn upright, a few pixels of a gradient come out one step
// of 255 apart.
class GlBackdrop {
  public:
    struct Look {
        Color top;
        Color bottom;
        float glow = 0.0f;
        std::uint64_t picture = 0; // the picture's texture id; 0: the gradient
        int width = 0;
        int height = 0;
        bool upsideDown = false;
        friend bool operator==(const Look&, const Look&) = default;
    };

    GlBackdrop() = default;
    GlBackdrop(const GlBackdrop&) = delete;
    GlBackdrop& operator=(const GlBackdrop&) = delete;
    ~GlBackdrop();

    // True when `look` is not the one kept, or its picture changed: the kept
    // texture is then bound as the draw target with the viewport over it, for
    // the caller to draw the backdrop into (upside down if the look says so)
    // before CopyTo. False when nothing needs drawing, and (with a log line,
    // once) when no texture target can be made.
    bool NeedsDrawing(const Look& look, bool pictureChanged);
    // Whether a gradient is kept to copy.
    bool ready() const { return m_ready; }
    // Binds `target` (a framebuffer name, 0 the screen) again for drawing.
    void Unbind(GLuint target) const;
    // The kept texture, for the copy shader to read texel by texel (a draw,
    // not a blit: a blit makes some drivers wait for the frame in flight).
    GLuint texture() const { return m_texture; }
    bool upsideDown() const { return m_look.upsideDown; }

  private:
    void Free();

    Look m_look;
    GLuint m_framebuffer = 0;
    GLuint m_texture = 0;
    bool m_ready = false;
    bool m_reportedFailure = false;
};

} // namespace engine

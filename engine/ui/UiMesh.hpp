#pragma once

#include "engine/ui/UiRect.hpp"

#include <cstdint>
#include <vector>

namespace engine {

struct UiVertex {
    Vec2 position; // the graphic's local space while built, screen pixels once placed
    Vec2 uv;       // (0, 0) is the bottom-left texel
    Color color;
};

// The triangles of one graphic, all with the same texture.
struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // A quad from its corners in the order bottom left, top left, top right,
    // bottom right, with the matching texture coordinates.
    void AddQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color);
    void AddRect(const UiRect& rect, const UiRect& uvRect, Color color);
    void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
};

} // namespace engine

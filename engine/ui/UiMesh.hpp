#pragma once

#include "engine/render/SpriteVertex.hpp"
#include "engine/ui/UiRect.hpp"

#include <vector>

namespace engine {

// The quads of one graphic, all with the same texture, four corners each in
// the renderer's order (bottom left, bottom right, top left, top right).
// Positions are in the graphic's local space while built. A triangle is a
// quad with its last corner repeated.
struct UiMesh {
    std::vector<SpriteVertex> vertices;

    void Clear() { vertices.clear(); }
    std::size_t quadCount() const { return vertices.size() / 4; }
    void AddRect(const UiRect& rect, const UiRect& uvRect, Color color);
    void AddTriangle(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c);
    // Twice the area the quads cover (triangles count once): for tests of fills.
    float Area() const;
};

} // namespace engine

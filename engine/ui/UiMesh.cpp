#include "engine/ui/UiMesh.hpp"

namespace engine {

void UiMesh::AddQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) {
        vertices.push_back({corners[i], uvs[i], color});
    }
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void UiMesh::AddRect(const UiRect& rect, const UiRect& uvRect, Color color) {
    const Vec2 lo = rect.min();
    const Vec2 hi = rect.max();
    const Vec2 ulo = uvRect.min();
    const Vec2 uhi = uvRect.max();
    AddQuad({{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}},
            {{ulo.x, ulo.y}, {ulo.x, uhi.y}, {uhi.x, uhi.y}, {uhi.x, ulo.y}}, color);
}

void UiMesh::AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

} // namespace engine

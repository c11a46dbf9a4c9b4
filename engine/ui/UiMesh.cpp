/*
 * Appends quads to a vertex list, four vertices at a time, and measures the area they cover. Both
 * adders must keep to groups of four, because Area steps through the list by that stride.
 */
#include "engine/ui/UiMesh.hpp"

#include <cmath>

namespace engine {

namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

} // namespace

void UiMesh::AddRect(const UiRect& rect, const UiRect& uvRect, Color color) {
    const Vec2 lo = rect.min();
    const Vec2 hi = rect.max();
    const Vec2 ulo = uvRect.min();
    const Vec2 uhi = uvRect.max();
    vertices.push_back({{lo.x, lo.y}, {ulo.x, ulo.y}, color});
    vertices.push_back({{hi.x, lo.y}, {uhi.x, ulo.y}, color});
    vertices.push_back({{lo.x, hi.y}, {ulo.x, uhi.y}, color});
    vertices.push_back({{hi.x, hi.y}, {uhi.x, uhi.y}, color});
}

void UiMesh::AddTriangle(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c) {
    // The repeated c gives the quad's second triangle no area, so one triangle is drawn.
    vertices.insert(vertices.end(), {a, b, c, c});
}

float UiMesh::Area() const {
    float area = 0.0f;
    for (std::size_t q = 0; q + 3 < vertices.size(); q += 4) {
        const Vec2 bl = vertices[q].position;
        const Vec2 br = vertices[q + 1].position;
        const Vec2 tl = vertices[q + 2].position;
        const Vec2 tr = vertices[q + 3].position;
        // Each cross product is twice a triangle's signed area: a 2 by 3 rectangle sums 6 + 6,
        // halved to 6.
        area += std::abs(Cross(bl, br, tl)) + std::abs(Cross(br, tr, tl));
    }
    return area * 0.5f;
}

} // namespace engine

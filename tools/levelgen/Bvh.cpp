/*
 * Answers ray queries against a set of triangles through a tree of bounding boxes. Add collects
 * corners, Build sorts the triangles into nodes, and Cast walks the nodes. Triangles added after
 * Build are not found until it runs again.
 */
#include "tools/levelgen/Bvh.hpp"

#include <algorithm>
#include <limits>

namespace levelgen {

void TriangleBvh::Add(const engine::Mesh& mesh) {
    for (std::uint32_t index : mesh.indices) {
        // Indices are resolved into plain corners, so triangle i owns entries 3i to 3i + 2 and the
        // mesh is not needed afterwards.
        m_corners.push_back(mesh.positions[index]);
    }
}

void TriangleBvh::Build() {
    const int count = static_cast<int>(m_corners.size() / 3);
    m_order.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        m_order[static_cast<std::size_t>(i)] = i;
    }
    m_nodes.clear();
    m_nodes.reserve(static_cast<std::size_t>(count) * 2);
    if (count > 0) {
        BuildNode(0, count);
    }
}

// Covers m_order from first on for count entries and returns the node's index. The root is made
// first, so it is node 0, where Cast starts.
int TriangleBvh::BuildNode(int first, int count) {
    Node node;
    node.lo = Vec3(std::numeric_limits<float>::max());
    node.hi = Vec3(-std::numeric_limits<float>::max());
    for (int i = first; i < first + count; ++i) {
        for (int k = 0; k < 3; ++k) {
            const Vec3& p = m_corners[static_cast<std::size_t>(m_order[static_cast<std::size_t>(i)] * 3 + k)];
            node.lo = glm::min(node.lo, p);
            node.hi = glm::max(node.hi, p);
        }
    }
    // Kept as an index because the recursive calls append to m_nodes, which may move its elements.
    const int self = static_cast<int>(m_nodes.size());
    m_nodes.push_back(node);
    if (count <= 4) {
        m_nodes[static_cast<std::size_t>(self)].first = first;
        m_nodes[static_cast<std::size_t>(self)].count = count;
        return self;
    }
    const Vec3 extent = node.hi - node.lo;
    const int axis = extent.x > extent.y ? (extent.x > extent.z ? 0 : 2) : (extent.y > extent.z ? 1 : 2);
    // The sum of the corners is three times the centre, which sorts in the same order without a
    // division.
    const auto centre = [&](int triangle) {
        const std::size_t base = static_cast<std::size_t>(triangle) * 3;
        return m_corners[base][axis] + m_corners[base + 1][axis] + m_corners[base + 2][axis];
    };
    const auto begin = m_order.begin() + first;
    // Splitting at the middle by count, not by position, leaves no half empty even when all
    // centres coincide: 9 triangles become 4 and 5, so the recursion ends.
    std::nth_element(begin, begin + count / 2, begin + count,
                     [&](int a, int b) { return centre(a) < centre(b); });
    const int left = BuildNode(first, count / 2);
    const int right = BuildNode(first + count / 2, count - count / 2);
    // In an inner node first is the left child; in a leaf it is a position in m_order. A count of
    // 0 tells them apart.
    m_nodes[static_cast<std::size_t>(self)].first = left;
    m_nodes[static_cast<std::size_t>(self)].right = right;
    m_nodes[static_cast<std::size_t>(self)].count = 0;
    return self;
}

// Returns the nearest hit, or -1 for none. The result is in multiples of the direction's length,
// so it is a distance only for a unit direction.
float TriangleBvh::Cast(Vec3 origin, Vec3 direction, float maxDistance, Vec3* faceNormal) const {
    if (m_nodes.empty()) {
        return -1.0f;
    }
    const Vec3 inverse(1.0f / (direction.x != 0.0f ? direction.x : 1e-20f),
                       1.0f / (direction.y != 0.0f ? direction.y : 1e-20f),
                       1.0f / (direction.z != 0.0f ? direction.z : 1e-20f));
    float best = maxDistance;
    bool hit = false;
    int stack[128];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = m_nodes[static_cast<std::size_t>(stack[--top])];
        const Vec3 t0 = (node.lo - origin) * inverse;
        const Vec3 t1 = (node.hi - origin) * inverse;
        const Vec3 tmin = glm::min(t0, t1);
        const Vec3 tmax = glm::max(t0, t1);
        const float enter = std::max({tmin.x, tmin.y, tmin.z, 0.0f});
        // Including the best hit so far skips boxes that start beyond it.
        const float exit = std::min({tmax.x, tmax.y, tmax.z, best});
        if (enter > exit) {
            continue;
        }
        if (node.count == 0) {
            // One node comes off and two go on, so the stack grows by one per level; halving keeps
            // the depth near log2 of the triangle count, far below 128.
            if (top + 2 <= 128) {
                stack[top++] = node.first;
                stack[top++] = node.right;
            }
            continue;
        }
        for (int i = node.first; i < node.first + node.count; ++i) {
            const std::size_t base = static_cast<std::size_t>(m_order[static_cast<std::size_t>(i)]) * 3;
            const Vec3 a = m_corners[base];
            const Vec3 e1 = m_corners[base + 1] - a;
            const Vec3 e2 = m_corners[base + 2] - a;
            const Vec3 p = glm::cross(direction, e2);
            const float det = glm::dot(e1, p);
            // The ray runs parallel to the face, or the triangle has no area. Taking the absolute
            // value lets faces be hit from both sides.
            if (std::abs(det) < 1e-12f) {
                continue;
            }
            const float invDet = 1.0f / det;
            const Vec3 s = origin - a;
            const float u = glm::dot(s, p) * invDet;
            if (u < 0.0f || u > 1.0f) {
                continue;
            }
            const Vec3 q = glm::cross(s, e1);
            const float v = glm::dot(direction, q) * invDet;
            if (v < 0.0f || u + v > 1.0f) {
                continue;
            }
            const float t = glm::dot(e2, q) * invDet;
            // The lower bound ignores a face the ray starts on; a hit at exactly maxDistance does
            // not count.
            if (t > 1e-5f && t < best) {
                best = t;
                hit = true;
                // The normal follows the corner order and is not turned towards the ray; closer
                // hits overwrite it.
                if (faceNormal != nullptr) {
                    *faceNormal = glm::normalize(glm::cross(e1, e2));
                }
            }
        }
    }
    return hit ? best : -1.0f;
}

} // namespace levelgen

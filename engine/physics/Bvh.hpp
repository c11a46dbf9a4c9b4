#pragma once

#include "engine/physics/Aabb.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// A bounding-volume hierarchy over boxes, shared by the triangles of a mesh
// collider and the colliders of a world. Build sorts the primitives into
// "slots" so that each leaf covers consecutive slots; the owner keeps its
// data in slot order (see slotOrder) and queries report slots.
class Bvh {
  public:
    struct Node {
        Aabb box;
        // Interior: the right child (the left one follows this node).
        // Leaf: the first slot.
        std::uint32_t rightOrFirst = 0;
        std::uint32_t count = 0; // slots in a leaf; 0 for an interior node
    };

    // Builds over `boxes` (binned surface-area heuristic). Primitive
    // slotOrder()[s] lands in slot s.
    void Build(std::span<const Aabb> boxes, std::uint32_t maxLeafSize);
    // Recomputes every node's box from the slots' new boxes (in slot order),
    // keeping the tree: cheap when things moved together.
    void Refit(std::span<const Aabb> boxesBySlot);

    // A hierarchy built earlier (read from a file): null when the parts do
    // not make one over `primitiveCount` primitives that queries can walk
    // safely (a child index out of range or before its parent, a leaf past
    // the slots, slots that are not a permutation, a tree too deep).
    static std::optional<Bvh> FromParts(std::vector<Node> nodes, std::vector<std::uint32_t> slotOrder,
                                        std::size_t primitiveCount);

    bool empty() const { return m_nodes.empty(); }
    const std::vector<std::uint32_t>& slotOrder() const { return m_slotOrder; }
    const std::vector<Node>& nodes() const { return m_nodes; }

    // Calls visit(slot, maxDistance) for the slots of every leaf whose box,
    // grown by `grow`, the ray meets within maxDistance, nearer leaves first.
    // visit returns the new maxDistance: a closest-hit query shrinks it to
    // skip what lies behind its best hit.
    template <typename Visit>
    void Query(Vec3 origin, Vec3 direction, Vec3 grow, float maxDistance, Visit&& visit) const;

  private:
    struct Pending {
        std::uint32_t node;
        float entry;
    };
    // Depth is capped at build time (median splits past kSahDepth), so a
    // fixed traversal stack suffices.
    static constexpr int kSahDepth = 40;
    static constexpr int kStackSize = 128;

    std::vector<Node> m_nodes;
    std::vector<std::uint32_t> m_slotOrder;
};

template <typename Visit>
void Bvh::Query(Vec3 origin, Vec3 direction, Vec3 grow, float maxDistance, Visit&& visit) const {
    if (m_nodes.empty()) {
        return;
    }
    const Vec3 inverse = SafeInverse(direction);
    const Vec3 low = origin + grow;
    const Vec3 high = origin - grow;
    Pending stack[kStackSize];
    int top = 0;
    float entry = 0.0f;
    if (!RayEntersGrownBox(m_nodes[0].box, low, high, inverse, maxDistance, entry)) {
        return;
    }
    stack[top++] = {0, entry};
    while (top > 0) {
        const Pending current = stack[--top];
        if (current.entry > maxDistance) {
            continue;
        }
        const Node& node = m_nodes[current.node];
        if (node.count > 0) {
            for (std::uint32_t slot = node.rightOrFirst; slot < node.rightOrFirst + node.count; ++slot) {
                maxDistance = visit(slot, maxDistance);
            }
            continue;
        }
        const std::uint32_t left = current.node + 1;
        const std::uint32_t right = node.rightOrFirst;
        float leftEntry = 0.0f;
        float rightEntry = 0.0f;
        const bool hitLeft = RayEntersGrownBox(m_nodes[left].box, low, high, inverse, maxDistance, leftEntry);
        const bool hitRight =
            RayEntersGrownBox(m_nodes[right].box, low, high, inverse, maxDistance, rightEntry);
        if (hitLeft && hitRight) {
            // The nearer child goes on top so it is searched first.
            if (leftEntry <= rightEntry) {
                stack[top++] = {right, rightEntry};
                stack[top++] = {left, leftEntry};
            } else {
                stack[top++] = {left, leftEntry};
                stack[top++] = {right, rightEntry};
            }
        } else if (hitLeft) {
            stack[top++] = {left, leftEntry};
        } else if (hitRight) {
            stack[top++] = {right, rightEntry};
        }
    }
}

} // namespace engine

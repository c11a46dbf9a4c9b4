/*
 * Builds, refits and checks the flat node array that ray queries walk. A build starts from the
 * identity order and one centroid for each box, then recursively splits ranges of that order,
 * permuting it in place until a range is small enough for a leaf. Nodes are appended depth first,
 * so a left child directly follows its parent and only the right child's index is stored.
 * Refitting relies on that layout to go backwards through the array, and the check on ready-made
 * parts enforces it before accepting them.
 */
#include "engine/physics/Bvh.hpp"

#include <algorithm>
#include <array>
#include <numeric>

namespace engine {
namespace {

constexpr std::size_t kBins = 16;

// State of one build. `order` and `nodes` refer to the hierarchy's own vectors, so the recursion
// writes its result in place. `boxes` and `centroids` are indexed by primitive, while ranges are
// in slots, hence the lookups through `order`.
struct Builder {
    std::span<const Aabb> boxes;
    std::vector<Vec3> centroids;
    std::vector<std::uint32_t>& order;
    std::vector<Bvh::Node>& nodes;
    std::uint32_t maxLeafSize;
    int sahDepth;

    Aabb BoundsOf(std::uint32_t begin, std::uint32_t end) const {
        Aabb box;
        for (std::uint32_t i = begin; i < end; ++i) {
            box.Grow(boxes[order[i]]);
        }
        return box;
    }

    // The slot where [begin, end) splits, chosen by the surface-area
    // heuristic over kBins bins of the widest centroid axis.
    std::uint32_t SahSplit(std::uint32_t begin, std::uint32_t end, const Aabb& centroidBox) const {
        const Vec3 size = centroidBox.extent();
        int axis = 0;
        if (size.y > size[axis]) {
            axis = 1;
        }
        if (size.z > size[axis]) {
            axis = 2;
        }
        // Written as a negation so that a NaN extent is halved here too, before it can reach the
        // division below.
        if (!(size[axis] > 0.0f)) {
            return begin + (end - begin) / 2; // all centroids coincide
        }
        // With centroids from 2 to 10 the scale is 2: a centroid at 5 falls in bin 6, and the one
        // at 10 computes 16, which the clamp brings back to 15.
        const float scale = static_cast<float>(kBins) / size[axis];
        const auto binOf = [&](std::uint32_t primitive) {
            const int bin = static_cast<int>((centroids[primitive][axis] - centroidBox.min[axis]) * scale);
            return static_cast<std::size_t>(std::clamp(bin, 0, static_cast<int>(kBins) - 1));
        };
        std::array<Aabb, kBins> binBoxes{};
        std::array<std::uint32_t, kBins> binCounts{};
        for (std::uint32_t i = begin; i < end; ++i) {
            const std::size_t bin = binOf(order[i]);
            binBoxes[bin].Grow(boxes[order[i]]);
            ++binCounts[bin];
        }
        // Sweep from the right to know the cost of every right side.
        std::array<float, kBins> rightCost{};
        Aabb accumulated;
        std::uint32_t count = 0;
        for (std::size_t bin = kBins - 1; bin > 0; --bin) {
            accumulated.Grow(binBoxes[bin]);
            count += binCounts[bin];
            // Entry b covers bins b to 15, so a split after bin b pairs with entry b + 1. Empty
            // bins add nothing, since an empty box has a half area of 0.
            rightCost[bin] = accumulated.halfArea() * static_cast<float>(count);
        }
        std::size_t bestBin = kBins; // none
        float bestCost = std::numeric_limits<float>::infinity();
        accumulated = {};
        count = 0;
        for (std::size_t bin = 0; bin + 1 < kBins; ++bin) {
            accumulated.Grow(binBoxes[bin]);
            count += binCounts[bin];
            const std::uint32_t rightCount = (end - begin) - count;
            // Both sides must hold something: a leaf is told from an interior node by its count
            // being above 0, so an empty one would be misread.
            if (count == 0 || rightCount == 0) {
                continue;
            }
            const float cost = accumulated.halfArea() * static_cast<float>(count) + rightCost[bin + 1];
            if (cost < bestCost) {
                bestCost = cost;
                bestBin = bin;
            }
        }
        // No cost was below infinity, for instance because the areas overflowed; halving still
        // makes progress.
        if (bestBin == kBins) {
            return begin + (end - begin) / 2;
        }
        // Uses the same binning as the counts above, so both sides are sure to be non-empty.
        const auto middle = std::partition(OrderAt(begin), OrderAt(end), [&](std::uint32_t primitive) {
            return binOf(primitive) <= bestBin;
        });
        return static_cast<std::uint32_t>(middle - OrderAt(0));
    }

    std::vector<std::uint32_t>::iterator OrderAt(std::uint32_t index) const {
        return order.begin() + static_cast<std::ptrdiff_t>(index);
    }

    // Halves by count, not by position, so 1000 primitives come down to single slots within 10
    // levels even when many centroids are equal.
    std::uint32_t MedianSplit(std::uint32_t begin, std::uint32_t end, const Aabb& centroidBox) {
        const Vec3 size = centroidBox.extent();
        const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
        const std::uint32_t middle = begin + (end - begin) / 2;
        std::nth_element(
            OrderAt(begin), OrderAt(middle), OrderAt(end),
            [&](std::uint32_t a, std::uint32_t b) { return centroids[a][axis] < centroids[b][axis]; });
        return middle;
    }

    void Subdivide(std::uint32_t nodeIndex, std::uint32_t begin, std::uint32_t end, int depth) {
        nodes[nodeIndex].box = BoundsOf(begin, end);
        const std::uint32_t count = end - begin;
        if (count <= maxLeafSize) {
            nodes[nodeIndex].rightOrFirst = begin;
            nodes[nodeIndex].count = count;
            return;
        }
        Aabb centroidBox;
        for (std::uint32_t i = begin; i < end; ++i) {
            centroidBox.Grow(centroids[order[i]]);
        }
        // Past the depth cap, object medians keep the tree's depth (and so
        // the traversal stack) logarithmic whatever the input.
        const std::uint32_t middle =
            depth < sahDepth ? SahSplit(begin, end, centroidBox) : MedianSplit(begin, end, centroidBox);
        // Nothing has been appended since this node, so the left child lands at nodeIndex + 1. The
        // right index is known only once the whole left subtree is written: four primitives split
        // evenly into single slots put the left child at 1, its leaves at 2 and 3, and the right
        // child at 4.
        const std::uint32_t left = static_cast<std::uint32_t>(nodes.size());
        nodes.emplace_back();
        Subdivide(left, begin, middle, depth + 1);
        const std::uint32_t right = static_cast<std::uint32_t>(nodes.size());
        nodes.emplace_back();
        Subdivide(right, middle, end, depth + 1);
        nodes[nodeIndex].rightOrFirst = right;
        nodes[nodeIndex].count = 0;
    }
};

} // namespace

void Bvh::Build(std::span<const Aabb> boxes, std::uint32_t maxLeafSize) {
    m_nodes.clear();
    m_slotOrder.resize(boxes.size());
    std::iota(m_slotOrder.begin(), m_slotOrder.end(), 0u);
    if (boxes.empty()) {
        return;
    }
    // A leaf size of 0 is raised to 1, because a single primitive cannot be split and the
    // recursion would not end.
    Builder builder{boxes, {}, m_slotOrder, m_nodes, std::max<std::uint32_t>(maxLeafSize, 1u), kSahDepth};
    builder.centroids.reserve(boxes.size());
    for (const Aabb& box : boxes) {
        builder.centroids.push_back(box.center());
    }
    // Leaves are never empty, so n primitives need at most 2n - 1 nodes and the array does not
    // reallocate during the build.
    m_nodes.reserve(2 * boxes.size());
    m_nodes.emplace_back();
    builder.Subdivide(0, 0, static_cast<std::uint32_t>(boxes.size()), 0);
}

void Bvh::Refit(std::span<const Aabb> boxesBySlot) {
    // Children always come after their parent, so one backward pass sees
    // every child before its parent.
    for (std::size_t i = m_nodes.size(); i-- > 0;) {
        Node& node = m_nodes[i];
        Aabb box;
        if (node.count > 0) {
            for (std::uint32_t slot = node.rightOrFirst; slot < node.rightOrFirst + node.count; ++slot) {
                box.Grow(boxesBySlot[slot]);
            }
        } else {
            box = m_nodes[i + 1].box;
            box.Grow(m_nodes[node.rightOrFirst].box);
        }
        node.box = box;
    }
}

std::optional<Bvh> Bvh::FromParts(std::vector<Node> nodes, std::vector<std::uint32_t> slotOrder,
                                  std::size_t primitiveCount) {
    if (slotOrder.size() != primitiveCount || nodes.empty() != (primitiveCount == 0)) {
        return std::nullopt;
    }
    // With the length already matched, being in range and unrepeated is enough to make the order a
    // permutation.
    std::vector<bool> seen(primitiveCount, false);
    for (const std::uint32_t primitive : slotOrder) {
        if (primitive >= primitiveCount || seen[primitive]) {
            return std::nullopt;
        }
        seen[primitive] = true;
    }
    // Children come after their parent (the left one right after it), so a
    // walk from the root ends; the depth bounds the traversal stack.
    std::vector<int> depth(nodes.size(), 0);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Node& node = nodes[i];
        if (node.count > 0) {
            // Subtracting avoids the 32-bit wrap that first + count could have. With 10
            // primitives, a leaf starting at 8 may hold 2 slots but not 3.
            if (node.rightOrFirst > primitiveCount || node.count > primitiveCount - node.rightOrFirst) {
                return std::nullopt;
            }
            continue;
        }
        // The right child must lie beyond the left one, which rules out the node itself and
        // earlier nodes. With a stack of 128, children are accepted down to depth 63.
        if (i + 1 >= nodes.size() || node.rightOrFirst <= i + 1 || node.rightOrFirst >= nodes.size() ||
            depth[i] + 1 >= kStackSize / 2) {
            return std::nullopt;
        }
        depth[i + 1] = depth[i] + 1;
        depth[node.rightOrFirst] = depth[i] + 1;
    }
    Bvh bvh;
    bvh.m_nodes = std::move(nodes);
    bvh.m_slotOrder = std::move(slotOrder);
    return bvh;
}

} // namespace engine

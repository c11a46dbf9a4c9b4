#pragma once

#include "tools/levelgen/Piece.hpp"

#include <vector>

namespace levelgen {

// Ray queries against a fixed set of triangles (bounding volume hierarchy),
// for the generator's visibility and ambient-occlusion bakes. The engine's
// collision structure answers the same question, but the generator runs in
// every build, sanitizer builds included, where the engine's code is
// unoptimised and instrumented: through it, content took minutes there.
class TriangleBvh {
  public:
    void Add(const engine::Mesh& mesh);
    void Build();
    // Distance to the nearest hit along a unit direction, or a negative value;
    // with `faceNormal`, the unit normal of the triangle hit (either side).
    float Cast(Vec3 origin, Vec3 direction, float maxDistance, Vec3* faceNormal = nullptr) const;

  private:
    struct Node {
        Vec3 lo, hi;
        int first = 0; // leaves: first triangle; inner nodes: left child
        int count = 0; // 0 for inner nodes
        int right = 0; // inner nodes: right child
    };
    int BuildNode(int first, int count);

    std::vector<Vec3> m_corners; // three per triangle
    std::vector<int> m_order;
    std::vector<Node> m_nodes;
};

} // namespace levelgen

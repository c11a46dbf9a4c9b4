#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Mesh.hpp"

#include <optional>
#include <string>
#include <vector>

namespace engine {

// One node of a model: a named placement in its parent, with an optional mesh.
// Values are in the engine's left-handed world (glTF's z mirror is undone on
// reading and redone on writing).
struct GltfNode {
    std::string name;
    int parent = -1; // index into GltfModel::nodes, -1 for a root
    int mesh = -1;   // index into GltfModel::meshes, -1 for none
    Vec3 translation{0.0f};
    Quat rotation = kIdentity;
    Vec3 scale{1.0f};

    Mat4 LocalMatrix() const;
};

// A model as plain data: the node tree of the default scene and its meshes.
struct GltfModel {
    std::vector<GltfNode> nodes; // parents always come before their children
    std::vector<Mesh> meshes;

    // The first node with this name.
    const GltfNode* FindNode(const std::string& name) const;
    // The node's placement in the model's root space (through its parents).
    Mat4 WorldMatrix(int node) const;
};

} // namespace engine

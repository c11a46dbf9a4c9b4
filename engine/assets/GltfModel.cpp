/*
 * Finds nodes by name and composes their matrices, climbing parent indices for a placement in the
 * model's root space.
 */
#include "engine/assets/GltfModel.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Mat4 GltfNode::LocalMatrix() const {
    const Mat4 translate = glm::translate(Mat4(1.0f), translation);
    // The rightmost factor applies first: scale, then rotation, then translation.
    return translate * glm::mat4_cast(rotation) * glm::scale(Mat4(1.0f), scale);
}

const GltfNode* GltfModel::FindNode(const std::string& name) const {
    for (const GltfNode& node : nodes) {
        if (node.name == name) {
            return &node;
        }
    }
    return nullptr;
}

Mat4 GltfModel::WorldMatrix(int node) const {
    Mat4 matrix(1.0f);
    // A root's parent of -1 ends the climb; a negative node gives the identity.
    for (int i = node; i >= 0; i = nodes[static_cast<std::size_t>(i)].parent) {
        matrix = nodes[static_cast<std::size_t>(i)].LocalMatrix() * matrix;
    }
    return matrix;
}

} // namespace engine

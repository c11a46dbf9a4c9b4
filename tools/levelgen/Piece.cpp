/*
 * Moves and joins the pieces that objects are built from. Transform and Append change a piece in
 * place and keep its vertices, triangles and islands consistent, and the helpers below build
 * matrices for Transform, with angles in degrees.
 */
#include "tools/levelgen/Piece.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace levelgen {

void Piece::Transform(const Mat4& matrix) {
    // The inverse transpose keeps normals perpendicular to the surface under uneven scaling. It
    // needs an invertible matrix, so no scale factor may be 0.
    const engine::Mat3 normalMatrix = glm::transpose(glm::inverse(engine::Mat3(matrix)));
    for (Vec3& p : mesh.positions) {
        p = Vec3(matrix * Vec4(p, 1.0f));
    }
    for (Vec3& n : mesh.normals) {
        n = glm::normalize(normalMatrix * n);
    }
    // A mirroring matrix, such as Scale({-1, 1, 1}) with determinant -1, turns triangles inside
    // out; swapping two corners turns them back.
    if (glm::determinant(engine::Mat3(matrix)) < 0.0f) {
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
        }
    }
}

void Piece::Append(const Piece& other) {
    // Both offsets are taken before anything is added. Appended to 10 vertices, the other piece's
    // index 3 becomes 13.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    const int islandBase = static_cast<int>(islands.size());
    mesh.positions.insert(mesh.positions.end(), other.mesh.positions.begin(), other.mesh.positions.end());
    mesh.normals.insert(mesh.normals.end(), other.mesh.normals.begin(), other.mesh.normals.end());
    mesh.uvs.insert(mesh.uvs.end(), other.mesh.uvs.begin(), other.mesh.uvs.end());
    for (std::uint32_t index : other.mesh.indices) {
        mesh.indices.push_back(base + index);
    }
    for (int island : other.vertexIsland) {
        vertexIsland.push_back(islandBase + island);
    }
    islands.insert(islands.end(), other.islands.begin(), other.islands.end());
}

Mat4 Translate(Vec3 offset) {
    return glm::translate(Mat4(1.0f), offset);
}
Mat4 Scale(Vec3 factors) {
    return glm::scale(Mat4(1.0f), factors);
}
Mat4 RotateX(float degrees) {
    return glm::rotate(Mat4(1.0f), glm::radians(degrees), Vec3(1, 0, 0));
}
Mat4 RotateY(float degrees) {
    return glm::rotate(Mat4(1.0f), glm::radians(degrees), Vec3(0, 1, 0));
}
Mat4 RotateZ(float degrees) {
    return glm::rotate(Mat4(1.0f), glm::radians(degrees), Vec3(0, 0, 1));
}

} // namespace levelgen

/*
 * Checks the glTF reader and writer against each other and against a small hand-written file. The
 * reader tests cover the change of handedness, which touches positions, winding, texture
 * coordinates and node transforms together. The round trip then shows that the writer undoes what
 * the reader does. The last tests feed in input that must be refused, and look at the single error
 * reported for it.
 */
#include "engine/assets/GltfReader.hpp"
#include "engine/assets/GltfWriter.hpp"
#include "tests/support/ContentFiles.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

using ::test_support::SquareModel;
using ::test_support::TempFolder;
using ::test_support::WriteText;

// A right-handed glTF triangle facing +z (towards a glTF camera on +z), with
// its buffer as base64 in the file: the z mirror must turn it into a triangle
// facing -z (towards our camera) with an engine-wise winding.
constexpr const char* kTriangleGltf = R"({
  "asset": {"version": "2.0"},
  "scene": 0,
  "scenes": [{"nodes": [0]}],
  "nodes": [{"name": "Tri", "mesh": 0, "translation": [0, 0, 2], "rotation": [0, 0.70710678, 0, 0.70710678]}],
  "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1}}]}],
  "buffers": [{"byteLength": 60, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAAAAAAAAAAAAIA/AAAAAAAAAAAAAIA/"}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 24}],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
    {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC2"}
  ]
})";

TEST(GltfReader, MirrorsZAndKeepsFrontFacesFront) {
    TempFolder folder;
    WriteText(folder.path() / "tri.gltf", kTriangleGltf);
    AssetErrors errors;
    const std::optional<GltfModel> model = ReadGltf(folder.path() / "tri.gltf", folder.path(), errors);
    // The message is built only on failure, when errors is expected to hold at least one entry.
    ASSERT_TRUE(model) << errors.front().ToString();
    ASSERT_EQ(model->meshes.size(), 1u);
    const Mesh& mesh = model->meshes[0];
    ASSERT_EQ(mesh.indices.size(), 3u);
    // Normals were computed from the winding: they must face our camera (-z).
    for (const Vec3& n : mesh.normals) {
        EXPECT_NEAR(n.z, -1.0f, 1e-5f);
    }
    // glTF's v = 0 is the top row: ours is 1.
    EXPECT_NEAR(mesh.uvs[0].y, 1.0f, 1e-6f);
    // The other end of the flip: the value is 1 - v, so v = 1 in the file becomes 0 here.
    EXPECT_NEAR(mesh.uvs[2].y, 0.0f, 1e-6f);
    // The file stores the rotation as x, y, z, w. With y and w both 0.7071, the sine and cosine of
    // 45 degrees, it is a turn of 90 degrees about y.
    const GltfNode& node = model->nodes[0];
    EXPECT_EQ(node.name, "Tri");
    EXPECT_NEAR(node.translation.z, -2.0f, 1e-6f);
    // +90 degrees about y in glTF is -90 about y seen in the mirror: glTF's +x goes to -z
    // there, so ours goes to +z.
    const Vec3 turned = node.rotation * Vec3(1, 0, 0);
    EXPECT_NEAR(turned.z, 1.0f, 1e-5f);
}

TEST(GltfWriter, RoundTripKeepsNodesAndMeshes) {
    TempFolder folder;
    GltfModel model = SquareModel("Plate");
    // The values differ on each axis and are not symmetric, so a swapped axis or a lost sign
    // cannot cancel out unseen.
    model.nodes[1].translation = Vec3(0.5f, -1.0f, 2.0f);
    model.nodes[1].rotation = AngleAxis(30.0f, Vec3(0.3f, 1.0f, 0.2f));
    model.nodes[1].scale = Vec3(1.0f, 2.0f, 0.5f);
    // WriteGltf returns its error as text, and an empty string means success.
    ASSERT_EQ(WriteGltf(folder.path() / "square.glb", model), "");
    AssetErrors errors;
    const std::optional<GltfModel> read = ReadGltf(folder.path() / "square.glb", folder.path(), errors);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->nodes.size(), 2u);
    EXPECT_EQ(read->nodes[1].name, "Plate");
    EXPECT_EQ(read->nodes[1].parent, 0);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(read->nodes[1].translation[axis], model.nodes[1].translation[axis], 1e-6f);
        EXPECT_NEAR(read->nodes[1].scale[axis], model.nodes[1].scale[axis], 1e-6f);
    }
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // ignored. For unit quaternions an absolute value of 1 means equal rotations.
    EXPECT_NEAR(std::abs(glm::dot(read->nodes[1].rotation, model.nodes[1].rotation)), 1.0f, 1e-6f);
    const Mesh& original = model.meshes[0];
    const Mesh& copy = read->meshes[0];
    EXPECT_EQ(copy.indices, original.indices);
    for (std::size_t i = 0; i < original.positions.size(); ++i) {
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_FLOAT_EQ(copy.positions[i][axis], original.positions[i][axis]);
            EXPECT_FLOAT_EQ(copy.normals[i][axis], original.normals[i][axis]);
        }
        EXPECT_FLOAT_EQ(copy.uvs[i].x, original.uvs[i].x);
        // Needs a tolerance, unlike x: v is flipped on writing and again on reading, and 1 - (1 -
        // v) may lose the last bits.
        EXPECT_NEAR(copy.uvs[i].y, original.uvs[i].y, 1e-6f);
    }
}

TEST(GltfReader, RefusesABufferOutsideTheAllowedFolder) {
    TempFolder outside;
    const std::filesystem::path level = outside.path() / "level";
    std::filesystem::create_directories(level);
    // The file exists and has the 60 bytes that the buffer declares, so its location is the only
    // reason left to refuse it.
    WriteText(outside.path() / "secret.bin", std::string(60, '\0'));
    std::string text = kTriangleGltf;
    const std::size_t start = text.find("data:application");
    // Replaces the data URI up to, but not including, its closing quote, so the JSON stays well
    // formed.
    text.replace(start, text.find('"', start) - start, "../secret.bin");
    WriteText(level / "tri.gltf", text);
    AssetErrors errors;
    EXPECT_FALSE(ReadGltf(level / "tri.gltf", level, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("outside the allowed folder"), std::string::npos) << errors[0].message;
}

TEST(GltfReader, RefusesIndicesPastTheVertices) {
    TempFolder folder;
    GltfModel model = SquareModel("Plate");
    // The writer accepts the index as it is, as the next line shows, so the range check being
    // tested is the reader's.
    model.meshes[0].indices.back() = 99;
    ASSERT_EQ(WriteGltf(folder.path() / "bad.glb", model), "");
    AssetErrors errors;
    EXPECT_FALSE(ReadGltf(folder.path() / "bad.glb", folder.path(), errors));
    ASSERT_EQ(errors.size(), 1u);
    // The field gives the path within the glTF document, down to the primitive that holds the bad
    // index.
    EXPECT_EQ(errors[0].field, "meshes[0].primitives[0].indices");
}

} // namespace
} // namespace engine::test

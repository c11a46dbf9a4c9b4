/*
 * Builds a tinygltf model in memory and saves it as a binary glTF stream. WriteGltf passes each
 * mesh to ConvertMesh, which mirrors copies of its arrays and hands them to one shared
 * BufferBuilder; the builder packs them into buffer 0 and returns the accessor indices that the
 * primitive stores. Nodes follow in input order, so mesh and parent indices carry over unchanged.
 * The file is opened only after every node has passed its checks, so a rejected model leaves an
 * existing file untouched.
 */
#include "engine/assets/GltfWriter.hpp"

#include <cstring>
#include <fstream>
#include <limits>
#include <tiny_gltf.h>

namespace engine {
namespace {

// Appends raw values to the one buffer and adds a view and an accessor for them.
class BufferBuilder {
  public:
    // Creates buffer 0, the one that Add appends to and that every view refers to.
    explicit BufferBuilder(tinygltf::Model& model) : m_model(model) { m_model.buffers.emplace_back(); }

    // Flattens the vectors to x, y, z floats and returns the accessor index. With bounds, (1, 5,
    // 0) and (3, 2, 0) give min (1, 2, 0) and max (3, 5, 0); glTF requires these for POSITION.
    int AddVec3(const std::vector<Vec3>& values, bool withBounds) {
        std::vector<float> flat;
        flat.reserve(values.size() * 3);
        for (const Vec3& v : values) {
            flat.insert(flat.end(), {v.x, v.y, v.z});
        }
        const int accessor = Add(flat.data(), flat.size() * sizeof(float), values.size(), TINYGLTF_TYPE_VEC3,
                                 TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TARGET_ARRAY_BUFFER);
        // An empty list has no first element to start the bounds from.
        if (withBounds && !values.empty()) {
            Vec3 lo = values.front();
            Vec3 hi = values.front();
            for (const Vec3& v : values) {
                lo = glm::min(lo, v);
                hi = glm::max(hi, v);
            }
            // Looked up only after Add, whose push_back may move the accessors.
            auto& entry = m_model.accessors[static_cast<std::size_t>(accessor)];
            entry.minValues = {lo.x, lo.y, lo.z};
            entry.maxValues = {hi.x, hi.y, hi.z};
        }
        return accessor;
    }

    int AddVec2(const std::vector<Vec2>& values) {
        std::vector<float> flat;
        flat.reserve(values.size() * 2);
        for (const Vec2& v : values) {
            flat.insert(flat.end(), {v.x, v.y});
        }
        return Add(flat.data(), flat.size() * sizeof(float), values.size(), TINYGLTF_TYPE_VEC2,
                   TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TARGET_ARRAY_BUFFER);
    }

    int AddIndices(const std::vector<std::uint32_t>& values) {
        return Add(values.data(), values.size() * sizeof(std::uint32_t), values.size(), TINYGLTF_TYPE_SCALAR,
                   TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    }

  private:
    // Three Vec3 values take 36 bytes, so an array added after them gets a view at offset 36. The
    // bytes are copied, so the caller's array may go away afterwards.
    int Add(const void* bytes, std::size_t size, std::size_t count, int type, int componentType, int target) {
        std::vector<unsigned char>& data = m_model.buffers.front().data;
        // Accessor data must start on a multiple of its component size: a buffer of 6 bytes would
        // be padded to 8 first. The offset below is therefore read after the padding and before
        // the insert.
        while (data.size() % 4 != 0) {
            data.push_back(0);
        }
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = data.size();
        view.byteLength = size;
        view.target = target;
        const auto* begin = static_cast<const unsigned char*>(bytes);
        data.insert(data.end(), begin, begin + size);
        m_model.bufferViews.push_back(view);
        tinygltf::Accessor accessor;
        accessor.bufferView = static_cast<int>(m_model.bufferViews.size() - 1);
        accessor.count = count;
        accessor.type = type;
        accessor.componentType = componentType;
        m_model.accessors.push_back(accessor);
        return static_cast<int>(m_model.accessors.size() - 1);
    }

    // Not owned: the model must outlive the builder.
    tinygltf::Model& m_model;
};

tinygltf::Mesh ConvertMesh(const Mesh& mesh, BufferBuilder& buffers) {
    // Back into glTF's right-handed space: mirror z, flip v, swap two corners.
    std::vector<Vec3> positions = mesh.positions;
    // Done before AddVec3, so that the bounds describe the mirrored positions.
    for (Vec3& p : positions) {
        p.z = -p.z;
    }
    tinygltf::Primitive primitive;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    primitive.attributes["POSITION"] = buffers.AddVec3(positions, true);
    // Attributes of one primitive must have equal counts, so normals, and likewise texture
    // coordinates, are left out when their number differs from the positions.
    if (mesh.normals.size() == mesh.positions.size()) {
        std::vector<Vec3> normals = mesh.normals;
        for (Vec3& n : normals) {
            n.z = -n.z;
        }
        primitive.attributes["NORMAL"] = buffers.AddVec3(normals, false);
    }
    if (mesh.uvs.size() == mesh.positions.size()) {
        std::vector<Vec2> uvs = mesh.uvs;
        for (Vec2& uv : uvs) {
            // A v of 0.25 becomes 0.75; applying the flip twice gives the first value back.
            uv.y = 1.0f - uv.y;
        }
        primitive.attributes["TEXCOORD_0"] = buffers.AddVec2(uvs);
    }
    std::vector<std::uint32_t> indices = mesh.indices;
    // Mirroring one axis reverses the winding, so triangle (0, 1, 2) is written as (0, 2, 1) to
    // keep its front side. Writing the test as t + 2 < size avoids unsigned wrap-around on an
    // empty list and leaves one or two trailing indices alone.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        std::swap(indices[t + 1], indices[t + 2]);
    }
    primitive.indices = buffers.AddIndices(indices);
    tinygltf::Mesh out;
    out.name = mesh.name;
    out.primitives.push_back(primitive);
    return out;
}

} // namespace

std::string WriteGltf(const std::filesystem::path& file, const GltfModel& model,
                      const std::string& generator) {
    tinygltf::Model out;
    out.asset.version = "2.0";
    out.asset.generator = generator;
    BufferBuilder buffers(out);
    for (const Mesh& mesh : model.meshes) {
        out.meshes.push_back(ConvertMesh(mesh, buffers));
    }
    tinygltf::Scene scene;
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        const GltfNode& node = model.nodes[i];
        // The parent must already be in out.nodes, because its child list is extended below. Node
        // 2 may have parent 0 or 1, or a negative one as a root; 2 or more is refused.
        if (node.parent >= static_cast<int>(i)) {
            return "node " + node.name + " comes before its parent";
        }
        // Only too large an index is refused; -1 passes through and is tinygltf's value for no
        // mesh.
        if (node.mesh >= static_cast<int>(model.meshes.size())) {
            return "node " + node.name + " names a mesh that does not exist";
        }
        tinygltf::Node target;
        target.name = node.name;
        target.mesh = node.mesh;
        target.translation = {node.translation.x, node.translation.y, -node.translation.z};
        // Mirroring z reverses turns about x and y but keeps those about z: a quarter turn about
        // y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707). Scale has no direction and stays
        // as it is.
        target.rotation = {-node.rotation.x, -node.rotation.y, node.rotation.z, node.rotation.w};
        target.scale = {node.scale.x, node.scale.y, node.scale.z};
        out.nodes.push_back(target);
        if (node.parent < 0) {
            scene.nodes.push_back(static_cast<int>(i));
        } else {
            // Each pass either returns or adds exactly one node, so i is also this node's index in
            // out.nodes.
            out.nodes[static_cast<std::size_t>(node.parent)].children.push_back(static_cast<int>(i));
        }
    }
    out.scenes.push_back(scene);
    out.defaultScene = 0;

    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    if (!stream) {
        return "cannot write " + file.string();
    }
    tinygltf::TinyGLTF writer;
    // The flags mean no pretty printing and binary output.
    if (!writer.WriteGltfSceneToStream(&out, stream, false, true)) {
        return "cannot encode " + file.string();
    }
    // Closing flushes what is still buffered, so a late write failure, such as a full disk, shows
    // in the stream state tested next.
    stream.close();
    return stream ? std::string() : "cannot finish writing " + file.string();
}

} // namespace engine

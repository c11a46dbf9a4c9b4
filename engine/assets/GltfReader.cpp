/*
 * Loads a .gltf or .glb file into plain nodes and meshes, turning glTF's right-handed axes into
 * the engine's left-handed ones. ReadGltf has tinygltf parse the file, with its reads limited to
 * one folder. ReadNodes then walks the tree from the roots and calls ReadMesh when a node first
 * uses a mesh; ReadMesh takes its numbers from the raw buffers through ReadFloats and ReadIndices.
 * The first problem ends the load: it is added to the caller's errors, and false travels back up
 * the calls.
 */
#include "engine/assets/GltfReader.hpp"

#include "engine/assets/ContentPath.hpp"

#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <functional>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <tiny_gltf.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The mode number glTF gives to a triangle list.
constexpr int kTriangles = 4;

// Holds references to the parsed model and the caller's error list, so it must not outlive the
// ReadGltf call that makes it.
struct ReadContext {
    const tinygltf::Model& model;
    std::string file;
    AssetErrors& errors;

    // Returns false so that a reader can record its problem and leave in one return statement.
    bool Fail(std::string field, std::string message) {
        errors.push_back({file, std::move(field), std::move(message)});
        return false;
    }
};

// Reads accessor `index` as `components` floats per element (normalized
// integers are scaled to 0..1, as glTF defines).
bool ReadFloats(ReadContext& context, int index, int components, const std::string& field,
                std::vector<float>& out) {
    const tinygltf::Model& model = context.model;
    if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size()) {
        return context.Fail(field, "names no accessor");
    }
    const tinygltf::Accessor& accessor = model.accessors[static_cast<std::size_t>(index)];
    // A sparse accessor keeps some of its values in a separate list, so reading the buffer view
    // alone would give wrong numbers.
    if (accessor.sparse.isSparse) {
        return context.Fail(field, "sparse accessors are not supported");
    }
    if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type)) != components) {
        return context.Fail(field, fmt::format("needs {} components per element", components));
    }
    // glTF allows an accessor without a buffer view, meaning all zeros; this reader refuses it.
    if (accessor.bufferView < 0 ||
        static_cast<std::size_t>(accessor.bufferView) >= model.bufferViews.size()) {
        return context.Fail(field, "has no buffer view");
    }
    const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model.buffers.size()) {
        return context.Fail(field, "has no buffer");
    }
    const std::vector<unsigned char>& data = model.buffers[static_cast<std::size_t>(view.buffer)].data;
    const int componentSize =
        tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
    if (componentSize <= 0) {
        return context.Fail(field, "has an unknown component type");
    }
    const std::size_t elementSize = static_cast<std::size_t>(componentSize * components);
    // A stride of 0 means the elements are packed: three floats then lie 12 bytes apart. Positions
    // interleaved with normals would have a stride of 24 instead.
    const std::size_t stride = view.byteStride != 0 ? view.byteStride : elementSize;
    const std::size_t start = view.byteOffset + accessor.byteOffset;
    if (accessor.count > 0) {
        // The last element needs only its own size, not a full stride: 3 elements of 12 bytes at a
        // stride of 24 end at 24 * 2 + 12 = 60, not 72. A count of 0 is kept out, as count - 1
        // would wrap around.
        const std::size_t end = start + stride * (accessor.count - 1) + elementSize;
        // The end is held against both the view's stated range and the bytes that were loaded,
        // since the two come from different places.
        if (end > view.byteOffset + view.byteLength || end > data.size()) {
            return context.Fail(field, "reads past the end of its buffer");
        }
    }
    out.resize(accessor.count * static_cast<std::size_t>(components));
    for (std::size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* element = data.data() + start + i * stride;
        for (int c = 0; c < components; ++c) {
            const unsigned char* value = element + c * componentSize;
            float result = 0.0f;
            switch (accessor.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT:
                std::memcpy(&result, value, sizeof(float));
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                // Byte 51 becomes 0.2 when normalized and stays 51 otherwise.
                result = static_cast<float>(*value) / (accessor.normalized ? 255.0f : 1.0f);
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v = 0;
                std::memcpy(&v, value, sizeof(v));
                result = static_cast<float>(v) / (accessor.normalized ? 65535.0f : 1.0f);
                break;
            }
            // Signed and 32-bit integer types have a known size and so get this far, but are
            // refused at the first value. An accessor with no elements never reaches this test.
            default:
                return context.Fail(field,
                                    "uses a component type other than float, normalized byte or short");
            }
            if (!std::isfinite(result)) {
                return context.Fail(field, "holds a value that is not a finite number");
            }
            // The output is flat: component c of element i lands at i * components + c, so y of
            // the third position is at 2 * 3 + 1 = 7.
            out[i * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] = result;
        }
    }
    return true;
}

// Widens indices of 1, 2 or 4 bytes to 32 bits. It checks that they lie within the buffer but not
// what they point at; ReadMesh compares them with the vertex count.
bool ReadIndices(ReadContext& context, int index, const std::string& field, std::vector<std::uint32_t>& out) {
    const tinygltf::Model& model = context.model;
    if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size()) {
        return context.Fail(field, "names no accessor");
    }
    const tinygltf::Accessor& accessor = model.accessors[static_cast<std::size_t>(index)];
    if (accessor.type != TINYGLTF_TYPE_SCALAR || accessor.sparse.isSparse || accessor.bufferView < 0 ||
        static_cast<std::size_t>(accessor.bufferView) >= model.bufferViews.size()) {
        return context.Fail(field, "must be a plain scalar accessor");
    }
    const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model.buffers.size()) {
        return context.Fail(field, "has no buffer");
    }
    const std::vector<unsigned char>& data = model.buffers[static_cast<std::size_t>(view.buffer)].data;
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
    if (size != 1 && size != 2 && size != 4) {
        return context.Fail(field, "has an unknown index type");
    }
    const std::size_t stride = view.byteStride != 0 ? view.byteStride : static_cast<std::size_t>(size);
    const std::size_t start = view.byteOffset + accessor.byteOffset;
    if (accessor.count > 0) {
        // As in ReadFloats, the last element adds only its own size: six packed 2-byte indices end
        // at 2 * 5 + 2 = 12.
        const std::size_t end = start + stride * (accessor.count - 1) + static_cast<std::size_t>(size);
        if (end > view.byteOffset + view.byteLength || end > data.size()) {
            return context.Fail(field, "reads past the end of its buffer");
        }
    }
    out.resize(accessor.count);
    for (std::size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* value = data.data() + start + i * stride;
        std::uint32_t v = 0;
        if (size == 1) {
            v = *value;
        } else if (size == 2) {
            std::uint16_t s = 0;
            std::memcpy(&s, value, sizeof(s));
            v = s;
        } else {
            std::memcpy(&v, value, sizeof(v));
        }
        out[i] = v;
    }
    return true;
}

// Appends the primitives to one mesh, checking each of them fully before any of its vertices are
// added. After a failure the mesh may hold the earlier primitives, so the caller must drop it.
bool ReadMesh(ReadContext& context, std::size_t meshIndex, Mesh& mesh) {
    const tinygltf::Mesh& source = context.model.meshes[meshIndex];
    mesh.name = source.name;
    for (std::size_t p = 0; p < source.primitives.size(); ++p) {
        const tinygltf::Primitive& primitive = source.primitives[p];
        const std::string field = fmt::format("meshes[{}].primitives[{}]", meshIndex, p);
        // A mode of -1 is let through and read as a triangle list too.
        if (primitive.mode != kTriangles && primitive.mode != -1) {
            return context.Fail(field + ".mode", "only triangle lists are supported");
        }
        const auto position = primitive.attributes.find("POSITION");
        if (position == primitive.attributes.end()) {
            return context.Fail(field + ".attributes", "has no POSITION");
        }
        std::vector<float> positions;
        if (!ReadFloats(context, position->second, 3, field + ".attributes.POSITION", positions)) {
            return false;
        }
        const std::size_t count = positions.size() / 3;
        std::vector<float> normals;
        std::vector<float> uvs;
        if (const auto normal = primitive.attributes.find("NORMAL"); normal != primitive.attributes.end()) {
            if (!ReadFloats(context, normal->second, 3, field + ".attributes.NORMAL", normals)) {
                return false;
            }
            // The copy loop below takes normals by vertex number, so a shorter list would be read
            // past its end. The same holds for the texture coordinates.
            if (normals.size() != positions.size()) {
                return context.Fail(field + ".attributes.NORMAL", "count differs from POSITION");
            }
        }
        if (const auto uv = primitive.attributes.find("TEXCOORD_0"); uv != primitive.attributes.end()) {
            if (!ReadFloats(context, uv->second, 2, field + ".attributes.TEXCOORD_0", uvs)) {
                return false;
            }
            if (uvs.size() / 2 != count) {
                return context.Fail(field + ".attributes.TEXCOORD_0", "count differs from POSITION");
            }
        }
        std::vector<std::uint32_t> indices;
        if (primitive.indices >= 0) {
            if (!ReadIndices(context, primitive.indices, field + ".indices", indices)) {
                return false;
            }
        } else {
            // Without an index list the vertices are used in order: 0, 1, 2 form the first
            // triangle, 3, 4, 5 the second.
            indices.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                indices[i] = static_cast<std::uint32_t>(i);
            }
        }
        // The loop that stores triangles reads three indices at a time, so a leftover one or two
        // would send it past the end.
        if (indices.size() % 3 != 0) {
            return context.Fail(field + ".indices", "count is not a multiple of 3");
        }
        for (std::uint32_t index : indices) {
            // The indices are still local to this primitive here. Once the base is added, one that
            // is too large could quietly name a vertex of a later primitive.
            if (index >= count) {
                return context.Fail(field + ".indices",
                                    fmt::format("index {} is past the {} vertices", index, count));
            }
        }
        // All primitives of a mesh share one engine mesh; a primitive without
        // normals or texture coordinates gets zeros so the arrays stay aligned.
        const bool firstPrimitive = mesh.positions.empty();
        // Normals last only while each primitive with vertices brings them. If the first has them
        // and the second does not, the list is cleared, and a third cannot bring it back because
        // positions are already there. Texture coordinates follow the same rule, which keeps each
        // list either empty or as long as the positions.
        const bool keepNormals = (firstPrimitive || !mesh.normals.empty()) && !normals.empty();
        const bool keepUvs = (firstPrimitive || !mesh.uvs.empty()) && !uvs.empty();
        if (!keepNormals) {
            mesh.normals.clear();
        }
        if (!keepUvs) {
            mesh.uvs.clear();
        }
        // Taken before this primitive's vertices are added: after a first primitive of 24
        // vertices, index 5 of the second becomes 29.
        const auto base = static_cast<std::uint32_t>(mesh.positions.size());
        for (std::size_t i = 0; i < count; ++i) {
            // glTF is right-handed: mirror z into the engine's left-handed world.
            mesh.positions.emplace_back(positions[i * 3], positions[i * 3 + 1], -positions[i * 3 + 2]);
            if (keepNormals) {
                mesh.normals.emplace_back(normals[i * 3], normals[i * 3 + 1], -normals[i * 3 + 2]);
            }
            if (keepUvs) {
                // glTF's v runs down from the top row; ours runs up from the bottom row.
                mesh.uvs.emplace_back(uvs[i * 2], 1.0f - uvs[i * 2 + 1]);
            }
        }
        for (std::size_t t = 0; t < indices.size(); t += 3) {
            // The mirror flips the winding; swapping two corners restores it.
            mesh.indices.push_back(base + indices[t]);
            mesh.indices.push_back(base + indices[t + 2]);
            mesh.indices.push_back(base + indices[t + 1]);
        }
    }
    // Reached by a mesh without primitives, or one whose primitives hold no vertices.
    if (mesh.positions.empty()) {
        return context.Fail(fmt::format("meshes[{}]", meshIndex), "has no triangles");
    }
    // One primitive without normals is enough to get here, and the normals are then computed for
    // the whole mesh, including the parts that came with their own.
    if (mesh.normals.empty()) {
        mesh.RecalculateNormals();
    }
    return true;
}

// A full matrix takes precedence over separate translation, rotation and scale. A part the file
// leaves out keeps the default from GltfNode.
void ReadPlacement(const tinygltf::Node& source, GltfNode& node) {
    if (source.matrix.size() == 16) {
        Mat4 matrix(1.0f);
        for (int i = 0; i < 16; ++i) {
            // glTF and glm both store matrices column by column, so the numbers copy straight
            // across.
            glm::value_ptr(matrix)[i] = static_cast<float>(source.matrix[static_cast<std::size_t>(i)]);
        }
        const Mat4 mirror = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f));
        // The right mirror takes engine coordinates to glTF's, the left one brings the result
        // back. A translation of (1, 2, 3) becomes (1, 2, -3), while the scale along z keeps its
        // sign because it is flipped twice.
        matrix = mirror * matrix * mirror;
        Vec3 skew;
        Vec4 perspective;
        // GltfNode has no place for skew or perspective, so those parts of the matrix are dropped.
        glm::decompose(matrix, node.scale, node.rotation, node.translation, skew, perspective);
        return;
    }
    if (source.translation.size() == 3) {
        node.translation =
            Vec3(static_cast<float>(source.translation[0]), static_cast<float>(source.translation[1]),
                 -static_cast<float>(source.translation[2]));
    }
    // glTF stores x, y, z, w, but the Quat constructor takes w first, hence index 3 in front.
    if (source.rotation.size() == 4) {
        // A rotation seen in a z mirror keeps its z axis part and flips the others.
        node.rotation = glm::normalize(
            Quat(static_cast<float>(source.rotation[3]), -static_cast<float>(source.rotation[0]),
                 -static_cast<float>(source.rotation[1]), static_cast<float>(source.rotation[2])));
    }
    // Scale is copied unchanged, since a mirror along z does not alter how far each axis
    // stretches.
    if (source.scale.size() == 3) {
        node.scale = Vec3(static_cast<float>(source.scale[0]), static_cast<float>(source.scale[1]),
                          static_cast<float>(source.scale[2]));
    }
}

// Walks the tree depth first and adds nodes in the order it meets them, so an index in the result
// can differ from the one in the file.
bool ReadNodes(ReadContext& context, GltfModel& out) {
    const tinygltf::Model& model = context.model;
    std::vector<int> roots;
    if (!model.scenes.empty()) {
        // A file that names no default scene gets its first one.
        const std::size_t scene = model.defaultScene >= 0 ? static_cast<std::size_t>(model.defaultScene) : 0;
        if (scene >= model.scenes.size()) {
            return context.Fail("scene", "names no scene");
        }
        roots = model.scenes[scene].nodes;
    } else {
        for (std::size_t i = 0; i < model.nodes.size(); ++i) {
            roots.push_back(static_cast<int>(i));
        }
    }
    // Maps a mesh index in the file to its place in out.meshes, with -1 for one not read yet. If
    // the first node to need a mesh uses mesh 2, that becomes mesh 0 of the result, and later
    // nodes share it. A mesh that no visited node uses is never read, so its problems go
    // unreported.
    std::vector<int> meshMap(model.meshes.size(), -1);
    std::vector<bool> visited(model.nodes.size(), false);
    std::function<bool(int, int)> visit = [&](int index, int parent) {
        if (index < 0 || static_cast<std::size_t>(index) >= model.nodes.size()) {
            return context.Fail("nodes", fmt::format("node {} does not exist", index));
        }
        // Stops a loop in the children lists from recursing without end, and refuses a node under
        // two parents, as a GltfNode can hold only one.
        if (visited[static_cast<std::size_t>(index)]) {
            return context.Fail(fmt::format("nodes[{}]", index), "appears twice in the node tree");
        }
        visited[static_cast<std::size_t>(index)] = true;
        const tinygltf::Node& source = model.nodes[static_cast<std::size_t>(index)];
        GltfNode node;
        node.name = source.name;
        node.parent = parent;
        ReadPlacement(source, node);
        if (source.mesh >= 0) {
            const auto meshIndex = static_cast<std::size_t>(source.mesh);
            if (meshIndex >= model.meshes.size()) {
                return context.Fail(fmt::format("nodes[{}].mesh", index), "names no mesh");
            }
            if (meshMap[meshIndex] < 0) {
                Mesh mesh;
                if (!ReadMesh(context, meshIndex, mesh)) {
                    return false;
                }
                meshMap[meshIndex] = static_cast<int>(out.meshes.size());
                out.meshes.push_back(std::move(mesh));
            }
            node.mesh = meshMap[meshIndex];
        }
        // The node is added before its children, which keeps parents ahead of them in the list.
        // Children get its index, not a pointer, because the vector may move its contents as it
        // grows.
        const int self = static_cast<int>(out.nodes.size());
        out.nodes.push_back(std::move(node));
        for (int child : source.children) {
            if (!visit(child, self)) {
                return false;
            }
        }
        return true;
    };
    for (int root : roots) {
        if (!visit(root, -1)) {
            return false;
        }
    }
    return true;
}

// Reaches ReadGuarded through the untyped user pointer of the tinygltf callbacks.
struct FolderGuard {
    fs::path folder;
};

// tinygltf uses this for the model file itself as well as for the buffers it names, so the model
// too must lie inside the allowed folder. The message gives only the file name, not the full path.
bool ReadGuarded(std::vector<unsigned char>* out, std::string* error, const std::string& path, void* user) {
    const auto* guard = static_cast<FolderGuard*>(user);
    if (!IsInside(guard->folder, fs::path(path))) {
        *error += "refused a file outside the allowed folder: " + fs::path(path).filename().string();
        return false;
    }
    return tinygltf::ReadWholeFile(out, error, path, nullptr);
}

bool WriteRefused(std::string* error, const std::string&, const std::vector<unsigned char>&, void*) {
    *error += "reading a model never writes";
    return false;
}

// Returning true reports the image as handled, so a model with textures still loads without any
// pixels being decoded; GltfModel stores no images.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
               void*) {
    return true;
}

} // namespace

// Each empty result comes with a new entry in errors. The list is added to, never cleared, so one
// list can serve several models.
std::optional<GltfModel> ReadGltf(const fs::path& file, const fs::path& allowedFolder, AssetErrors& errors) {
    const std::string name = file.filename().string();
    std::error_code error;
    if (!fs::is_regular_file(file, error)) {
        errors.push_back({name, "", "file not found"});
        return std::nullopt;
    }
    FolderGuard guard{allowedFolder};
    tinygltf::TinyGLTF loader;
    // The callbacks keep the address of guard, which therefore has to live until loading is done.
    tinygltf::FsCallbacks callbacks{&tinygltf::FileExists, &tinygltf::ExpandFilePath, &ReadGuarded,
                                    &WriteRefused, &guard};
    loader.SetFsCallbacks(callbacks);
    loader.SetImageLoader(&SkipImage, nullptr);
    tinygltf::Model model;
    std::string message;
    std::string warning;
    const bool binary = file.extension() == ".glb";
    const bool loaded = binary ? loader.LoadBinaryFromFile(&model, &message, &warning, file.string())
                               : loader.LoadASCIIFromFile(&model, &message, &warning, file.string());
    if (!loaded) {
        // Trailing line breaks are cut because the message becomes part of a single log line.
        while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
            message.pop_back();
        }
        errors.push_back({name, "", "not a readable glTF 2.0 model: " + message});
        return std::nullopt;
    }
    ReadContext context{model, name, errors};
    GltfModel out;
    // The nodes and meshes gathered before a failure are discarded with out, so the caller never
    // sees half a model.
    if (!ReadNodes(context, out)) {
        return std::nullopt;
    }
    return out;
}

} // namespace engine

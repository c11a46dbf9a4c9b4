/*
 * Turns CPU meshes into vertex and index buffers on the GPU and caches the result by mesh address.
 * Get finds or makes the entry for a mesh and, when it is new or out of date, releases what it
 * held, uploads again and records whether that worked. Entries hold weak pointers, so the cache
 * keeps no mesh alive. Entries of expired meshes go in CollectUnused and the remaining ones in the
 * destructor, so both need the GL context current.
 */
#include "engine/render/gl/GlMeshes.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/gl/EraseExpired.hpp"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Layout of one vertex in the buffer. Upload hands its size and member offsets to GL, so a change
// here needs a matching change in the attribute calls there.
struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

} // namespace

GlMeshes::~GlMeshes() {
    for (auto& [key, entry] : m_entries) {
        Release(entry.gpu);
    }
}

// GL ignores the name 0 when deleting, so an entry that was never filled may be passed too.
// Clearing the struct keeps a second call from deleting names GL may have handed out again.
void GlMeshes::Release(Resident& gpu) {
    glDeleteVertexArrays(1, &gpu.vertexArray);
    glDeleteBuffers(1, &gpu.vertices);
    glDeleteBuffers(1, &gpu.indices);
    gpu = {};
}

bool GlMeshes::Upload(const Mesh& mesh, Resident& gpu) {
    const std::size_t count = mesh.positions.size();
    // With 4 vertices the highest index accepted is 3. A larger one would make the GPU read past
    // the vertex buffer.
    const bool indicesValid =
        std::all_of(mesh.indices.begin(), mesh.indices.end(), [count](std::uint32_t i) { return i < count; });
    if (mesh.triangleCount() == 0 || !indicesValid) {
        Log::Warning("Mesh '{}' has no drawable triangles; it is not drawn", mesh.name);
        return false;
    }
    Mesh withNormals;
    const Mesh* source = &mesh;
    // The mesh is const, so missing normals are worked out on a copy, which is made only when the
    // counts differ.
    if (mesh.normals.size() != count) {
        withNormals = mesh;
        withNormals.RecalculateNormals();
        source = &withNormals;
    }
    std::vector<Vertex> vertices(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Vertices beyond the end of the uv list get (0, 0): with 4 positions and 2 uvs, that is
        // vertices 2 and 3.
        vertices[i] = {source->positions[i], source->normals[i],
                       i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0.0f)};
    }
    mesh.Bounds(gpu.boundsMin, gpu.boundsMax);
    glGenVertexArrays(1, &gpu.vertexArray);
    glBindVertexArray(gpu.vertexArray);
    glGenBuffers(1, &gpu.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &gpu.indices);
    // The vertex array records this binding, so it must be the bound one here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    return true;
}

const GlMeshes::Resident* GlMeshes::Get(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh) {
        return nullptr;
    }
    auto [it, inserted] = m_entries.try_emplace(mesh.get());
    Entry& entry = it->second;
    // A new mesh at a reused address, or a mesh whose data was replaced.
    const bool stale =
        !inserted && (entry.mesh.lock() != mesh || entry.vertexCount != mesh->positions.size() ||
                      entry.indexCount != mesh->indices.size());
    if (inserted || stale) {
        Release(entry.gpu);
        entry.mesh = mesh;
        entry.vertexCount = mesh->positions.size();
        entry.indexCount = mesh->indices.size();
        // A refused mesh keeps its entry with usable false, so later calls return null without
        // another upload or warning until the entry goes stale.
        entry.usable = Upload(*mesh, entry.gpu);
    }
    return entry.usable ? &entry.gpu : nullptr;
}

void GlMeshes::CollectUnused() {
    EraseExpired(
        m_entries, [](const Entry& entry) { return entry.mesh.expired(); },
        [](Entry& entry) { Release(entry.gpu); });
}

} // namespace engine

#pragma once

#include "engine/core/Mesh.hpp"

#include <epoxy/gl.h>
#include <memory>
#include <unordered_map>

namespace engine {

// GPU copies of meshes: one vertex array (position, normal, uv) and one
// index buffer each, made on first draw and freed once the mesh is gone.
class GlMeshes {
  public:
    struct Resident {
        GLuint vertexArray = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;
        Vec3 boundsMin{0.0f};
        Vec3 boundsMax{0.0f};
    };

    GlMeshes() = default;
    GlMeshes(const GlMeshes&) = delete;
    GlMeshes& operator=(const GlMeshes&) = delete;
    ~GlMeshes();

    // Null for a mesh with no triangles or bad indices (logged once).
    const Resident* Get(const std::shared_ptr<const Mesh>& mesh);
    void CollectUnused();

  private:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        Resident gpu;
        std::size_t vertexCount = 0;
        std::size_t indexCount = 0;
        bool usable = false;
    };

    static void Release(Resident& gpu);
    static bool Upload(const Mesh& mesh, Resident& gpu);

    std::unordered_map<const Mesh*, Entry> m_entries;
};

} // namespace engine

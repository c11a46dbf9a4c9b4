#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Mesh.hpp"
#include "engine/render/Material.hpp"

#include <memory>

namespace engine {

// Draws a mesh with a material at its object's transform while enabled and
// active. Several renderers may share one material; the first call of
// material() gives this renderer its own instance, a copy of the shared one,
// so that per-object changes (a mask, a shine) stay on this object.
class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> sharedMaterial);

    const std::shared_ptr<const Mesh>& mesh() const { return m_mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { m_mesh = std::move(mesh); }

    // The material as assigned (possibly shared with other renderers).
    const std::shared_ptr<Material>& sharedMaterial() const { return m_shared; }
    // Assigning drops the renderer's own instance, if any.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own instance, created on first use from the shared
    // material (or a default unlit one when there is none).
    Material& material();
    bool hasOwnMaterial() const { return m_own != nullptr; }
    // What the renderer draws with: the own instance once it exists.
    const Material* drawnMaterial() const { return m_own ? m_own.get() : m_shared.get(); }

  private:
    std::shared_ptr<const Mesh> m_mesh;
    std::shared_ptr<Material> m_shared;
    std::unique_ptr<Material> m_own;
};

} // namespace engine

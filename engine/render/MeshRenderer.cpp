/*
 * Switches a renderer from its shared material to a private copy on demand.
 */
#include "engine/render/MeshRenderer.hpp"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> sharedMaterial)
    : m_mesh(std::move(mesh)), m_shared(std::move(sharedMaterial)) {}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_shared = std::move(material);
    // This destroys the private copy, so references obtained earlier from material() must not be
    // used afterwards.
    m_own.reset();
}

Material& MeshRenderer::material() {
    if (!m_own) {
        m_own = m_shared ? std::make_unique<Material>(*m_shared) : std::make_unique<Material>();
    }
    return *m_own;
}

} // namespace engine

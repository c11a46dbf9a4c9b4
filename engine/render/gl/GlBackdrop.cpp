/*
 * Keeps the backdrop's vertices and indices in GPU buffers and draws them as triangles. The
 * constructor records the vertex layout once; Draw compares the current look with the one last
 * built and refills both buffers only when they differ. The vertex array ties the two steps
 * together, so the GL context it was made in must be current throughout.
 */
#include "engine/render/gl/GlBackdrop.hpp"

#include "engine/render/BackdropGrid.hpp"
#include "engine/render/BackgroundRenderer.hpp"

#include <cstddef>

namespace engine {

GlBackdrop::GlBackdrop() {
    glGenVertexArrays(1, &m_vertexArray);
    glGenBuffers(1, &m_vertices);
    glGenBuffers(1, &m_indices);
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices);
    constexpr auto kStride = static_cast<GLsizei>(sizeof(BackdropGrid::Vertex));
    glEnableVertexAttribArray(0);
    // The pointer takes the buffer bound to GL_ARRAY_BUFFER at this call, so m_vertices has to be
    // bound before it.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(BackdropGrid::Vertex, uv)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(BackdropGrid::Vertex, color)));
    glBindVertexArray(0);
}

GlBackdrop::~GlBackdrop() {
    glDeleteVertexArrays(1, &m_vertexArray);
    glDeleteBuffers(1, &m_vertices);
    glDeleteBuffers(1, &m_indices);
}

void GlBackdrop::Draw(const BackgroundRenderer& backdrop, int width, int height) {
    const Look look{backdrop.topColor,
                    backdrop.bottomColor,
                    backdrop.glow,
                    backdrop.picture ? backdrop.picture->id() : 0,
                    backdrop.picture ? backdrop.picture->changeCount() : 0,
                    width,
                    height};
    glBindVertexArray(m_vertexArray);
    // m_built forces the first build even when the look equals a default Look. Edits to the
    // picture count only after its Apply(), which raises changeCount.
    if (!m_built || look != m_look) {
        const BackdropGrid grid = BuildBackdropGrid(backdrop, width, height);
        glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(grid.vertices.size() * sizeof(BackdropGrid::Vertex)),
                     grid.vertices.data(), GL_STATIC_DRAW);
        // The index buffer's binding is part of the vertex array bound above, unlike
        // GL_ARRAY_BUFFER, which had to be bound again.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(grid.indices.size() * sizeof(std::uint32_t)),
                     grid.indices.data(), GL_STATIC_DRAW);
        m_indexCount = static_cast<GLsizei>(grid.indices.size());
        m_look = look;
        m_built = true;
    }
    glDrawElements(GL_TRIANGLES, m_indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

} // namespace engine

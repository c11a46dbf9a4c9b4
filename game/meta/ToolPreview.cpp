/*
 * Turns on the model of one tool id and turns off the others, making a missing model through the
 * factory and keeping it in its slot for later calls.
 */
#include "game/meta/ToolPreview.hpp"

#include "engine/core/GameObject.hpp"

#include <cstddef>

namespace spritz {

void ToolPreview::Equip(int id) {
    if (id >= 0 && static_cast<std::size_t>(id) < m_Tools.size()) {
        engine::GameObject*& model = m_Tools[static_cast<std::size_t>(id)];
        if (model == nullptr && m_MakeTool) {
            model = m_MakeTool(id);
        }
    }
    // An id outside the list matches no slot, so every model made so far goes off.
    for (std::size_t i = 0; i < m_Tools.size(); ++i) {
        if (m_Tools[i] != nullptr) {
            m_Tools[i]->SetActive(static_cast<int>(i) == id);
        }
    }
}

} // namespace spritz

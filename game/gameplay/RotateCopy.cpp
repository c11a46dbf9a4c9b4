/*
 * Copies the linked world rotation on each update; a null link changes nothing.
 */
#include "game/gameplay/RotateCopy.hpp"

#include "engine/core/GameObject.hpp"

namespace spritz {

void RotateCopy::Update() {
    if (m_Transform != nullptr) {
        transform().SetRotation(m_Transform->rotation());
    }
}

} // namespace spritz

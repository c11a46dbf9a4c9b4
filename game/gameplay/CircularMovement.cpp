/*
 * Steps the world z angle down each frame, then resets the hand, which the turn has carried along.
 */
#include "game/gameplay/CircularMovement.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

namespace spritz {

void CircularMovement::Update() {
    engine::Vec3 euler = transform().eulerAngles();
    // At m_Speed 2, a frame of 0.1 seconds turns 18 degrees.
    euler.z -= 360.0f * engine::Time::DeltaTime() / m_Speed;
    transform().SetEulerAngles(euler);
    if (m_Hand != nullptr) {
        m_Hand->transform().SetRotation(engine::kIdentity);
    }
}

} // namespace spritz

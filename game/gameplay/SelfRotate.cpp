/*
 * Multiplies degrees per second by the frame's delta time, so the spin's speed does not depend on
 * the frame rate.
 */
#include "game/gameplay/SelfRotate.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

namespace spritz {

void SelfRotate::Update() {
    transform().Rotate(engine::kUp, 180.0f * engine::Time::DeltaTime(), engine::Space::Self);
}

void SelfRotate2::Update() {
    transform().Rotate(engine::kUp, m_Speed * engine::Time::DeltaTime(), engine::Space::Self);
}

} // namespace spritz

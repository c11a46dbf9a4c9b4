/*
 * Counts down from m_TimeDestroy and then gives up the object. Each enable restarts the full time,
 * so an object reused from the pool does not inherit an old countdown.
 */
#include "game/gameplay/DestroyEffect.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"

namespace spritz {

void DestroyEffect::OnEnable() {
    m_Counting = true;
    m_CountDown = m_TimeDestroy;
}

void DestroyEffect::OnDisable() {
    // Switching the component off ends the effect too.
    gameObject().SetActive(false);
}

void DestroyEffect::Update() {
    if (!m_Counting) {
        return;
    }
    m_CountDown -= engine::Time::DeltaTime();
    if (m_CountDown > 0.0f) {
        return;
    }
    if (usePool) {
        engine::Runtime::Current().pool().Return(gameObject());
    } else {
        gameObject().SetActive(false);
    }
    // Stays off until the next OnEnable.
    m_Counting = false;
    m_CountDown = m_TimeDestroy;
}

} // namespace spritz

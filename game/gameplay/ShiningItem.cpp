/*
 * Alternates a countdown in Update with a coroutine that animates the shine. m_WaitingTime links
 * the two: it stays negative while coShine runs, which keeps Update from starting a second sweep,
 * and coShine draws the next wait as its last step.
 */
#include "game/gameplay/ShiningItem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/MeshRenderer.hpp"

#include <algorithm>

namespace spritz {

void ShiningItem::OnEnable() {
    m_WaitingTime = engine::Random::Range(minWait, maxWait);
}

void ShiningItem::Update() {
    // Only a positive wait counts down, so a zero wait never shines.
    if (m_WaitingTime > 0.0f) {
        m_WaitingTime -= engine::Time::DeltaTime();
        if (m_WaitingTime < 0.0f) {
            StartCoroutine(coShine(), "coShine");
        }
    }
}

engine::Co ShiningItem::coShine() {
    auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
    // Returning here leaves the wait negative, so the warning comes once per enable, not each
    // frame.
    if (renderer == nullptr) {
        engine::Log::Warning("ShiningItem on '{}' has no mesh renderer to shine", gameObject().name());
        co_return;
    }
    engine::Material& material = renderer->material();
    material.SetFloat("_Width", width);
    float elapsed = 0.0f;
    while (elapsed <= shiningTime) {
        elapsed += engine::Time::DeltaTime();
        material.SetFloat("_TimeController", std::clamp(elapsed / shiningTime, 0.0f, 1.0f));
        co_await engine::Wait::NextFrame();
    }
    // The band keeps its width for one more second. With the defaults, sweeps start about 3 to 4
    // seconds apart: 1 sweeping, 1 here, 1 to 2 waiting.
    co_await engine::Wait::Seconds(1.0f);
    material.SetFloat("_Width", 0.0f);
    m_WaitingTime = engine::Random::Range(minWait, maxWait);
}

} // namespace spritz

/*
 * Brings the water stream's look in line with the player record. Refresh reads tool and spray
 * level, switches the nozzle models, then copies one table row into the three particle systems
 * through the static setters. Colour takes a separate path: SetColor is called from outside, and
 * Refresh leaves it alone.
 */
#include "game/gameplay/WaterParticles.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/core/PlayerInfo.hpp"

#include <algorithm>

namespace spritz {

void WaterParticles::Refresh() {
    // The player record sits on the level controller's object; finding it by
    // type keeps the stream usable in a scene without the level flow.
    const PlayerInfo* player = scene().FindObjectOfType<PlayerInfo>(true);
    // Without a player record the first model and the first row are used.
    const int tool = player != nullptr ? player->m_CurrentTool : 0;
    const int sprayLevel = player != nullptr ? player->m_SprayLevel : 0;

    // Comes before the row lookup, so the right nozzle shows even when the level table is empty.
    ShowModel(tool);
    const WaterLevel* row = RowFor(sprayLevel);
    if (row == nullptr) {
        // Refresh runs at every enable; the flag limits the warning to one per component.
        if (!m_warnedNoLevels) {
            engine::Log::Warning("Water stream: no spray levels, the jet keeps its built-in look");
            m_warnedNoLevels = true;
        }
        return;
    }
    SetRate(m_Spray, row->m_SprayRate);
    SetRadius(m_Spray, row->m_SprayRadius);
    SetAngle(m_Spray, row->m_SprayAngle);
    SetSize(m_SplashBig, row->m_SplashBigSize);
    SetSize(m_SpraySmall, row->m_SplashSmallSize);
}

void WaterParticles::OnDisable() {
    for (engine::ParticleSystem* ps : {m_Spray, m_SplashBig, m_SpraySmall}) {
        if (ps != nullptr) {
            ps->Clear();
        }
    }
}

void WaterParticles::ShowModel(int tool) {
    for (std::size_t i = 0; i < m_Models.size(); ++i) {
        if (m_Models[i] != nullptr) {
            m_Models[i]->SetActive(static_cast<int>(i) == tool);
        }
    }
}

const WaterLevel* WaterParticles::RowFor(int sprayLevel) const {
    if (m_WaterLevels.empty()) {
        return nullptr;
    }
    // A negative level (a damaged record) reads the first row rather than
    // indexing before the table.
    const int last = static_cast<int>(m_WaterLevels.size()) - 1;
    // With 5 rows, level 7 reads row 4 and level -1 reads row 0.
    return &m_WaterLevels[static_cast<std::size_t>(std::clamp(sprayLevel, 0, last))];
}

void WaterParticles::SetColor(engine::Color c) {
    SetColor(m_Spray, c);
    SetColor(m_SplashBig, c);
    SetColor(m_SpraySmall, c);
    if (m_StreamCore != nullptr) {
        // The tint starts from the stored base colour, not from the material's current one, so
        // repeated calls do not darken the core step by step. A base red of 0.8 under a water red
        // of 0.5 gives 0.4, however often it is set.
        const engine::Color& base = m_StreamCoreColor;
        m_StreamCore->material().SetColor(
            engine::Color(base.r * c.r, base.g * c.g, base.b * c.b, base.a * c.a));
    }
}

void WaterParticles::SetColor(engine::ParticleSystem* ps, engine::Color c) {
    if (ps != nullptr) {
        ps->main.startColor = engine::MinMaxColor(c);
    }
}

void WaterParticles::SetSize(engine::ParticleSystem* ps, float val) {
    SetSize(ps, engine::MinMaxCurve(val));
}

void WaterParticles::SetSize(engine::ParticleSystem* ps, const engine::MinMaxCurve& val) {
    if (ps != nullptr) {
        ps->main.startSize = val;
    }
}

void WaterParticles::SetRadius(engine::ParticleSystem* ps, float val) {
    if (ps != nullptr) {
        ps->shape.radius = val;
    }
}

void WaterParticles::SetAngle(engine::ParticleSystem* ps, float val) {
    if (ps != nullptr) {
        ps->shape.angle = val;
    }
}

void WaterParticles::SetRate(engine::ParticleSystem* ps, int val) {
    if (ps != nullptr) {
        ps->emission.rateOverTime = engine::MinMaxCurve(static_cast<float>(val));
    }
}

} // namespace spritz

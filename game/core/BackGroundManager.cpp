/*
 * Turns a mode number into one of the stored materials, copies that material's look into the
 * background renderer and switches the snow to match. When the wanted material is missing the
 * picture stays as it was, but the snow is still set for the new mode.
 */
#include "game/core/BackGroundManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/BackgroundRenderer.hpp"

#include <algorithm>

namespace spritz {
namespace {

// How many of the colour backgrounds a colour level picks from.
constexpr int kColorChoices = 3;

} // namespace

void BackGroundManager::ChangeBG(int mode) {
    switch (mode) {
    case 0:
    case 3:
        if (m_Mats.empty()) {
            engine::Log::Warning("Background: no plain background to show");
        } else {
            Apply(m_Mats[0]);
        }
        ShowSnow(mode == 3);
        break;
    case 1: {
        // The smaller number keeps the draw inside the list: five colour materials give 3 choices,
        // two give 2, and none gives 0 and the warning.
        const int choices = std::min(kColorChoices, static_cast<int>(m_ColorMats.size()));
        if (choices == 0) {
            engine::Log::Warning("Background: no colour background to show");
        } else {
            Apply(m_ColorMats[static_cast<std::size_t>(engine::Random::Range(0, choices))]);
        }
        ShowSnow(false);
        break;
    }
    case 2:
        if (m_Mats.size() < 2) {
            engine::Log::Warning("Background: no daily background to show");
        } else {
            Apply(m_Mats[1]);
        }
        ShowSnow(false);
        break;
    default:
        engine::Log::Warning("Background: mode {} is not a background mode; left as it was", mode);
        break;
    }
}

void BackGroundManager::Apply(const engine::Material& material) {
    // This points into m_Mats or m_ColorMats, so changing those lists can leave it dangling. It is
    // set before the renderer check, so current() reports the choice even without a renderer.
    m_Current = &material;
    if (m_Mesh == nullptr) {
        return;
    }
    m_Mesh->picture = material.mainTexture();
    // A material without its own gradient colours keeps the renderer's.
    if (material.HasProperty("_TopColor")) {
        m_Mesh->topColor = material.GetColor("_TopColor");
    }
    if (material.HasProperty("_BottomColor")) {
        m_Mesh->bottomColor = material.GetColor("_BottomColor");
    }
    // A glow the material does not define stays at the renderer's present value, which an earlier
    // material may have set.
    if (material.HasProperty("_Glow")) {
        m_Mesh->glow = material.GetFloat("_Glow");
    }
}

void BackGroundManager::ShowSnow(bool show) {
    if (m_Snow != nullptr) {
        m_Snow->SetActive(show);
    }
}

} // namespace spritz

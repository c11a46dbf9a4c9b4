#pragma once

#include "engine/core/Component.hpp"
#include "engine/render/Material.hpp"

#include <vector>

namespace engine {
class BackgroundRenderer;
class GameObject;
} // namespace engine

namespace spritz {

// Switches the scene background with the kind of level loaded: plain for
// normal and holiday levels (with snow in holiday mode), its own for daily
// levels, one of three colour pictures for levels with the colour flag.
class BackGroundManager : public engine::Component {
  public:
    std::vector<engine::Material> m_Mats;      // 0: normal and holiday, 1: daily
    std::vector<engine::Material> m_ColorMats; // levels with the colour flag; at least 3
    engine::BackgroundRenderer* m_Mesh = nullptr;
    engine::GameObject* m_Snow = nullptr;

    // 0 normal, 1 colour level, 2 daily, 3 holiday; any other mode changes nothing.
    void ChangeBG(int mode);

    // The material now drawn; null before the first change.
    const engine::Material* current() const { return m_Current; }

  private:
    void Apply(const engine::Material& material);
    void ShowSnow(bool show);

    const engine::Material* m_Current = nullptr;
};

} // namespace spritz

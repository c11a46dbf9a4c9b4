#include "game/scene/LocalizationBuilder.hpp"

#include "engine/core/Scene.hpp"
#include "game/scene/SceneContext.hpp"
#include "game/services/LocalizeManager.hpp"
#include "game/ui/EventManager.hpp"

#include <memory>
#include <string>

namespace spritz {

LocalizeManager& BuildLocalization(engine::Scene& scene, const SceneContext& ctx) {
    engine::GameObject& object = scene.CreateObject("LocalizeManager");
    // Inactive while the manager is set up, so that it wakes with its content
    // and language already known.
    object.SetActive(false);
    auto& manager = object.AddComponent<LocalizeManager>();
    manager.m_Resources = std::make_shared<const engine::Resources>(ctx.resources);
    manager.m_LanguageOverride = ctx.language;
    manager.m_OnLanguageChanged = [] {
        EventManager::TriggerEvent(std::string(LocalizeManager::kLanguageChangedEvent));
    };
    object.SetActive(true);
    return manager;
}

} // namespace spritz

#include "game/scene/CanvasBuilder.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/FontLibrary.hpp"
#include "game/scene/AdsBuilder.hpp"
#include "game/scene/FirstFrame.hpp"
#include "game/scene/HudBuilder.hpp"
#include "game/scene/PanelBuilders.hpp"
#include "game/scene/Theme.hpp"
#include "game/services/LocalizeManager.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/UIButton.hpp"
#include "game/ui/UIManager.hpp"

#include <memory>

namespace spritz {

namespace {

std::string ScreenLanguage(const SceneContext& ctx) {
    if (const LocalizeManager* manager = LocalizeManager::Instance(); manager != nullptr) {
        return manager->m_CurrentLanguage;
    }
    return ctx.language.empty() ? std::string{"EN"} : ctx.language;
}

} // namespace

PlayCanvas BuildPlayCanvas(engine::Scene& scene, const SceneContext& ctx,
                           const std::vector<PopupBuilder>& extraPopups) {
    auto resources = std::make_shared<const engine::Resources>(ctx.resources);
    engine::FontLibrary::Instance().SetResources(resources);
    const auto owner = std::make_shared<const Theme>(resources, ScreenLanguage(ctx));
    const Theme& theme = *owner;
    UIButton::SetLinks(UILinks::FromSettings(ctx.settings));

    if (engine::EventSystem::Current() == nullptr) {
        scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    }

    PlayCanvas parts;
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    // Inactive while it is filled: PlayScene wakes with every popup in place.
    canvas.SetActive(false);
    // The whole 1080 x 1920 layout stays on every screen: taller phones get
    // more sky above and below it, tablets and landscape windows more at the sides.
    canvas.AddComponent<engine::CanvasScaler>().SetScreenMatch(engine::CanvasScaler::ScreenMatch::Expand);
    canvas.AddComponent<engine::Canvas>();
    PlayScene& playScene = canvas.AddComponent<PlayScene>();
    parts.canvas = &canvas;
    parts.playScene = &playScene;

    // Children draw in order: the HUD lowest, then the panels opened over it,
    // the screens of a level's end, and what may come over any of those: the
    // settings (from the pause panel and from the result's gear), the rate
    // prompt, and the ad flow's waiting cover and message over everything.
    const Hud hud = BuildHud(canvas, theme);
    BuildPlaceholderPopups(canvas, theme);
    BuildPausePanel(canvas, theme);
    for (const PopupBuilder& build : extraPopups) {
        build(canvas, theme, playScene);
    }
    playScene.m_UISetting = BuildSettingsPanel(canvas, theme);
    BuildRatePrompt(canvas, theme);
    BuildAdPopups(canvas, theme);
    playScene.m_UIIngame = hud.ingame;
    parts.ingame = hud.ingame;
    parts.aimCircle = hud.aimCircle;
    parts.hudTopRows = hud.topRows;

    engine::GameObject& managerObject = scene.CreateObject("UIManager");
    UIManager& manager = managerObject.AddComponent<UIManager>();
    manager.m_CurrentCanvas = &playScene;
    parts.uiManager = &manager;

    // The workers measure the pictures to cut while the window opens.
    AtFirstFrame([owner] { owner->FinishLoading(); });
    canvas.SetActive(true);
    playScene.ShowPopup(PopupName::PopupIngame, false);
    return parts;
}

} // namespace spritz

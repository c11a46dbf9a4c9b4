/*
 * Assembles the play scene: services first, then the stage, the canvas, ads and the water stream,
 * and finally the game manager that ties them together. The order matters because later steps use
 * what earlier ones return; the canvas, for example, supplies the aim circle for the stream and
 * the theme for the coin factory. The level catalogue is optional throughout. Without it the scene
 * is still built, and levels can still come from a level folder.
 */
#include "game/scene/SceneBuilder.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/gameplay/CameraScaler.hpp"
#include "game/gameplay/NozzleView.hpp"
#include "game/gameplay/WaterSpray.hpp"
#include "game/level/LevelCatalog.hpp"
#include "game/level/SurfaceShader.hpp"
#include "game/scene/AdsBuilder.hpp"
#include "game/scene/CanvasBuilder.hpp"
#include "game/scene/ClockBuilder.hpp"
#include "game/scene/CoinBuilder.hpp"
#include "game/scene/EagerAssets.hpp"
#include "game/scene/EffectStarBuilder.hpp"
#include "game/scene/FirstFrame.hpp"
#include "game/scene/GameLinks.hpp"
#include "game/scene/LevelFactory.hpp"
#include "game/scene/LevelFolder.hpp"
#include "game/scene/LevelReadAhead.hpp"
#include "game/scene/LocalizationBuilder.hpp"
#include "game/scene/MetaPopupsBuilder.hpp"
#include "game/scene/RemoteServicesBuilder.hpp"
#include "game/scene/ResultPopupBuilder.hpp"
#include "game/scene/SceneContext.hpp"
#include "game/scene/SoundServicesBuilder.hpp"
#include "game/scene/StageBuilder.hpp"
#include "game/scene/StreamBuilder.hpp"
#include "game/scene/Theme.hpp"
#include "game/ui/EventManager.hpp"
#include "game/ui/EventWaiter.hpp"
#include "game/ui/UIIngame.hpp"

#include <memory>
#include <optional>

namespace spritz {
namespace {

// A failed read is logged and returned as an empty optional instead of stopping the build, so each
// use of the result has to cope with having no catalogue.
std::optional<LevelCatalog> LoadCatalog(const SceneContext& context) {
    const std::filesystem::path file = context.resources.Root() / "levels" / "catalog.json";
    engine::AssetErrors errors;
    auto catalog = LoadLevelCatalog(file, errors);
    if (!catalog) {
        engine::Log::Error("Play scene: the level catalogue {} cannot be read; no levels to play",
                           file.string());
    }
    return catalog;
}

// Developer captures go to a folder inside the player's data folder, named
// by the "developer_capture_folder" setting; a name that would reach outside
// it is refused.
std::filesystem::path CaptureFolder(const SceneContext& context) {
    if (context.dataDir.empty()) {
        engine::Log::Warning("Capture: no data folder; captures are off");
        return {};
    }
    const std::string name = context.settings.GetString("developer_capture_folder", "captures");
    // The name is checked before it is joined, because joining a path with an absolute one
    // discards the left side, and the data folder with it.
    if (!engine::Resources::IsSafeName(name)) {
        engine::Log::Warning("Capture: folder name '{}' is not a plain relative name; using \"captures\"",
                             name);
        return context.dataDir / "captures";
    }
    return context.dataDir / name;
}

} // namespace

void BuildPlayScene(engine::Scene& scene, const SceneContext& context) {
    RegisterSurfaceShader();
    // This local ends with the function, so a builder given a pointer to it must not keep that
    // pointer.
    const std::optional<LevelCatalog> catalog = LoadCatalog(context);

    BuildGameClock(scene, context);
    // The clips decode on a worker thread while the screens are built.
    PendingSoundServices sound = StartSoundServices(scene, context);
    BuildRemoteServices(scene, context);
    BuildLocalization(scene, context);
    BuildMetaServices(scene, catalog ? &*catalog : nullptr);
    engine::GameObject& events = scene.CreateObject("EventManager");
    events.AddComponent<EventManager>();
    events.AddComponent<EventWaiter>();

    const StageParts stage = BuildStage(scene, catalog ? &*catalog : nullptr);
    // The coin flies over the canvas, drawn with the canvas's own theme.
    engine::ObjectPool::Factory coin;
    // Adds nothing to the canvas. It uses the popup hook because the theme is handed out there,
    // and fills the local factory by reference, so the canvas must be built before the factory is
    // read for the game manager.
    const PopupBuilder coinFromTheme = [&coin](engine::GameObject&, const Theme& theme, PlayScene&) {
        coin = MoneyCollectFactory(theme.Sprite("Sprite/Coin"));
    };
    // Fits BuildMetaPopups, which also takes the catalogue, to the three arguments a PopupBuilder
    // receives.
    const PopupBuilder metaPopups = [&catalog](engine::GameObject& root, const Theme& theme,
                                               PlayScene& playScene) {
        BuildMetaPopups(root, theme, playScene, catalog ? &*catalog : nullptr);
    };
    const PlayCanvas canvas = BuildPlayCanvas(scene, context, {BuildResultPopup, metaPopups, coinFromTheme});
    // The stage is built before the canvas, so its camera scaler can only be given these
    // references now.
    stage.cameraScaler->m_Canvas = canvas.canvas->GetComponent<engine::CanvasScaler>();
    stage.cameraScaler->m_Hud = canvas.hudTopRows;
    BuildAds(scene, context);
    // The aim circle may be missing, and its object must not be asked for through a null pointer,
    // so null is passed along instead.
    engine::GameObject* aimCircle = canvas.aimCircle != nullptr ? &canvas.aimCircle->gameObject() : nullptr;
    const WaterStream stream =
        catalog ? BuildWaterStream(scene, context, *catalog, aimCircle, SprayLoop::HandedIn)
                : BuildWaterStream(scene, context, aimCircle, SprayLoop::HandedIn);
    // Has to come before the move below, which leaves this variable emptied and hands the pending
    // services to the first-frame callback.
    sound.StartSprayLoopOn(*stream.spray);
    // The clips go on decoding while the window opens.
    AtFirstFrame([pending = std::make_shared<PendingSoundServices>(std::move(sound))] { pending->Finish(); });
    if (canvas.ingame != nullptr && canvas.ingame->m_TextProgress != nullptr) {
        // The nozzle stays under the HUD's lowest badge.
        stream.view->m_Ceiling = canvas.ingame->m_TextProgress->transform().parent()->gameObject().weak();
    }

    // Last, and filled in while inactive: its creation step loads the player
    // record and must see every reference.
    engine::GameObject& game = scene.CreateObject("GameManager");
    game.SetActive(false);
    auto& player = game.AddComponent<PlayerInfo>();
    auto& manager = game.AddComponent<GameManager>();
    manager.m_PlayerInfo = &player;
    manager.m_Confetti = stage.confetti;
    manager.m_BackgroundManager = stage.background;
    manager.m_Links = MakeGameManagerLinks();
    manager.m_WaterTransform = stream.water;
    manager.m_SpraySound = stream.spray;
    manager.m_AimCircle = canvas.aimCircle;
    manager.m_EffectStarPrefab = MakeEffectStar;
    manager.m_MoneyCollectPrefab = coin;
    // A level folder takes precedence over the catalogue, which then supplies only the pickup
    // models. With neither, no level objects are assigned here.
    if (!context.levelFolder.empty()) {
        auto folder = std::make_shared<LevelFolder>(context.levelFolder);
        manager.m_LevelObjects = {
            LevelFolder::Template(folder, catalog ? LoadPickupModels(*catalog) : PlainPickupModels())};
        // The watcher gets the same shared folder object as the level template, not a second one
        // opened on the same path.
        game.AddComponent<LevelFolderWatcher>().m_Folder = folder;
    } else if (catalog) {
        manager.m_LevelObjects = LoadNormalLevelTemplates(*catalog);
        game.AddComponent<LevelReadAhead>();
    }
    // Read while the window and its renderer open, for the first frame.
    if (!EagerAssetLoading()) {
        // Runs while the object is still inactive, so it can rely only on the fields assigned
        // above; the level objects must therefore be set first.
        manager.PrefetchStartLevel();
    }
    manager.m_DeveloperMode = context.developer;
    if (context.developer) {
        manager.m_CaptureFolder = CaptureFolder(context);
    }
    // Releases the creation step held back since the object was deactivated. A new GameManager
    // reference has to be assigned above this line to be seen by it.
    game.SetActive(true);
}

} // namespace spritz

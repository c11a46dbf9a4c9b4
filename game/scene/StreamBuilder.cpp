/*
 * Assembles the water stream from a level catalogue and returns pointers to the parts its
 * controller needs. One BuildWaterStream reads the catalogue from disk and passes it, or an empty
 * one on failure, to the other, which does the building. Nozzles, stream core, jet and splashes
 * hang under a view object inside the inactive water object, and WaterParticles is given
 * references to them. The spray sound and the nozzle preloader sit on objects outside it, so they
 * can run while the water is off.
 */
#include "game/scene/StreamBuilder.hpp"

#include "content/Catalog.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/gameplay/NozzleView.hpp"
#include "game/gameplay/WaterParticles.hpp"
#include "game/gameplay/WaterSpray.hpp"
#include "game/level/LevelCatalog.hpp"
#include "game/scene/SoundServicesBuilder.hpp"
#include "game/scene/StreamBuilderParts.hpp"

#include <optional>

namespace spritz {
namespace {

// Used when the catalogue has no spray levels to give: the look of the first shipped row.
WaterLevel BuiltInWaterLevel() {
    // Radius, angle and both splash size ranges equal what BuildJet, BuildSplashBig and
    // BuildSplashSmall set at the start; the rate of 160 is lower than the jet's initial 200.
    WaterLevel row;
    row.m_SprayRate = 160;
    row.m_SprayRadius = 0.04f;
    row.m_SprayAngle = 4.0f;
    row.m_SplashBigSize = engine::MinMaxCurve(0.08f, 0.16f);
    row.m_SplashSmallSize = engine::MinMaxCurve(0.03f, 0.06f);
    return row;
}

// Keeps the catalogue's order, so a row's index is its spray level. In each splash size x is the
// lower end of the range and y the upper.
std::vector<WaterLevel> WaterLevelsOf(const LevelCatalog& catalog) {
    std::vector<WaterLevel> rows;
    for (const WaterLevelRow& source : catalog.waterLevels) {
        WaterLevel row;
        row.m_SprayRate = source.sprayRate;
        row.m_SprayRadius = source.sprayRadius;
        row.m_SprayAngle = source.sprayAngle;
        row.m_SplashBigSize = engine::MinMaxCurve(source.splashBigSize.x, source.splashBigSize.y);
        row.m_SplashSmallSize = engine::MinMaxCurve(source.splashSmallSize.x, source.splashSmallSize.y);
        rows.push_back(row);
    }
    // The result holds at least one row, so index 0 is valid even with an empty catalogue.
    if (rows.empty()) {
        engine::Log::Warning("Water stream: the catalogue has no spray levels; using one built-in level");
        rows.push_back(BuiltInWaterLevel());
    }
    return rows;
}

WaterSpray& BuildSpraySound(engine::Scene& scene, const SceneContext& ctx, engine::GameObject* aimCircle,
                            SprayLoop loop) {
    engine::GameObject& object = scene.CreateObject("SpraySound");
    auto& audio = object.AddComponent<engine::AudioSource>();
    audio.SetLoop(true);
    audio.SetVolume(0.0f);
    auto& spray = object.AddComponent<WaterSpray>();
    spray.m_Audio = &audio;
    spray.m_AimCircle = aimCircle;
    // With HandedIn the source has no clip and is not playing yet; StartSprayLoop must be called
    // once the clip is decoded.
    if (loop == SprayLoop::Loaded) {
        StartSprayLoop(spray, LoadClip(ctx.resources, content::kSprayLoop));
    }
    return spray;
}

} // namespace

// Needs m_Audio to be set, as BuildSpraySound does before it returns or calls this.
void StartSprayLoop(WaterSpray& spray, std::shared_ptr<engine::AudioClip> clip) {
    // The loop runs from the start; it stays silent until the stream first comes on.
    spray.m_Audio->SetClip(std::move(clip));
    spray.m_Audio->Play();
}

WaterStream BuildWaterStream(engine::Scene& scene, const SceneContext& ctx, engine::GameObject* aimCircle,
                             SprayLoop loop) {
    const std::filesystem::path file = ctx.resources.Root() / "levels" / "catalog.json";
    engine::AssetErrors errors;
    // This catalogue is gone once the function returns. Nozzles may read their models much later,
    // so BuildNozzle gives each its own copy of the folder and the model entry.
    if (std::optional<LevelCatalog> catalog = LoadLevelCatalog(file, errors)) {
        return BuildWaterStream(scene, ctx, *catalog, aimCircle, loop);
    }
    engine::LogAssetErrors(errors);
    engine::Log::Warning("Water stream: catalogue {} not read; the stream has no nozzles", file.string());
    // Going through the same builder on failure means the caller still gets all four pointers set.
    return BuildWaterStream(scene, ctx, LevelCatalog{}, aimCircle, loop);
}

WaterStream BuildWaterStream(engine::Scene& scene, const SceneContext& ctx, const LevelCatalog& catalog,
                             engine::GameObject* aimCircle, SprayLoop loop) {
    engine::GameObject& water = scene.CreateObject("Water");
    // The cleaning surface switches it on while the stream hits something.
    water.SetActive(false);

    // A mismatch is only logged. The loop below follows the catalogue's count, so with fewer tools
    // the higher ids have no model.
    if (catalog.tools.size() != static_cast<std::size_t>(GlobalConfig::MAX_TOOL)) {
        engine::Log::Warning("Water stream: the catalogue has {} tools, the game knows {}",
                             catalog.tools.size(), GlobalConfig::MAX_TOOL);
    }
    // What the player sees hangs under "View", which NozzleView keeps in sight.
    engine::Transform& view = scene.CreateObject("View", &water.transform()).transform();
    auto& nozzleView = water.AddComponent<NozzleView>();
    nozzleView.m_View = &view;
    nozzleView.m_Reach = stream::kReach;
    // The barrel, and the grip and hose end that stand out behind it.
    nozzleView.m_Length = stream::kNozzleLength * 1.6f;
    std::vector<engine::GameObject*> models;
    for (std::size_t id = 0; id < catalog.tools.size(); ++id) {
        // Pushed in id order, so models[3] is the object named Tool03; the preloader looks up the
        // current tool by this index.
        models.push_back(&stream::BuildNozzle(scene, view, catalog, static_cast<int>(id)));
    }
    // The holder has no parent because Start would not run under the inactive water object. This
    // must also come before models is moved into the particles below.
    stream::PreloadEquippedNozzle(scene.CreateObject("NozzlePreload"), models);
    engine::MeshRenderer& core = stream::BuildStreamCore(scene, view);
    engine::ParticleSystem& jet = stream::BuildJet(scene, view);
    engine::ParticleSystem& splashBig = stream::BuildSplashBig(scene, view);
    engine::ParticleSystem& splashSmall = stream::BuildSplashSmall(scene, view);

    auto& particles = water.AddComponent<WaterParticles>();
    particles.m_Spray = &jet;
    particles.m_SplashBig = &splashBig;
    particles.m_SpraySmall = &splashSmall;
    // Last use of the list; it must not be read after this move.
    particles.m_Models = std::move(models);
    particles.m_WaterLevels = WaterLevelsOf(catalog);
    particles.m_StreamCore = &core;
    particles.m_StreamCoreColor = stream::kStreamCoreColor;

    WaterSpray& spray = BuildSpraySound(scene, ctx, aimCircle, loop);
    // Filled by position, so the order must match the fields of WaterStream: water, spray,
    // particles, view.
    return {&water.transform(), &spray, &particles, &nozzleView};
}

} // namespace spritz

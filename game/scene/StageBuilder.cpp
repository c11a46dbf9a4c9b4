/*
 * Sets up the fixed surroundings of the play scene. BuildStage makes the camera and sun first,
 * then the background object with its renderer and switcher, then snow and confetti, and returns
 * plain pointers to the parts that later code drives. Catalogue rows become materials through
 * MakeCatalogMaterial, which fills shader properties by name and skips textures that fail to load.
 * Snow and confetti are handed over switched off, and the snow exists only when there is a
 * catalogue.
 */
#include "game/scene/StageBuilder.hpp"

#include "content/PlayCamera.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/BackgroundRenderer.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DirectionalLight.hpp"
#include "game/core/BackGroundManager.hpp"
#include "game/gameplay/CameraScaler.hpp"
#include "game/level/LevelCatalog.hpp"

namespace spritz {
namespace {

// The level object turns at the origin; the camera looks down at it along +z
// from above, so the stream reaches into bowls and mugs and over the tops of
// things as they turn; the sun comes over the player's shoulder.
CameraScaler& BuildCameraAndSun(engine::Scene& scene) {
    engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
    // Awake runs when an object is switched on, so the camera stays off until its tag, field of
    // view, scaler and position are in place.
    cameraObject.SetActive(false);
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    cameraObject.AddComponent<engine::Camera>().SetFieldOfView(content::kPlayCameraFieldOfView);
    auto& scaler = cameraObject.AddComponent<CameraScaler>();
    cameraObject.transform().SetPosition({0.0f, content::kPlayCameraHeight, -content::kPlayCameraDistance});
    // Must follow SetPosition, because the direction depends on where the camera stands at this
    // moment.
    cameraObject.transform().LookAt({0.0f, 0.0f, 0.0f});
    cameraObject.SetActive(true);

    scene.CreateObject("Sun").AddComponent<engine::DirectionalLight>().transform().SetEulerAngles(
        {38.0f, 28.0f, 0.0f});
    return scaler;
}

// Gives one material per source in the same order, so an index into the catalogue list also fits
// the result. A texture that fails to load costs the material that texture, not its place.
std::vector<engine::Material> MakeMaterials(const std::vector<LevelMaterial>& sources,
                                            const std::filesystem::path& root) {
    std::vector<engine::Material> materials;
    materials.reserve(sources.size());
    for (const LevelMaterial& source : sources) {
        materials.push_back(MakeCatalogMaterial(source, root));
    }
    return materials;
}

} // namespace

engine::Material MakeCatalogMaterial(const LevelMaterial& source, const std::filesystem::path& root) {
    engine::Material material(source.shader);
    for (const auto& [name, file] : source.textures) {
        if (auto texture = engine::Texture2D::LoadPng(root / file)) {
            material.SetTexture(name, std::move(texture));
        } else {
            engine::Log::Warning("Material: texture {} of {} cannot be read; left out", file, name);
        }
    }
    for (const auto& [name, value] : source.colors) {
        material.SetColor(name, engine::Color{value.x, value.y, value.z, value.w});
    }
    for (const auto& [name, value] : source.floats) {
        material.SetFloat(name, value);
    }
    return material;
}

StageParts BuildStage(engine::Scene& scene, const LevelCatalog* catalog) {
    StageParts parts;
    parts.cameraScaler = &BuildCameraAndSun(scene);
    engine::GameObject& background = scene.CreateObject("Background");
    auto& renderer = background.AddComponent<engine::BackgroundRenderer>();
    parts.background = &background.AddComponent<BackGroundManager>();
    parts.background->m_Mesh = &renderer;
    // Without a catalogue both material lists and the snow pointer keep the values the switcher
    // was created with.
    if (catalog != nullptr) {
        parts.background->m_Mats = MakeMaterials(catalog->plainBackgrounds, catalog->root);
        parts.background->m_ColorMats = MakeMaterials(catalog->colorBackgrounds, catalog->root);
        engine::GameObject& snow = BuildSnow(scene, catalog->snow, catalog->root);
        // BuildSnow leaves its object on, so it is switched off before the switcher gets it.
        snow.SetActive(false);
        parts.background->m_Snow = &snow;
    } else {
        engine::Log::Warning("Stage: no level catalogue; the background keeps its gradient");
    }

    parts.confetti = &BuildConfetti(scene);
    parts.confetti->SetActive(false);
    return parts;
}

} // namespace spritz

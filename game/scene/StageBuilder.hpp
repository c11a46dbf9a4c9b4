#pragma once

#include "engine/render/Material.hpp"

#include <filesystem>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace spritz {

struct LevelCatalog;
struct LevelMaterial;
struct SnowSettings;

class BackGroundManager;
class CameraScaler;

// What the stage gives the rest of the play scene.
struct StageParts {
    BackGroundManager* background = nullptr;
    engine::GameObject* confetti = nullptr; // inactive until a level is completed
    CameraScaler* cameraScaler = nullptr;   // frames the object under the HUD, once it is built
};

// Camera, sun, background with its switcher and snow, and the confetti. A
// missing catalogue leaves the background on its built-in gradient.
StageParts BuildStage(engine::Scene& scene, const LevelCatalog* catalog);

// A catalogue material made real: its textures read from inside `root`. A
// texture that cannot be read is logged and left out.
engine::Material MakeCatalogMaterial(const LevelMaterial& source, const std::filesystem::path& root);

// Festive paper strips falling in front of the level object.
engine::GameObject& BuildConfetti(engine::Scene& scene);

// Flakes drifting down through the box of the catalogue's snow settings.
engine::GameObject& BuildSnow(engine::Scene& scene, const SnowSettings& snow,
                              const std::filesystem::path& root);

} // namespace spritz

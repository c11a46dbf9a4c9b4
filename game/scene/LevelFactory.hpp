#pragma once

#include "game/core/LevelTemplate.hpp"
#include "game/level/LevelCatalog.hpp"
#include "game/level/LevelLoader.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Material;
class Scene;
struct Mesh;
} // namespace engine

namespace spritz {

struct LevelAssets;

// One shared model of the pickups every level places (a diamond, a key).
struct PickupModel {
    std::shared_ptr<const engine::Mesh> mesh;
    std::shared_ptr<engine::Material> material;
};

struct PickupModels {
    PickupModel diamond;
    PickupModel key;
};

// The catalogue's diamond and key, read once; a model that cannot be read is
// logged and replaced by a small plain shape so the level still plays.
std::shared_ptr<const PickupModels> LoadPickupModels(const LevelCatalog& catalog);
// Plain shapes for the pickups: a pale gem and a gold key block.
std::shared_ptr<const PickupModels> PlainPickupModels();

// The template of one descriptor of the catalogue (a path inside its root),
// loaded once per process while any template of it is alive. A level that
// does not load is logged and gives a clearly marked stand-in level, so the
// game goes on.
LevelTemplate LoadLevelTemplate(const LevelCatalog& catalog, const std::string& descriptor,
                                std::shared_ptr<const PickupModels> pickups = nullptr);

// The assets of a loaded level of any kind (a bonus level's picture card, or
// the level's surfaces).
std::shared_ptr<const LevelAssets> AssetsOfLevel(const LoadedLevel& level);

// The assets of one level descriptor file (a bonus level's picture card, or
// the level's surfaces); null, with the reasons logged, when its files are
// damaged.
std::shared_ptr<const LevelAssets> LoadLevelAssets(const std::filesystem::path& file,
                                                   const std::string& descriptor);

// A level object to look at, not to play (a collection's display): its
// cleaning surface never starts, so it shows clean, stands still, ignores
// the pointer and never finishes a level; its diamonds and keys are hidden.
engine::GameObject& CreateDisplayLevel(engine::Scene& scene, const LevelTemplate& level);

// The normal levels in play order.
std::vector<LevelTemplate> LoadNormalLevelTemplates(const LevelCatalog& catalog);
// The level lists of the daily and of the holiday collections, one per collection in catalogue order.
std::vector<std::vector<LevelTemplate>> LoadDailyLevelTemplates(const LevelCatalog& catalog);
std::vector<std::vector<LevelTemplate>> LoadHolidayLevelTemplates(const LevelCatalog& catalog);

} // namespace spritz

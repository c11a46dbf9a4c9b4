#pragma once

#include "engine/assets/AssetError.hpp"
#include "game/level/LevelDescriptor.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace spritz {

// One object standing in a collection's 3D display.
struct DisplayItem {
    std::string level; // descriptor path inside the content folder of levels
    engine::Vec3 position{0.0f};
    engine::Vec3 rotation{0.0f};
    float scale = 1.0f;
};

// A collection group of normal levels (`InventoryNeeded`): the level numbers,
// ascending and 1-based, whose objects form it.
struct CatalogGroup {
    std::string textKey;
    std::vector<int> levels;
    std::vector<DisplayItem> display;
};

// A daily or holiday collection: its own list of level descriptors.
struct CatalogCollection {
    std::string name;
    std::string textKey;
    std::vector<std::string> levels;
    std::vector<DisplayItem> display;
};

// A shared model with its material: pickups, nozzles.
struct CatalogModel {
    std::string model;
    LevelMaterial material;
};

struct CatalogTool {
    CatalogModel nozzle;
    std::string icon;
};

// One row of the spray-level table (`WaterLevel`).
struct WaterLevelRow {
    int sprayRate = 0;
    float sprayRadius = 0.0f;
    float sprayAngle = 4.0f;
    engine::Vec2 splashBigSize{0.0f};   // start size range: min, max
    engine::Vec2 splashSmallSize{0.0f}; // start size range: min, max
};

struct SnowSettings {
    std::string flake;        // sprite
    float rate = 0.0f;        // flakes per second
    engine::Vec2 size{0.0f};  // min, max
    engine::Vec2 speed{0.0f}; // fall speed range, units per second
    engine::Vec3 area{0.0f};  // width, height, depth of the box they fall through
};

// Everything that ties levels together, read from catalog.json in the root of
// the levels folder: the normal level order, groups, daily and holiday
// collections, backgrounds, pickups, tools and the spray-level table.
struct LevelCatalog {
    std::filesystem::path root;
    std::vector<std::string> levels; // normal levels in play order (level n is entry n - 1)
    std::vector<CatalogGroup> groups;
    std::vector<CatalogCollection> daily;
    std::vector<CatalogCollection> holiday;
    std::vector<LevelMaterial> plainBackgrounds; // 0: normal and holiday, 1: daily
    std::vector<LevelMaterial> colorBackgrounds; // levels with the colour flag
    SnowSettings snow;
    CatalogModel diamond;
    CatalogModel key;
    std::vector<CatalogTool> tools;         // index = tool id
    std::vector<WaterLevelRow> waterLevels; // index = spray level

    std::filesystem::path Path(const std::string& relative) const { return root / relative; }
};

// Reads and checks the catalogue: types, ranges, ascending group lists that
// name existing level numbers, and every named file existing inside `root`.
std::optional<LevelCatalog> LoadLevelCatalog(const std::filesystem::path& file, engine::AssetErrors& errors);

} // namespace spritz

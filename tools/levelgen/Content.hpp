#pragma once

#include "game/level/LevelDescriptor.hpp"
#include "tools/levelgen/Builder.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace levelgen {

// One level to generate.
struct LevelPlan {
    std::string folder; // inside the levels folder, e.g. "normal/007_teapot"
    std::string title;
    std::string shape; // an object shape, or empty for a bonus level
    Finish finish = Finish::Normal;
    Dirt dirt = Dirt::Grime;
    spritz::LevelKind kind = spritz::LevelKind::Clean;
    bool colorLevel = false;
    int keys = 0;
    int diamonds = 0;
    std::string picture; // bonus levels: the name of the diamond picture
    std::uint32_t seed = 0;
    std::filesystem::path source; // a designer's level: copied from here, not generated
};

struct GroupPlan {
    std::string textKey;
    std::vector<int> levels; // 1-based normal level numbers
};

struct CollectionPlan {
    std::string name;
    std::string textKey;
    std::vector<LevelPlan> levels;
};

// The shipped content: the normal level order with its groups, the daily and
// holiday collections. The numbers of the game's content live here.
struct ContentPlan {
    std::vector<LevelPlan> normal;
    std::vector<GroupPlan> groups;
    std::vector<CollectionPlan> daily;
    std::vector<CollectionPlan> holiday;
};

ContentPlan ShippedContent();

} // namespace levelgen

#pragma once

#include "engine/assets/AssetError.hpp"
#include "engine/core/Math.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace spritz {

// How a level is played: washing dirt off, painting a colour on, or sweeping
// up a picture made of diamonds.
enum class LevelKind { Clean, Paint, Bonus };

// Named shader values of one material, as the renderer binds them.
struct LevelMaterial {
    std::string shader = "Surface";              // a shader of the renderer: "Surface", "Unlit", "Background"
    std::map<std::string, std::string> textures; // property -> file inside the level folder
    std::map<std::string, engine::Vec4> colors;
    std::map<std::string, float> floats;
};

// A cleanable surface: a model node, its target texture (white texels are
// dirt that counts) and its material.
struct LevelSurface {
    std::string node;
    std::string target;
    LevelMaterial material;
};

// An object that plays the shine at the finish. A node that is also a surface
// shares the surface's material.
struct LevelFinalObject {
    std::string node;
    std::optional<LevelMaterial> material;
};

// Where a diamond or a key sits, in the level object's own space.
struct LevelPickup {
    engine::Vec3 position{0.0f};
    engine::Vec3 rotation{0.0f}; // Euler degrees
    float scale = 1.0f;
};

// Everything a level object carries, read from its descriptor (level.json).
// Defaults are those of a level component that content does not override.
struct LevelDescriptor {
    int format = 1;
    std::string name;
    LevelKind kind = LevelKind::Clean;
    std::string model; // glTF file inside the level folder (none for a bonus level)
    engine::Vec3 rotation{0.0f};
    float scale = 1.0f;

    int brushSize = 20;
    float softEdge = 0.0f;
    float percentToFinish = 0.99f;
    float percentToFinishHard = 0.99f;
    float rotateSpeed = 30.0f;
    bool isColorLevel = false;
    std::vector<engine::Vec4> colorList;
    float shiningTime = 1.0f;
    float shineWidth = 0.3f;

    std::vector<LevelSurface> surfaces;
    std::vector<LevelFinalObject> finalObjects;
    std::vector<LevelPickup> diamonds;
    std::vector<LevelPickup> keys;

    std::string bonusPicture; // bonus levels: one diamond per non-background pixel
};

inline constexpr int kLevelFormat = 1;

std::string_view LevelKindName(LevelKind kind);

// Parses and checks a descriptor's text. `file` names it in errors. Checks
// the fields themselves (types, ranges, required entries, safe relative
// paths); whether the named files and nodes exist is checked by LoadLevel.
std::optional<LevelDescriptor> ParseLevelDescriptor(std::string_view text, const std::string& file,
                                                    engine::AssetErrors& errors);

// The descriptor as JSON text, the inverse of ParseLevelDescriptor.
std::string WriteLevelDescriptor(const LevelDescriptor& level);

} // namespace spritz

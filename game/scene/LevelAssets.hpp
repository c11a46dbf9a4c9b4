#pragma once

#include "engine/assets/GltfModel.hpp"
#include "engine/core/Mesh.hpp"
#include "engine/physics/MeshShape.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Texture2D.hpp"
#include "game/level/LevelDescriptor.hpp"
#include "game/level/LevelLoader.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace spritz {

struct PickupModels;

// What every instance of one level shares, made once: the node tree, meshes
// with their collision shapes, the materials and the targets.
struct LevelAssets {
    std::string name;
    LevelDescriptor descriptor; // placement, the cleaning surface's values, pickups
    std::vector<engine::GltfNode> nodes;
    std::vector<std::shared_ptr<const engine::Mesh>> meshes;      // by mesh index
    std::vector<std::shared_ptr<const engine::MeshShape>> shapes; // by mesh index
    std::vector<std::shared_ptr<engine::Material>> nodeMaterials; // by node; null: the plain look
    std::vector<int> surfaceNodes;                                // one per surface
    std::vector<std::shared_ptr<engine::Texture2D>> targets;      // one per surface
    std::vector<int> finalNodes;
    std::shared_ptr<engine::Texture2D> bonusPicture; // bonus levels: one diamond per non-background pixel
};

// The assets of a level read from its folder. A texture file that cannot be
// read is logged and left out (the material shows the shader's default).
std::shared_ptr<const LevelAssets> BuildLevelAssets(const LoadedLevel& level);

// The meshes and shapes of a node tree, shared by the builders above and the
// stand-ins; a mesh without a shape in `shapes` gets one built here.
void AddMeshes(LevelAssets& assets, std::vector<engine::Mesh> meshes,
               std::vector<std::shared_ptr<const engine::MeshShape>> shapes = {});

// The collision file the content generator writes next to a level's model.
std::filesystem::path ShapeFileOf(const LoadedLevel& level);

// A texture with the pixels of a level image.
std::shared_ptr<engine::Texture2D> TextureOf(const LevelImage& image, std::string name);

// The level object: a root with the level's placement and its cleaning
// surface, one child per model node, and the "Diamond" and "Key" children.
engine::GameObject& InstantiateLevel(engine::Scene& scene, const LevelAssets& assets,
                                     const PickupModels* pickups);

// A bonus level's assets: its placement and its picture.
std::shared_ptr<const LevelAssets> BuildBonusAssets(const LoadedLevel& level);
// The bonus level object: a root with the level's placement and its BonusLevel.
engine::GameObject& InstantiateBonusLevel(engine::Scene& scene, const LevelAssets& assets,
                                          const PickupModels* pickups);

// The stand-in that keeps the road going when a level did not load: a
// bright, clearly marked ball to wash.
std::shared_ptr<const LevelAssets> MissingLevelStandIn(const std::string& descriptor);

} // namespace spritz

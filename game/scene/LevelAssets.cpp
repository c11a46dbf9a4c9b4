/*
 * Turns a loaded level into shared assets, and those assets into game objects in a scene.
 * BuildLevelAssets does the costly work of reading textures, making materials and wrapping meshes
 * with their collision shapes. InstantiateLevel then creates the object tree and attaches the same
 * meshes, materials and targets by pointer. Node indices tie the two halves together: surfaces,
 * final objects and materials all refer to positions in the node list, so that order must be kept
 * throughout.
 */
#include "game/scene/LevelAssets.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/ShapeFile.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/gameplay/SelfRotate.hpp"
#include "game/gameplay/WaterSplash.hpp"
#include "game/gameplay/WaterSplash_ColorMode.hpp"
#include "game/scene/GameLinks.hpp"
#include "game/scene/LevelFactory.hpp"

#include <cstring>
#include <map>

namespace spritz {
namespace {

engine::Color ColorOf(engine::Vec4 v) {
    return {v.x, v.y, v.z, v.w};
}

// One material of a level; each texture file is read once per level.
std::shared_ptr<engine::Material>
MaterialOf(const LevelMaterial& look, const LoadedLevel& level,
           std::map<std::string, std::shared_ptr<engine::Texture2D>>& textures) {
    auto material = std::make_shared<engine::Material>(look.shader);
    for (const auto& [property, file] : look.textures) {
        // The entry is created empty before the file is read, and a failed read leaves it null. A
        // broken texture used by three materials is therefore tried and logged once, then skipped
        // by the other two.
        auto [it, fresh] = textures.try_emplace(file);
        if (fresh) {
            it->second = engine::Texture2D::LoadPng(level.FilePath(file));
            if (!it->second) {
                engine::Log::Error("Level \"{}\": texture {} could not be read; {} is left out",
                                   level.descriptor.name, file, property);
            }
        }
        if (it->second) {
            material->SetTexture(property, it->second);
        }
    }
    for (const auto& [property, value] : look.colors) {
        material->SetColor(property, ColorOf(value));
    }
    for (const auto& [property, value] : look.floats) {
        material->SetFloat(property, value);
    }
    return material;
}

// Half the diagonal of the bounding box, so a 2 x 2 x 2 box gives about 1.73. The lower limit of
// 0.01 keeps a mesh with no extent from getting a zero radius.
float BoundingRadius(const engine::Mesh& mesh) {
    engine::Vec3 low;
    engine::Vec3 high;
    mesh.Bounds(low, high);
    return std::max(0.5f * glm::length(high - low), 0.01f);
}

// The kind serves as container name, name prefix, tag and switch at once, so its spelling matters:
// CreateDisplayLevel finds the containers by the names "Diamond" and "Key". An empty list creates
// no container, and callers that look for one must accept null.
void AddPickups(engine::GameObject& root, const std::vector<LevelPickup>& placements,
                const PickupModel& model, const std::string& kind) {
    if (placements.empty()) {
        return;
    }
    engine::Scene& scene = root.scene();
    engine::GameObject& container = scene.CreateObject(kind, &root.transform());
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const LevelPickup& at = placements[i];
        engine::GameObject& pickup =
            scene.CreateObject(kind + " " + std::to_string(i + 1), &container.transform());
        // Placement is local to the container under the level root, so pickups follow the level's
        // own rotation and scale.
        pickup.transform().SetLocalPosition(at.position);
        pickup.transform().SetLocalEulerAngles(at.rotation);
        pickup.transform().SetLocalScale(engine::Vec3(at.scale));
        // A diamond's collider sits on its first child; a key carries its own.
        engine::GameObject& body =
            kind == "Diamond" ? scene.CreateObject("Gem", &pickup.transform()) : pickup;
        // The tag goes on the object that carries the collider, which for a diamond is the child
        // and not the numbered parent.
        body.SetTag(kind);
        body.AddComponent<engine::MeshRenderer>(model.mesh, model.material);
        body.AddComponent<engine::SphereCollider>().SetRadius(BoundingRadius(*model.mesh));
        if (kind == "Key") {
            pickup.AddComponent<SelfRotate>();
        }
    }
}

// Returns the paint variant as a plain WaterSplash, so InstantiateLevel can fill the common fields
// the same way for both kinds.
WaterSplash& AddPaintSurface(engine::GameObject& root, const LevelDescriptor& d) {
    auto& paint = root.AddComponent<WaterSplash_ColorMode>();
    for (const engine::Vec4& color : d.colorList) {
        paint.m_ColorList.push_back(ColorOf(color));
    }
    return paint;
}

} // namespace

std::shared_ptr<engine::Texture2D> TextureOf(const LevelImage& image, std::string name) {
    auto texture =
        std::make_shared<engine::Texture2D>(image.width, image.height, engine::Color32{}, std::move(name));
    std::span<engine::Color32> pixels = texture->EditPixels(texture->bounds());
    // The copy runs only when the sizes agree exactly, which keeps it inside both buffers. On a
    // mismatch the texture keeps the contents it was constructed with.
    if (image.pixels.size() == pixels.size_bytes()) {
        std::memcpy(pixels.data(), image.pixels.data(), pixels.size_bytes());
    }
    texture->Apply();
    return texture;
}

// Appends to both lists in step, so a mesh and its shape share one index. The node tree's mesh
// numbers are used directly as indices later, so the lists must be empty before the first call. If
// three meshes come with two shapes, the third shape is built from its mesh.
void AddMeshes(LevelAssets& assets, std::vector<engine::Mesh> meshes,
               std::vector<std::shared_ptr<const engine::MeshShape>> shapes) {
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        auto shared = std::make_shared<const engine::Mesh>(std::move(meshes[i]));
        // The shape must be made before the next statement moves the mesh pointer away.
        assets.shapes.push_back(i < shapes.size() ? std::move(shapes[i])
                                                  : std::make_shared<const engine::MeshShape>(*shared));
        assets.meshes.push_back(std::move(shared));
    }
}

// Only the extension changes, so a model "ball.glb" leads to "ball.shapes" in the same folder.
std::filesystem::path ShapeFileOf(const LoadedLevel& level) {
    return level.FilePath(level.descriptor.model).replace_extension(".shapes");
}

std::shared_ptr<const LevelAssets> BuildLevelAssets(const LoadedLevel& level) {
    auto assets = std::make_shared<LevelAssets>();
    assets->name = level.descriptor.name;
    assets->descriptor = level.descriptor;
    assets->nodes = level.model.nodes;
    AddMeshes(*assets, level.model.meshes, engine::LoadShapes(ShapeFileOf(level), level.model.meshes));
    // One slot per node, all null at first; a slot that stays null gets the default material in
    // InstantiateLevel.
    assets->nodeMaterials.resize(level.model.nodes.size());
    // This cache lives for one call, so materials of the same level share textures while separate
    // levels read their own.
    std::map<std::string, std::shared_ptr<engine::Texture2D>> textures;
    // The loaded surfaces and the descriptor's surfaces are parallel lists: entry i of one
    // describes entry i of the other. Nodes and targets are appended together to keep that
    // pairing.
    for (std::size_t i = 0; i < level.surfaces.size(); ++i) {
        const int node = level.surfaces[i].node;
        assets->surfaceNodes.push_back(node);
        assets->nodeMaterials[static_cast<std::size_t>(node)] =
            MaterialOf(level.descriptor.surfaces[i].material, level, textures);
        assets->targets.push_back(TextureOf(level.surfaces[i].target,
                                            level.descriptor.name + " " + level.descriptor.surfaces[i].node));
    }
    for (std::size_t i = 0; i < level.finalNodes.size(); ++i) {
        const int node = level.finalNodes[i];
        assets->finalNodes.push_back(node);
        const auto& own = level.descriptor.finalObjects[i].material;
        // A final object's own material is used only where no surface has set one, so this loop
        // has to run after the surfaces. A node that is both a surface and a final object keeps
        // the surface's look.
        if (own && !assets->nodeMaterials[static_cast<std::size_t>(node)]) {
            assets->nodeMaterials[static_cast<std::size_t>(node)] = MaterialOf(*own, level, textures);
        }
    }
    return assets;
}

engine::GameObject& InstantiateLevel(engine::Scene& scene, const LevelAssets& assets,
                                     const PickupModels* pickups) {
    const LevelDescriptor& d = assets.descriptor;
    // The presence of a bonus picture, not the descriptor's kind, selects the bonus path, which
    // bypasses the node tree and the cleaning surface below.
    if (assets.bonusPicture) {
        return InstantiateBonusLevel(scene, assets, pickups);
    }
    engine::GameObject& root = scene.CreateObject(assets.name);
    root.transform().SetLocalEulerAngles(d.rotation);
    root.transform().SetLocalScale(engine::Vec3(d.scale));

    std::vector<engine::GameObject*> nodes;
    nodes.reserve(assets.nodes.size());
    for (std::size_t i = 0; i < assets.nodes.size(); ++i) {
        const engine::GltfNode& node = assets.nodes[i];
        // Parents come before their children in the node list.
        engine::GameObject* parent = node.parent >= 0 ? nodes[static_cast<std::size_t>(node.parent)] : &root;
        engine::GameObject& object = scene.CreateObject(node.name, &parent->transform());
        object.transform().SetLocalPositionAndRotation(node.translation, node.rotation);
        object.transform().SetLocalScale(node.scale);
        if (node.mesh >= 0) {
            const auto mesh = static_cast<std::size_t>(node.mesh);
            // Nodes with a null slot each get a new default material, so unlike the shared ones it
            // belongs to a single object.
            std::shared_ptr<engine::Material> material = assets.nodeMaterials[i];
            object.AddComponent<engine::MeshRenderer>(
                assets.meshes[mesh], material ? material : std::make_shared<engine::Material>("Surface"));
        }
        // Nodes without a mesh are recorded too, because surface and final node numbers index this
        // list directly.
        nodes.push_back(&object);
    }

    // The settings are assigned after the component has been added, so it cannot count on them
    // while it is being constructed.
    WaterSplash& splash =
        d.kind == LevelKind::Paint ? AddPaintSurface(root, d) : root.AddComponent<WaterSplash>();
    splash.m_Links = MakeWaterSplashLinks();
    splash.m_BrushSize = d.brushSize;
    splash.m_SoftEdge = d.softEdge;
    splash.m_PercentToFinish = d.percentToFinish;
    splash.m_PercentToFinishHard = d.percentToFinishHard;
    splash.m_RotateSpeed = d.rotateSpeed;
    splash.m_IsColorLevel = d.isColorLevel;
    splash.shiningTime = d.shiningTime;
    splash.width = d.shineWidth;
    for (std::size_t i = 0; i < assets.surfaceNodes.size(); ++i) {
        engine::GameObject* surface = nodes[static_cast<std::size_t>(assets.surfaceNodes[i])];
        const int mesh = assets.nodes[static_cast<std::size_t>(assets.surfaceNodes[i])].mesh;
        // A surface node without a mesh gets no collider but is still listed, so m_ObjectList and
        // m_TargetTexture stay the same length and order.
        if (mesh >= 0) {
            surface->AddComponent<engine::MeshCollider>().SetShape(
                assets.shapes[static_cast<std::size_t>(mesh)]);
        }
        splash.m_ObjectList.push_back(surface);
        splash.m_TargetTexture.push_back(assets.targets[i]);
    }
    for (int node : assets.finalNodes) {
        splash.m_FinalObject.push_back(nodes[static_cast<std::size_t>(node)]);
    }

    // The reference outlives the temporary pointer because PlainPickupModels keeps its models in a
    // static for the rest of the run.
    const PickupModels& models = pickups != nullptr ? *pickups : *PlainPickupModels();
    AddPickups(root, d.diamonds, models.diamond, "Diamond");
    AddPickups(root, d.keys, models.key, "Key");
    return root;
}

} // namespace spritz

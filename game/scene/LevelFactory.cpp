/*
 * Turns the descriptors of a catalogue into level templates and turns level files into shared
 * assets. Making a template reads no level file: it only ties an index to a shared list of
 * LevelSource objects, which read when the template is prepared or created. Creating walks that
 * list for the first level that loads, reports it as played or shown so that other assets can be
 * dropped, and then instantiates it. Pickup models, by contrast, are read at once by the functions
 * that load whole lists.
 */
#include "game/scene/LevelFactory.hpp"

#include "engine/assets/GltfReader.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Primitives.hpp"
#include "game/gameplay/BonusLevel.hpp"
#include "game/gameplay/WaterSplash.hpp"
#include "game/scene/LevelAssets.hpp"
#include "game/scene/LevelSource.hpp"

#include <map>

namespace spritz {
namespace {

// The level at `index` of a list; when its files are damaged, the next good
// level of the list is played in its place, so one broken file never strands
// the player on a level that cannot be won (the level number advances as
// usual). Only when no level of the list loads is a stand-in shown.
LevelTemplate TemplateOf(std::shared_ptr<const LevelSources> sources, std::size_t index,
                         std::shared_ptr<const PickupModels> pickups) {
    // Needs an index inside the list. The name and the prepare callback must be made first,
    // because the lambda below moves the list away.
    const std::string name = (*sources)[index]->descriptor();
    auto standIn = std::make_shared<std::shared_ptr<const LevelAssets>>();
    std::function<bool()> prepare = [sources, index] { return PrepareLevel(*sources, index); };
    // A level a collection screen shows is held beside the played one
    // instead of taking its place.
    auto build = [sources = std::move(sources), index, pickups = std::move(pickups),
                  standIn](engine::Scene& scene, bool shown) -> engine::GameObject& {
        const std::size_t count = sources->size();
        // Wraps round the list: with five levels and index 3 the order is 3, 4, 0, 1, 2.
        for (std::size_t step = 0; step < count; ++step) {
            const std::shared_ptr<LevelSource>& source = (*sources)[(index + step) % count];
            // Waits for a read already under way, or reads on the calling thread if none was
            // started. A source remembers that it is damaged, so later walks pass it without
            // reading again.
            if (const std::shared_ptr<const LevelAssets> assets = source->Assets()) {
                if (step > 0) {
                    engine::Log::Warning("Level {} is skipped: level {} is played in its place",
                                         (*sources)[index]->descriptor(), source->descriptor());
                }
                if (shown) {
                    NoteLevelShown(source);
                } else {
                    // Counts on from the level really played, not from the one asked for: if 3 of
                    // five is damaged and 4 is played, 0 is noted as next. In a list of one, the
                    // next level is the played one itself.
                    NoteLevelPlayed(sources, (index + step) % count, (index + step + 1) % count);
                }
                return InstantiateLevel(scene, *assets, pickups.get());
            }
        }
        const std::string& descriptor = (*sources)[index]->descriptor();
        engine::Log::Error("No level of the list loads; a stand-in is played instead of {}", descriptor);
        if (!*standIn) {
            *standIn = MissingLevelStandIn(descriptor);
        }
        return InstantiateLevel(scene, **standIn, pickups.get());
    };
    return {name, [build](engine::Scene& scene) -> engine::GameObject& { return build(scene, false); },
            std::move(prepare),
            [build](engine::Scene& scene) -> engine::GameObject& { return build(scene, true); }};
}

// Each descriptor file is loaded once while any template of it is alive.
std::shared_ptr<LevelSource> SourceOf(const std::filesystem::path& file, const std::string& descriptor) {
    // Weak pointers keep the cache from holding sources alive; an expired entry stays in the map
    // and is filled again on the next request. The map has no lock, so calls must not overlap.
    static std::map<std::filesystem::path, std::weak_ptr<LevelSource>> sources;
    std::weak_ptr<LevelSource>& cached = sources[file.lexically_normal()];
    // A live source keeps the descriptor it was first made with; the one passed now is ignored.
    if (auto live = cached.lock()) {
        return live;
    }
    auto source = std::make_shared<LevelSource>(file, descriptor);
    cached = source;
    return source;
}

// The templates of a list of descriptors of the catalogue, each falling back
// on the ones after it.
std::vector<LevelTemplate> ListTemplates(const LevelCatalog& catalog,
                                         const std::vector<std::string>& descriptors,
                                         const std::shared_ptr<const PickupModels>& pickups) {
    // All templates must share this one list object: NoteLevelPlayed compares its address to tell
    // whether play has moved to another list.
    auto sources = std::make_shared<LevelSources>();
    for (const std::string& descriptor : descriptors) {
        sources->push_back(SourceOf(catalog.Path(descriptor), descriptor));
    }
    std::vector<LevelTemplate> templates;
    for (std::size_t i = 0; i < sources->size(); ++i) {
        templates.push_back(TemplateOf(sources, i, pickups));
    }
    return templates;
}

// Takes the first node with a mesh, in node order, and ignores the others; null when no node has
// one.
std::shared_ptr<const engine::Mesh> FirstMeshOf(const engine::GltfModel& model) {
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        const engine::GltfNode& node = model.nodes[i];
        if (node.mesh < 0) {
            continue;
        }
        // Baked into one mesh in the model's space, so the pickup's own
        // placement alone decides where it sits.
        engine::Mesh mesh = model.meshes[static_cast<std::size_t>(node.mesh)];
        const engine::Mat4 world = model.WorldMatrix(static_cast<int>(i));
        // The inverse transpose keeps normals perpendicular under uneven scaling: a scale of 2
        // along x multiplies a normal's x by 0.5. Lengths change on the way, hence the normalize
        // below.
        const engine::Mat3 normals = glm::transpose(glm::inverse(engine::Mat3(world)));
        for (engine::Vec3& p : mesh.positions) {
            p = engine::Vec3(world * engine::Vec4(p, 1.0f));
        }
        for (engine::Vec3& n : mesh.normals) {
            n = glm::normalize(normals * n);
        }
        return std::make_shared<const engine::Mesh>(std::move(mesh));
    }
    return nullptr;
}

PickupModel LoadPickup(const LevelCatalog& catalog, const CatalogModel& entry, const PickupModel& plain,
                       const char* what) {
    engine::AssetErrors errors;
    std::optional<engine::GltfModel> model =
        engine::ReadGltf(catalog.Path(entry.model), catalog.root, errors);
    std::shared_ptr<const engine::Mesh> mesh = model ? FirstMeshOf(*model) : nullptr;
    // A model that reads well but has no node with a mesh also ends here. The plain mesh and
    // material are returned together, so the catalogue's material is never put on the plain shape.
    if (!mesh) {
        engine::Log::Error("The {} model {} could not be read; a plain shape stands in", what, entry.model);
        return plain;
    }
    auto material = std::make_shared<engine::Material>(entry.material.shader);
    for (const auto& [property, file] : entry.material.textures) {
        // A texture that fails costs only its own property; the mesh and the rest of the material
        // are kept.
        if (auto texture = engine::Texture2D::LoadPng(catalog.Path(file))) {
            material->SetTexture(property, texture);
        } else {
            engine::Log::Error("The {} texture {} could not be read", what, file);
        }
    }
    for (const auto& [property, value] : entry.material.colors) {
        material->SetColor(property, {value.x, value.y, value.z, value.w});
    }
    for (const auto& [property, value] : entry.material.floats) {
        material->SetFloat(property, value);
    }
    return {mesh, material};
}

std::shared_ptr<engine::Material> PlainLook(engine::Color color) {
    auto material = std::make_shared<engine::Material>("Surface");
    material->SetColor("_Color", color);
    material->SetFloat("_Glossiness", 0.8f);
    return material;
}

// The level list of each collection, in catalogue order.
std::vector<std::vector<LevelTemplate>>
CollectionTemplates(const LevelCatalog& catalog, const std::vector<CatalogCollection>& collections) {
    // One set of models, read once per call, serves all the collections.
    const std::shared_ptr<const PickupModels> pickups = LoadPickupModels(catalog);
    std::vector<std::vector<LevelTemplate>> lists;
    for (const CatalogCollection& collection : collections) {
        // Each collection gets a list of its own, so a damaged level is replaced only from within
        // its collection.
        lists.push_back(ListTemplates(catalog, collection.levels, pickups));
    }
    return lists;
}

} // namespace

// LevelSource also calls this on its worker threads, so whatever it runs must not depend on being
// on the main thread.
std::shared_ptr<const LevelAssets> AssetsOfLevel(const LoadedLevel& level) {
    if (level.descriptor.kind == LevelKind::Bonus) {
        return BuildBonusAssets(level);
    }
    return BuildLevelAssets(level);
}

std::shared_ptr<const LevelAssets> LoadLevelAssets(const std::filesystem::path& file,
                                                   const std::string& descriptor) {
    engine::AssetErrors errors;
    std::optional<LoadedLevel> loaded = LoadLevel(file, errors);
    // The null result makes LevelSource mark the level as damaged, and the template then moves on
    // to the next one.
    if (!loaded) {
        engine::Log::Error("Level {} is damaged (the lines above say why)", descriptor);
        return nullptr;
    }
    return AssetsOfLevel(*loaded);
}

std::shared_ptr<const PickupModels> PlainPickupModels() {
    // Built on the first call and then shared by every caller, so a change to one of these
    // materials shows wherever the plain shapes are used.
    static const std::shared_ptr<const PickupModels> plain = [] {
        auto models = std::make_shared<PickupModels>();
        models->diamond = {engine::MakeSphere(0.5f, 8, 4), PlainLook({0.75f, 0.9f, 1.0f, 1.0f})};
        models->key = {engine::MakeSphere(0.5f, 12, 6), PlainLook({1.0f, 0.8f, 0.25f, 1.0f})};
        return std::shared_ptr<const PickupModels>(std::move(models));
    }();
    return plain;
}

std::shared_ptr<const PickupModels> LoadPickupModels(const LevelCatalog& catalog) {
    const std::shared_ptr<const PickupModels> plain = PlainPickupModels();
    auto models = std::make_shared<PickupModels>();
    models->diamond = LoadPickup(catalog, catalog.diamond, plain->diamond, "diamond");
    models->key = LoadPickup(catalog, catalog.key, plain->key, "key");
    return models;
}

LevelTemplate LoadLevelTemplate(const LevelCatalog& catalog, const std::string& descriptor,
                                std::shared_ptr<const PickupModels> pickups) {
    return TemplateOf(
        std::make_shared<const LevelSources>(LevelSources{SourceOf(catalog.Path(descriptor), descriptor)}), 0,
        std::move(pickups));
}

engine::GameObject& CreateDisplayLevel(engine::Scene& scene, const LevelTemplate& level) {
    // createShown holds the level beside the played one. A template without it falls back on
    // create, which for the templates made here counts the level as played.
    engine::GameObject& object = level.createShown ? level.createShown(scene) : level.create(scene);
    if (auto* splash = object.GetComponent<WaterSplash>()) {
        splash->SetEnabled(false);
    }
    if (auto* bonus = object.GetComponent<BonusLevel>()) {
        bonus->SetEnabled(false);
    }
    // Either child may be absent, as may the two components above; what is missing is skipped.
    for (const char* pickups : {"Diamond", "Key"}) {
        if (engine::GameObject* child = object.FindChild(pickups)) {
            child->SetActive(false);
        }
    }
    return object;
}

std::vector<LevelTemplate> LoadNormalLevelTemplates(const LevelCatalog& catalog) {
    return ListTemplates(catalog, catalog.levels, LoadPickupModels(catalog));
}

std::vector<std::vector<LevelTemplate>> LoadDailyLevelTemplates(const LevelCatalog& catalog) {
    return CollectionTemplates(catalog, catalog.daily);
}

std::vector<std::vector<LevelTemplate>> LoadHolidayLevelTemplates(const LevelCatalog& catalog) {
    return CollectionTemplates(catalog, catalog.holiday);
}

} // namespace spritz

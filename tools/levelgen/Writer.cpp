/*
 * Writes the game's content folder: level folders, shared pickup, tool and background files, and
 * the catalogue that ties them together. WriteLevel bakes an object, corrects its textures for the
 * water tint, places pickups on its visible surface and saves images, model, collision shapes and
 * descriptor. WriteShared and WriteCatalog repeat the same folder and file names and must be given
 * the same tool count, or the catalogue names files that were not written. Each step returns an
 * error text, and the first one that is not empty ends the call.
 */
#include "tools/levelgen/Writer.hpp"

#include "engine/assets/GltfReader.hpp"
#include "engine/assets/GltfWriter.hpp"
#include "engine/physics/ShapeFile.hpp"
#include "game/level/LevelPreview.hpp"
#include "tools/levelgen/Authored.hpp"
#include "tools/levelgen/Bvh.hpp"
#include "tools/levelgen/Extras.hpp"
#include "tools/levelgen/Noise.hpp"
#include "tools/levelgen/Objects.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>

namespace levelgen {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using spritz::LevelKind;

// The brush covers about this much of the object, whatever the texture size.
constexpr float kBrushWorldRadius = 0.17f;
constexpr float kBonusScale = 3.0f;
constexpr const char* kPickupsFolder = "common";
constexpr const char* kToolsFolder = "tools";
constexpr const char* kBackgroundsFolder = "backgrounds";
// What the models say made them.
constexpr const char* kGenerator = "Spritz levelgen";

const std::vector<Vec4> kPaintColors = {{0.96f, 0.33f, 0.36f, 1}, {1.0f, 0.76f, 0.2f, 1},
                                        {0.3f, 0.75f, 0.45f, 1},  {0.26f, 0.6f, 0.95f, 1},
                                        {0.7f, 0.45f, 0.9f, 1},   {1.0f, 0.55f, 0.75f, 1}};

std::string WriteText(const fs::path& file, const std::string& text) {
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << text;
    // A file that could not be opened also fails here, so one check covers opening and writing.
    return stream ? std::string() : "cannot write " + file.string();
}

std::string WriteImage(const fs::path& file, const spritz::LevelImage& image) {
    return spritz::WriteLevelImage(file, image) ? std::string() : "cannot write " + file.string();
}

// The surfaces as one model: a root named after the object, a child node per surface.
engine::GltfModel ModelOf(const std::string& root, const std::vector<BakedSurface>& surfaces) {
    engine::GltfModel model;
    // Node 0, with -1 standing for no parent and no mesh.
    model.nodes.push_back({root, -1, -1});
    for (const BakedSurface& surface : surfaces) {
        engine::GltfNode node;
        node.name = surface.node;
        node.parent = 0;
        // Taken before the mesh is added, so it is the index the mesh is about to get.
        node.mesh = static_cast<int>(model.meshes.size());
        model.nodes.push_back(node);
        model.meshes.push_back(surface.mesh);
    }
    return model;
}

// How a pickup model sits on a surface: its size, and how far its centre
// stands out of the surface for its underside to touch it.
struct PickupFit {
    float scale = 1.0f;
    float standOut = 0.0f;
};

PickupFit FitOf(const ObjectSpec& model, float scale) {
    // Set a little into the surface, so that it touches over curves too.
    constexpr float kSetIn = 0.15f;
    // A model reaching 0.5 below its centre, at scale 0.22, stands out 0.5 x 0.22 x 0.85 = 0.0935.
    return {scale, DepthBelowCentre(model) * scale * (1.0f - kSetIn)};
}

// Where a pickup sits: on a surface point the player can see (so the stream
// reaches it), its up along the surface normal and its underside on the surface.
spritz::LevelPickup PlacePickup(const SurfacePoint& point, const PickupFit& fit) {
    spritz::LevelPickup pickup;
    pickup.position = point.position + point.normal * fit.standOut;
    // The reference must not run along the normal, or nothing would be left of it after the
    // projection below. On nearly level ground the forward axis takes the place of up.
    const Vec3 reference = std::abs(point.normal.y) < 0.95f ? engine::kUp : engine::kForward;
    // Removing the part along the normal leaves a direction that lies in the surface, which fixes
    // how the pickup is turned about its up axis.
    const Vec3 along = glm::normalize(reference - point.normal * glm::dot(reference, point.normal));
    pickup.rotation = engine::QuatToEuler(engine::LookRotation(along, point.normal));
    pickup.scale = fit.scale;
    return pickup;
}

// Whether a pickup fitted as `fit` at `point` rests on the surface: straight
// under its centre lies the surface, at the depth it stands out, and flat
// enough there (not an edge or a crease, where it would stand beside it).
bool RestsOn(const TriangleBvh& object, const SurfacePoint& point, const PickupFit& fit) {
    constexpr float kFlat = 0.8f; // cosine of the largest tilt between the surface and the pickup
    const Vec3 centre = point.position + point.normal * fit.standOut;
    Vec3 face{0.0f};
    // Looks back from the pickup's centre towards the surface it should rest on. Near a thin part
    // or an edge the ray misses or meets another face at a different distance.
    const float depth = object.Cast(centre, -point.normal, 1.0f, &face);
    // The hit may be off by a tenth: with a stand-out of 0.09, depths from 0.081 to 0.099 pass.
    // The absolute value accepts a face normal of either direction.
    return depth > 0.0f && std::abs(depth - fit.standOut) <= 0.1f * fit.standOut &&
           std::abs(glm::dot(face, point.normal)) >= kFlat;
}

// Tries visible points in an order fixed by the seed, so the same level gets the same pickups on
// every run. It may return fewer than count, which the caller has to check. Accepted places are
// added to taken, so later calls keep clear of them.
std::vector<spritz::LevelPickup> Pickups(const std::vector<BakedSurface>& surfaces, const TriangleBvh& object,
                                         int count, const PickupFit& fit, std::uint32_t seed,
                                         std::vector<Vec3>& taken) {
    // All surfaces go into one list, so a surface with more visible points is picked more often.
    std::vector<SurfacePoint> candidates;
    for (const BakedSurface& surface : surfaces) {
        candidates.insert(candidates.end(), surface.visiblePoints.begin(), surface.visiblePoints.end());
    }
    std::vector<spritz::LevelPickup> pickups;
    // The number of tries is limited because a small or very curved object may not have room for
    // all. A point can come up twice, but once taken it counts as crowded.
    for (std::uint32_t attempt = 0;
         static_cast<int>(pickups.size()) < count && attempt < 200 && !candidates.empty(); ++attempt) {
        const SurfacePoint& point = candidates[Hash(seed, attempt) % candidates.size()];
        // Spread out, and facing sideways or up so they catch the eye.
        const bool crowded = std::any_of(taken.begin(), taken.end(),
                                         [&](Vec3 p) { return glm::length(p - point.position) < 0.6f; });
        if (crowded || point.normal.y < -0.3f || !RestsOn(object, point, fit)) {
            continue;
        }
        taken.push_back(point.position);
        pickups.push_back(PlacePickup(point, fit));
    }
    return pickups;
}

float Average(const std::vector<Look>& looks, float Look::*field) {
    float sum = 0.0f;
    for (const Look& look : looks) {
        sum += look.*field;
    }
    // A plain mean: looks count alike, however much of the surface they cover. Without looks the
    // result is 0.
    return looks.empty() ? 0.0f : sum / static_cast<float>(looks.size());
}

// A colour level's water takes the colour of its first final object: a light
// shade of the object's main colour, light enough that the texture can carry
// the object's other colours under it. Other levels keep white.
Vec3 WaterTint(const ObjectSpec& object, const LevelPlan& plan) {
    if (!plan.colorLevel || object.looks.empty()) {
        return Vec3(1.0f);
    }
    // Takes 55 % of the base colour and 45 % of white: a channel of 0.2 becomes 0.56. For base
    // colours from 0 up no channel falls below 0.45, so CompensateTint can divide by it.
    return glm::mix(object.looks.front().base, Vec3(1.0f), 0.45f);
}

spritz::LevelMaterial SurfaceMaterial(const ObjectSpec& object, const LevelPlan& plan,
                                      const std::string& node) {
    spritz::LevelMaterial material;
    material.shader = "Surface";
    // These names must match the image files WriteLevel writes next to the descriptor.
    material.textures["_MainTex"] = node + "_clean.png";
    if (plan.kind == LevelKind::Clean) {
        material.textures["_DirtTex"] = node + "_dirt.png";
    }
    material.floats["_Glossiness"] = Average(object.looks, &Look::gloss);
    material.floats["_Metallic"] = Average(object.looks, &Look::metallic);
    material.floats["_Crystal"] = plan.finish == Finish::Crystal ? 1.0f : 0.0f;
    material.floats["_Width"] = 0.0f;
    material.floats["_TimeController"] = 0.0f;
    // The tint here has to be the one given to CompensateTint, or the two would no longer cancel
    // out.
    material.colors["_Color"] = Vec4(WaterTint(object, plan), 1.0f);
    material.colors["_DirtColor"] = Vec4(1.0f);
    return material;
}

// Divides the tint back out of the clean texture, so the object looks as
// designed under the shader's clean = _MainTex x _Color.
void CompensateTint(spritz::LevelImage& clean, Vec3 tint) {
    // Steps through four bytes per pixel and leaves the fourth alone. With a tint of 0.56 a value
    // of 140 becomes 250, while 200 would become 357 and is held at 255, so very bright spots come
    // out darker than designed. A white tint changes nothing.
    for (std::size_t i = 0; i + 3 < clean.pixels.size(); i += 4) {
        for (int c = 0; c < 3; ++c) {
            const float value = static_cast<float>(clean.pixels[i + static_cast<std::size_t>(c)]) / tint[c];
            clean.pixels[i + static_cast<std::size_t>(c)] =
                static_cast<std::uint8_t>(std::min(255.0f, std::round(value)));
        }
    }
}

// The collision structures of a level's model, built from the model as the
// game reads it back, so the game finds them fit for its meshes.
std::string WriteCollision(const fs::path& folder, const std::string& model) {
    engine::AssetErrors errors;
    // The model has to be on disk before this runs.
    const std::optional<engine::GltfModel> written = engine::ReadGltf(folder / model, folder, errors);
    if (!written) {
        return "cannot read back " + (folder / model).string();
    }
    return engine::WriteShapeFile((folder / model).replace_extension(".shapes"), written->meshes);
}

} // namespace

std::string WriteLevel(const fs::path& root, const LevelPlan& plan, const BakeSettings& settings) {
    // A plan with a source is copied as it is; no baking, pickups or generated descriptor follow.
    if (!plan.source.empty()) {
        return CopyAuthored(plan.source, root / plan.folder);
    }
    const fs::path folder = root / plan.folder;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        return "cannot create " + folder.string();
    }
    spritz::LevelDescriptor level;
    level.name = plan.title;
    level.kind = plan.kind;
    // A bonus level consists of a picture and a descriptor. It returns early, without model,
    // surfaces or pickups.
    if (plan.kind == LevelKind::Bonus) {
        level.bonusPicture = "picture.png";
        level.percentToFinish = 1.0f;
        // The game lays diamonds 0.077 apart: a picture of about 11 pixels
        // then spans the play camera's view as an object does.
        level.scale = kBonusScale;
        std::string failure = WriteImage(folder / level.bonusPicture, MakePicture(plan.picture));
        if (failure.empty()) {
            failure = WriteText(folder / "level.json", spritz::WriteLevelDescriptor(level));
        }
        return failure;
    }
    ObjectSpec object = MakeObject(plan.shape, plan.finish);
    // The plan's dirt and title replace those of the shape. This must come before baking, which
    // works from the finished spec.
    object.dirt = plan.dirt;
    object.name = plan.title;
    std::vector<BakedSurface> surfaces = Bake(object, settings, plan.seed);
    // Done before any image is written, so the files hold the corrected colours.
    for (BakedSurface& surface : surfaces) {
        CompensateTint(surface.clean, WaterTint(object, plan));
    }
    // The first surface stands for all of them, so the object must have baked to at least one.
    const float density = surfaces.front().density;
    level.model = "model.glb";
    // Converts the brush radius from world units to texels: a density of 100 gives 17. Coarse
    // textures still get a brush of 6.
    level.brushSize = std::max(6, static_cast<int>(std::lround(kBrushWorldRadius * density)));
    level.softEdge = 0.35f;
    level.percentToFinish = 0.97f;
    level.percentToFinishHard = 0.99f;
    level.rotateSpeed = plan.kind == LevelKind::Paint ? 45.0f : 30.0f;
    level.isColorLevel = plan.colorLevel && plan.kind == LevelKind::Clean;
    if (plan.kind == LevelKind::Paint) {
        for (std::size_t i = 0; i < 4; ++i) {
            level.colorList.push_back(kPaintColors[(plan.seed + i * 2) % kPaintColors.size()]);
        }
        // Paint strokes can be soft, but the counted core must stay generous.
        level.softEdge = 0.25f;
    }
    for (const BakedSurface& surface : surfaces) {
        for (const auto& [suffix, image] :
             {std::pair{"_clean.png", &surface.clean}, {"_target.png", &surface.target}}) {
            if (std::string failure = WriteImage(folder / (surface.node + suffix), *image);
                !failure.empty()) {
                return failure;
            }
        }
        // The same condition under which SurfaceMaterial names a dirt texture.
        if (plan.kind == LevelKind::Clean) {
            if (std::string failure = WriteImage(folder / (surface.node + "_dirt.png"), surface.dirt);
                !failure.empty()) {
                return failure;
            }
        }
        level.surfaces.push_back(
            {surface.node, surface.node + "_target.png", SurfaceMaterial(object, plan, surface.node)});
    }
    // Paint levels shine with one object; the others with every surface.
    for (const BakedSurface& surface : surfaces) {
        level.finalObjects.push_back({surface.node, std::nullopt});
        if (plan.kind == LevelKind::Paint) {
            break;
        }
    }
    // Worked out on the first generated level and kept, since the fit depends on the pickup model
    // and not on the level.
    static const PickupFit kKey = FitOf(MakeKey(), 0.22f);
    static const PickupFit kDiamond = FitOf(MakeDiamond(), 0.16f);
    // All surfaces go into one structure, so the check for a pickup also meets neighbouring parts.
    // It must be built after the last Add and before the first cast.
    TriangleBvh shape;
    for (const BakedSurface& surface : surfaces) {
        shape.Add(surface.mesh);
    }
    shape.Build();
    // Shared by both calls below: keys are placed first, and diamonds then keep their distance
    // from them as well.
    std::vector<Vec3> taken;
    // The second hash input gives keys and diamonds different sequences from the same plan seed.
    level.keys = Pickups(surfaces, shape, plan.keys, kKey, Hash(plan.seed, 1u), taken);
    level.diamonds = Pickups(surfaces, shape, plan.diamonds, kDiamond, Hash(plan.seed, 2u), taken);
    // The chest's pacing counts on every key the plan gives.
    if (static_cast<int>(level.keys.size()) < plan.keys ||
        static_cast<int>(level.diamonds.size()) < plan.diamonds) {
        // The images are written by now, but the model and descriptor are not.
        return fmt::format("{}: room on its surface for {} of {} keys and {} of {} diamonds", plan.title,
                           level.keys.size(), plan.keys, level.diamonds.size(), plan.diamonds);
    }
    // The model comes before the collision shapes, which are built by reading it back. The
    // descriptor follows last, after the files it names.
    if (std::string failure =
            engine::WriteGltf(folder / level.model, ModelOf(plan.title, surfaces), kGenerator);
        !failure.empty()) {
        return failure;
    }
    if (std::string failure = WriteCollision(folder, level.model); !failure.empty()) {
        return failure;
    }
    return WriteText(folder / "level.json", spritz::WriteLevelDescriptor(level));
}

std::string WriteShared(const fs::path& root, const BakeSettings& settings, int toolCount) {
    std::error_code error;
    for (const char* folder : {kPickupsFolder, kToolsFolder, kBackgroundsFolder}) {
        fs::create_directories(root / folder, error);
        if (error) {
            return "cannot create " + (root / folder).string();
        }
    }
    // Pickups and tools get a small texture whatever the levels use; the other bake settings are
    // kept.
    BakeSettings small = settings;
    small.textureSize = 128;
    small.colorScale = 1;
    const auto writeModel = [&](ObjectSpec object, const fs::path& model, const fs::path& texture,
                                const fs::path& icon) -> std::string {
        const std::vector<BakedSurface> baked =
            Bake(object, small, Hash(static_cast<std::uint32_t>(object.name.size()), 5u));
        if (std::string failure = engine::WriteGltf(model, ModelOf(object.name, baked), kGenerator);
            !failure.empty()) {
            return failure;
        }
        // Just the first surface's texture is saved, although the model holds them all, so these
        // objects are expected to bake to a single surface.
        if (std::string failure = WriteImage(texture, baked.front().clean); !failure.empty()) {
            return failure;
        }
        // An empty path means that no icon is wanted, as for the pickups.
        if (icon.empty()) {
            return {};
        }
        // The icon: the model seen from its left, a little from above.
        spritz::PreviewDraw draw;
        // Mesh and image are borrowed from baked, which lives until the icon has been rendered.
        draw.mesh = &baked.front().mesh;
        draw.material.albedo = &baked.front().clean;
        draw.material.gloss = Average(object.looks, &Look::gloss);
        draw.material.metallic = Average(object.looks, &Look::metallic);
        draw.world = RotateY(-90.0f);
        spritz::PreviewCamera camera;
        camera.position = Vec3(0.0f, 1.6f, -6.0f);
        camera.verticalFov = 22.0f;
        return WriteImage(icon, spritz::RenderPreview({draw}, camera, 128, 128, Vec4(0.78f, 0.88f, 0.98f, 1),
                                                      Vec4(0.96f, 0.98f, 1.0f, 1)));
    };
    if (std::string failure = writeModel(MakeDiamond(), root / kPickupsFolder / "diamond.glb",
                                         root / kPickupsFolder / "diamond.png", {});
        !failure.empty()) {
        return failure;
    }
    if (std::string failure =
            writeModel(MakeKey(), root / kPickupsFolder / "key.glb", root / kPickupsFolder / "key.png", {});
        !failure.empty()) {
        return failure;
    }
    for (int id = 0; id < toolCount; ++id) {
        // Two digits, so tool 3 becomes tool_03. WriteCatalog builds the same names.
        const std::string name = fmt::format("tool_{:02}", id);
        const fs::path folder = root / kToolsFolder;
        if (std::string failure = writeModel(MakeNozzle(id), folder / (name + ".glb"),
                                             folder / (name + ".png"), folder / (name + "_icon.png"));
            !failure.empty()) {
            return failure;
        }
    }
    const fs::path backgrounds = root / kBackgroundsFolder;
    // The names return as file names in WriteCatalog's background lists; a change here needs the
    // same change there.
    const std::vector<std::pair<std::string, std::pair<Vec3, Vec3>>> gradients = {
        {"plain_normal", {Rgb(150, 200, 240), Rgb(236, 246, 255)}},
        {"plain_daily", {Rgb(190, 160, 230), Rgb(255, 226, 214)}},
        {"color_pink", {Rgb(250, 150, 190), Rgb(255, 232, 240)}},
        {"color_mint", {Rgb(110, 210, 180), Rgb(226, 255, 240)}},
        {"color_sun", {Rgb(255, 190, 90), Rgb(255, 244, 206)}},
    };
    for (const auto& [name, colors] : gradients) {
        if (std::string failure =
                WriteImage(backgrounds / (name + ".png"), MakeGradient(colors.first, colors.second, 64, 256));
            !failure.empty()) {
            return failure;
        }
    }
    return WriteImage(backgrounds / "snowflake.png", MakeSnowFlake(32));
}

namespace {

json Vec(Vec3 v) {
    return json::array({v.x, v.y, v.z});
}

json Material(const std::string& shader, const std::string& texture,
              std::vector<std::pair<std::string, float>> floats = {}) {
    json material = {{"shader", shader}, {"textures", {{"_MainTex", texture}}}};
    // With no floats given, the material gets no "floats" entry at all rather than an empty one.
    for (const auto& [name, value] : floats) {
        material["floats"][name] = value;
    }
    return material;
}

// Objects of a collection stand on two tiers, the back one raised and
// offset half a place so that every object shows; all turned a little
// towards the middle.
json Display(const std::vector<std::string>& levels) {
    json items = json::array();
    const int count = static_cast<int>(levels.size());
    // Up to three objects stand in one row. Of five, three stand in front and two behind.
    const int front = count > 3 ? (count + 1) / 2 : count;
    constexpr float kSpacing = 1.25f;
    for (int i = 0; i < count; ++i) {
        const int tier = i < front ? 0 : 1;
        const int place = tier == 0 ? i : i - front;
        const int inTier = tier == 0 ? front : count - front;
        // Centres the row on x = 0. Three objects stand at -1.25, 0 and 1.25; two behind them at
        // -0.625 and 0.625, in the gaps.
        const float x = (static_cast<float>(place) - 0.5f * static_cast<float>(inTier - 1)) * kSpacing;
        // Turns grow with the distance from the middle: x = 1.25 gives t = 0.5 and a turn of -12.5
        // degrees, and the object in the centre is not turned.
        const float t = x / (kSpacing * 2.0f);
        items.push_back({{"level", levels[static_cast<std::size_t>(i)]},
                         {"position", Vec({x, tier == 0 ? -0.35f : 0.45f, tier == 0 ? 0.0f : 1.2f})},
                         {"rotation", Vec({0.0f, -25.0f * t, 0.0f})},
                         {"scale", 0.6f}});
    }
    return items;
}

std::vector<std::string> Descriptors(const std::vector<LevelPlan>& levels) {
    std::vector<std::string> paths;
    for (const LevelPlan& level : levels) {
        // Relative to the content root, like the other paths in the catalogue.
        paths.push_back(level.folder + "/level.json");
    }
    return paths;
}

json Collections(const std::vector<CollectionPlan>& collections) {
    json list = json::array();
    for (const CollectionPlan& collection : collections) {
        // One list serves both entries, so the display shows exactly the levels of the collection,
        // in the same order.
        const std::vector<std::string> levels = Descriptors(collection.levels);
        list.push_back({{"name", collection.name},
                        {"textKey", collection.textKey},
                        {"levels", levels},
                        {"display", Display(levels)}});
    }
    return list;
}

} // namespace

// Builds the whole catalogue in memory and writes it in one go. It names files without checking
// that they exist; WriteLevel and WriteShared have to provide them.
std::string WriteCatalog(const fs::path& root, const ContentPlan& plan, int toolCount) {
    json catalog;
    catalog["format"] = spritz::kLevelFormat;
    const std::vector<std::string> normal = Descriptors(plan.normal);
    catalog["levels"] = normal;
    catalog["groups"] = json::array();
    for (const GroupPlan& group : plan.groups) {
        std::vector<std::string> members;
        for (int level : group.levels) {
            // Groups number their levels from 1, so level 1 is normal[0]. A number must lie
            // between 1 and the count of normal levels, as it is not checked here.
            members.push_back(normal[static_cast<std::size_t>(level - 1)]);
        }
        // The group keeps its level numbers, while its display refers to the descriptors by path.
        // Daily and holiday collections use paths for both.
        catalog["groups"].push_back(
            {{"textKey", group.textKey}, {"levels", group.levels}, {"display", Display(members)}});
    }
    catalog["daily"] = Collections(plan.daily);
    catalog["holiday"] = Collections(plan.holiday);
    const std::string bg = kBackgroundsFolder;
    // In these nested braces a list whose entries are all pairs starting with a string becomes a
    // JSON object, and any other list becomes an array. So "snow" is an object, while "size" and
    // the material lists are arrays.
    catalog["backgrounds"] = {
        {"plain",
         {Material("Background", bg + "/plain_normal.png"), Material("Background", bg + "/plain_daily.png")}},
        {"color",
         {Material("Background", bg + "/color_pink.png"), Material("Background", bg + "/color_mint.png"),
          Material("Background", bg + "/color_sun.png")}},
        {"snow",
         {{"flake", bg + "/snowflake.png"},
          {"rate", 40.0f},
          {"size", {0.05f, 0.14f}},
          {"speed", {0.4f, 0.9f}},
          {"area", Vec({8.0f, 6.0f, 4.0f})}}},
    };
    const std::string common = kPickupsFolder;
    catalog["pickups"] = {
        {"diamond",
         {{"model", common + "/diamond.glb"},
          {"material",
           Material("Surface", common + "/diamond.png", {{"_Glossiness", 0.98f}, {"_Crystal", 1.0f}})}}},
        {"key",
         {{"model", common + "/key.glb"},
          {"material",
           Material("Surface", common + "/key.png", {{"_Glossiness", 0.85f}, {"_Metallic", 1.0f}})}}},
    };
    catalog["tools"] = json::array();
    for (int id = 0; id < toolCount; ++id) {
        // Model, icon and texture share this stem, and it must stay in step with the files
        // WriteShared saves.
        const std::string name = fmt::format("{}/tool_{:02}", kToolsFolder, id);
        catalog["tools"].push_back(
            {{"model", name + ".glb"},
             {"icon", name + "_icon.png"},
             {"material", Material("Surface", name + ".png", {{"_Glossiness", 0.8f}})}});
    }
    // Spray levels: each upgrade sprays denser, wider and with bigger splashes.
    catalog["waterLevels"] = json::array();
    // Eight steps: the rate goes from 160 to 440, the radius from 0.04 to 0.11 and the angle from
    // 4 to 7.5. The splash sizes are pairs with the smaller value first; the big one ends at 0.15
    // and 0.30.
    for (int level = 0; level < 8; ++level) {
        const float f = static_cast<float>(level);
        catalog["waterLevels"].push_back({{"sprayRate", 160 + 40 * level},
                                          {"sprayRadius", 0.04f + 0.01f * f},
                                          {"sprayAngle", 4.0f + 0.5f * f},
                                          {"splashBigSize", {0.08f + 0.01f * f, 0.16f + 0.02f * f}},
                                          {"splashSmallSize", {0.03f + 0.005f * f, 0.06f + 0.01f * f}}});
    }
    // The library sorts object keys by name, so the same plan gives the same text whatever the
    // order of the assignments above.
    return WriteText(root / "catalog.json", catalog.dump(2) + "\n");
}

} // namespace levelgen

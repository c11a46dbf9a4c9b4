/*
 * Turns the displays and tool models of a level catalogue into picture files. WritePictures loads
 * the catalogue, queues one job per collection or tool and lets a few threads work through the
 * queue. A job gathers meshes, textures and placements in a DisplayObjects of its own, has
 * DrawCollectionPicture render them and writes the result. Jobs share just the catalogue and the
 * folder, which they only read, so both must outlive the threads. Errors travel back as strings,
 * with an empty one meaning success.
 */
#include "tools/levelgen/Pictures.hpp"

#include "content/Catalog.hpp"
#include "engine/assets/GltfReader.hpp"
#include "game/level/LevelCatalog.hpp"
#include "game/level/LevelLoader.hpp"
#include "game/level/LevelPreview.hpp"
#include "tools/levelgen/CollectionPicture.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fmt/format.h>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <memory>
#include <span>
#include <thread>

namespace levelgen {
namespace {

namespace fs = std::filesystem;

// The loaded objects of one display, kept alive while they are drawn.
struct DisplayObjects {
    // Must be complete before the first draw is made: growing the vector moves its elements, while
    // the draws refer to loaded data by pointer.
    std::vector<spritz::LoadedLevel> levels;
    // One image per file, however many materials use it. The draws hold plain pointers to these
    // images, so an entry has to stay until drawing is done.
    std::map<fs::path, std::unique_ptr<spritz::LevelImage>> textures;
    std::vector<spritz::PreviewDraw> draws;
};

// Reads a file on first use and hands out the cached image afterwards. The pointer is owned by
// `objects`. A file that cannot be read gives null and leaves its slot empty, so the next request
// tries again.
const spritz::LevelImage* Texture(DisplayObjects& objects, const fs::path& file) {
    auto& slot = objects.textures[file];
    if (!slot) {
        engine::AssetErrors errors;
        std::optional<spritz::LevelImage> image =
            spritz::ReadLevelImage(file, file.string(), "_MainTex", errors);
        if (!image) {
            return nullptr;
        }
        slot = std::make_unique<spritz::LevelImage>(std::move(*image));
    }
    return slot.get();
}

// Loads the display's objects where it places them. An object that does not
// load is left out with a warning.
void LoadDisplay(const spritz::LevelCatalog& catalog, const std::vector<spritz::DisplayItem>& items,
                 DisplayObjects& objects) {
    // Runs parallel to objects.levels, which must be empty on entry. If the second of three items
    // fails to load, levels and placed both hold the first and third, so index 1 still pairs the
    // third object with its own placement.
    std::vector<const spritz::DisplayItem*> placed;
    for (const spritz::DisplayItem& item : items) {
        engine::AssetErrors errors;
        if (std::optional<spritz::LoadedLevel> level = spritz::LoadLevel(catalog.Path(item.level), errors)) {
            objects.levels.push_back(std::move(*level));
            placed.push_back(&item);
        } else {
            std::fprintf(stderr, "levelgen: warning: %s left out of its picture\n", item.level.c_str());
        }
    }
    // A second loop, because the level vector no longer grows from here on.
    for (std::size_t i = 0; i < objects.levels.size(); ++i) {
        const spritz::DisplayItem& item = *placed[i];
        // Applied right to left: scale, then rotate, then move. Without rotation, scale 2 and
        // position (5, 0, 0) take the point (1, 0, 0) to (7, 0, 0); the other order would scale
        // the position too.
        const engine::Mat4 placement = glm::translate(engine::Mat4(1.0f), item.position) *
                                       glm::mat4_cast(engine::EulerToQuat(item.rotation)) *
                                       glm::scale(engine::Mat4(1.0f), engine::Vec3(item.scale));
        spritz::AppendLevelDraws(
            objects.levels[i], spritz::PreviewLook::Clean, placement,
            [&objects](const fs::path& file) { return Texture(objects, file); }, objects.draws);
    }
}

// "Sprite/CollectionX" names the file CollectionX.png of the sprite folder.
fs::path SpriteFile(const fs::path& folder, std::string_view name) {
    constexpr std::string_view kPrefix = "Sprite/";
    return folder / (std::string(name.substr(name.starts_with(kPrefix) ? kPrefix.size() : 0)) + ".png");
}

// Draws once and saves both versions of the picture, the filled one first. A failed write ends the
// job, so the plain file may then be missing or left from an earlier run.
std::string WritePicture(const spritz::LevelCatalog& catalog, const std::vector<spritz::DisplayItem>& display,
                         const spritz::content::CollectionPicture& names, const fs::path& folder) {
    const std::optional<PicturePair> picture = DrawDisplayPicture(catalog, display);
    if (!picture) {
        return std::string(names.filled) + ": no object of its display loads";
    }
    for (const auto& [name, image] :
         {std::pair{names.filled, &picture->filled}, {names.plain, &picture->plain}}) {
        if (!spritz::WriteLevelImage(SpriteFile(folder, name), *image)) {
            return "cannot write " + SpriteFile(folder, name).string();
        }
    }
    return {};
}

// One picture to write: an error message or an empty string.
using PictureJob = std::function<std::string()>;

// The pictures of one kind of collection, matched by position in the catalogue.
template <typename Collection>
std::string AddJobs(const spritz::LevelCatalog& catalog, const std::vector<Collection>& collections,
                    std::span<const spritz::content::CollectionPicture> names, const char* kind,
                    const fs::path& folder, std::vector<PictureJob>& jobs) {
    // Names are paired with collections by index alone, so differing counts are refused before any
    // job of this kind is queued.
    if (collections.size() != names.size()) {
        return fmt::format("the catalogue has {} {} collections, the game pictures for {}",
                           collections.size(), kind, names.size());
    }
    for (std::size_t i = 0; i < collections.size(); ++i) {
        // The catalogue, display and folder are captured by reference and have to stay in place
        // until the job has run; the pair of names is copied.
        jobs.emplace_back([&catalog, &display = collections[i].display, picture = names[i], &folder] {
            return WritePicture(catalog, display, picture, folder);
        });
    }
    return {};
}

// Queues one job per tool; the index into kToolPictures is also the tool's id in the catalogue.
std::string AddToolJobs(const spritz::LevelCatalog& catalog, const fs::path& folder,
                        std::vector<PictureJob>& jobs) {
    using spritz::content::kToolPictures;
    if (catalog.tools.size() != kToolPictures.size()) {
        return fmt::format("the catalogue has {} tools, the game pictures for {}", catalog.tools.size(),
                           kToolPictures.size());
    }
    for (std::size_t id = 0; id < kToolPictures.size(); ++id) {
        jobs.emplace_back([&catalog, &folder, id]() -> std::string {
            const std::optional<spritz::LevelImage> picture = DrawToolPicture(catalog, static_cast<int>(id));
            if (!picture) {
                return std::string(kToolPictures[id]) + ": its model does not load";
            }
            const fs::path file = SpriteFile(folder, kToolPictures[id]);
            return spritz::WriteLevelImage(file, *picture) ? std::string() : "cannot write " + file.string();
        });
    }
    return {};
}

// A property the material does not list counts as 0.
float FloatOf(const spritz::LevelMaterial& material, const std::string& name) {
    const auto it = material.floats.find(name);
    return it == material.floats.end() ? 0.0f : it->second;
}

// The nozzle's mouth points along +z: turned about the up axis it points to
// the right and a little towards the camera, showing barrel, grip and mouth.
constexpr float kToolTurnDegrees = 115.0f;

} // namespace

// The loaded objects live in this function, so rendering has to finish before it returns.
// WritePicture turns an empty result into an error message.
std::optional<PicturePair> DrawDisplayPicture(const spritz::LevelCatalog& catalog,
                                              const std::vector<spritz::DisplayItem>& display) {
    DisplayObjects objects;
    LoadDisplay(catalog, display, objects);
    if (objects.draws.empty()) {
        return std::nullopt;
    }
    return DrawCollectionPicture(objects.draws, kPictureSize);
}

std::optional<spritz::LevelImage> DrawToolPicture(const spritz::LevelCatalog& catalog, int id) {
    // Guards the index below: with 27 tools, id 26 is drawn and 27 gives nothing.
    if (id < 0 || static_cast<std::size_t>(id) >= catalog.tools.size()) {
        return std::nullopt;
    }
    const spritz::CatalogModel& nozzle = catalog.tools[static_cast<std::size_t>(id)].nozzle;
    engine::AssetErrors errors;
    const std::optional<engine::GltfModel> model =
        engine::ReadGltf(catalog.Path(nozzle.model), catalog.root, errors);
    if (!model) {
        std::fprintf(stderr, "levelgen: warning: %s does not load\n", nozzle.model.c_str());
        return std::nullopt;
    }
    DisplayObjects objects;
    spritz::PreviewMaterial material;
    // A material without a main texture or colour keeps the defaults of PreviewMaterial.
    if (const auto main = nozzle.material.textures.find("_MainTex"); main != nozzle.material.textures.end()) {
        material.albedo = Texture(objects, catalog.Path(main->second));
    }
    if (const auto tint = nozzle.material.colors.find("_Color"); tint != nozzle.material.colors.end()) {
        material.tint = tint->second;
    }
    material.gloss = FloatOf(nozzle.material, "_Glossiness");
    material.metallic = FloatOf(nozzle.material, "_Metallic");
    material.crystal = FloatOf(nozzle.material, "_Crystal");
    // Multiplied in front of each node's world matrix, so the model turns as a whole and its parts
    // keep their arrangement. With +y as up, the mouth direction (0, 0, 1) becomes about (0.91, 0,
    // -0.42).
    const engine::Mat4 turn = glm::rotate(engine::Mat4(1.0f), glm::radians(kToolTurnDegrees), engine::kUp);
    for (std::size_t i = 0; i < model->nodes.size(); ++i) {
        // A negative index marks a node that carries no mesh. The draw points into `model`, which
        // therefore has to live until the picture is finished.
        if (const int mesh = model->nodes[i].mesh; mesh >= 0) {
            objects.draws.push_back({&model->meshes[static_cast<std::size_t>(mesh)],
                                     turn * model->WorldMatrix(static_cast<int>(i)), material});
        }
    }
    if (objects.draws.empty()) {
        return std::nullopt;
    }
    // The plain version is dropped, as a tool has a single picture.
    return DrawCollectionPicture(objects.draws, kToolPictureSize).filled;
}

std::string WritePictures(const fs::path& catalogFile, const fs::path& spriteFolder) {
    engine::AssetErrors errors;
    const std::optional<spritz::LevelCatalog> catalog = spritz::LoadLevelCatalog(catalogFile, errors);
    if (!catalog) {
        return "cannot read " + catalogFile.string() +
               (errors.empty() ? std::string() : ": " + errors.front().ToString());
    }
    // The error code is checked instead of the return value, which is also false when the folder
    // already exists.
    std::error_code error;
    fs::create_directories(spriteFolder, error);
    if (error) {
        return "cannot create " + spriteFolder.string();
    }
    using namespace spritz::content;
    std::vector<PictureJob> jobs;
    // Each step runs only if the ones before it succeeded, so no picture is drawn unless every
    // count matches.
    std::string failure = AddJobs(*catalog, catalog->groups, kGroupPictures, "group", spriteFolder, jobs);
    if (failure.empty()) {
        failure = AddJobs(*catalog, catalog->daily, kDailyPictures, "daily", spriteFolder, jobs);
    }
    if (failure.empty()) {
        failure = AddJobs(*catalog, catalog->holiday, kHolidayPictures, "holiday", spriteFolder, jobs);
    }
    if (failure.empty()) {
        failure = AddToolJobs(*catalog, spriteFolder, jobs);
    }
    if (!failure.empty()) {
        return failure;
    }
    // Each picture is drawn on its own, so they share the machine's threads;
    // every one is the same whichever thread draws it.
    std::vector<std::string> failures(jobs.size());
    // Each next++ hands out a different index, so no job runs twice. A worker stops at the first
    // index past the end.
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    // hardware_concurrency may report 0, which becomes one thread; 16 becomes 8.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (std::size_t i = next++; i < jobs.size(); i = next++) {
                // Each job has its own element, allocated beforehand, so the workers need no lock.
                failures[i] = jobs[i]();
            }
        });
    }
    // Everything the jobs refer to is local here or belongs to the caller, and the failures are
    // complete only once all workers have ended.
    for (std::thread& worker : workers) {
        worker.join();
    }
    // Reports the first failure in job order, whichever happened first in time. The remaining jobs
    // have run by then, so their pictures are written even when one fails.
    for (std::string& problem : failures) {
        if (!problem.empty()) {
            return problem;
        }
    }
    return {};
}

} // namespace levelgen

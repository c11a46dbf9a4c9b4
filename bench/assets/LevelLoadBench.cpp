// Loading the largest shipped level as the game does when a level starts:
// descriptor, model, targets with their dirt count, a fresh mask per surface
// and the collision structure of every surface, built at load (as before the
// content carried it) and read from the level's collision file. The goal is
// an absolute 0.1 s on this machine for the whole load, which the game does
// ahead of time on a worker thread; the baseline (reading the same files'
// bytes, the floor any loader pays) shows how much of it is our own work.
// What is left on the main thread when the level starts is its objects:
// BM_StartPrefetchedLevel, whose goal is to fit in one frame (16.7 ms).
// BM_StartUnreadLevel: a level nobody read ahead (a collection session's
// first, the one after a damaged level), read in the frame of its start as
// the baseline, against a start that waits for the worker frame by frame.
#include "engine/core/Scene.hpp"
#include "engine/physics/MeshShape.hpp"
#include "engine/physics/ShapeFile.hpp"
#include "game/level/LevelCatalog.hpp"
#include "game/level/LevelLoader.hpp"
#include "game/scene/LevelAssets.hpp"
#include "game/scene/LevelFactory.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;
using spritz::CatalogCollection;
using spritz::LevelCatalog;
using spritz::LoadedLevel;
using spritz::LoadedSurface;
using spritz::LoadLevel;
using spritz::LoadLevelCatalog;

std::uintmax_t FolderBytes(const fs::path& folder) {
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        bytes += entry.is_regular_file() ? entry.file_size() : 0;
    }
    return bytes;
}

struct LargestLevelOfCatalog {
    LevelCatalog catalog;
    std::string descriptor;
    fs::path path;
};

// The level whose folder holds the most data, with the catalogue it is in.
const LargestLevelOfCatalog& TheLargestLevel() {
    static const LargestLevelOfCatalog largest = [] {
        AssetErrors errors;
        std::optional<LevelCatalog> catalog =
            LoadLevelCatalog(fs::path(SPRITZ_LEVELS_DIR) / "catalog.json", errors);
        LargestLevelOfCatalog best;
        std::uintmax_t bestBytes = 0;
        if (catalog) {
            std::vector<std::string> levels = catalog->levels;
            for (const auto* collections : {&catalog->daily, &catalog->holiday}) {
                for (const CatalogCollection& collection : *collections) {
                    levels.insert(levels.end(), collection.levels.begin(), collection.levels.end());
                }
            }
            for (const std::string& level : levels) {
                const fs::path path = catalog->Path(level);
                if (const std::uintmax_t bytes = FolderBytes(path.parent_path()); bytes > bestBytes) {
                    bestBytes = bytes;
                    best.descriptor = level;
                    best.path = path;
                }
            }
            best.catalog = std::move(*catalog);
        }
        std::fprintf(stderr, "largest level: %s (%ju bytes)\n", best.path.string().c_str(), bestBytes);
        return best;
    }();
    return largest;
}

const fs::path& LargestLevel() {
    return TheLargestLevel().path;
}

void BM_ReadLevelFilesBaseline(benchmark::State& state) {
    const fs::path folder = LargestLevel().parent_path();
    std::vector<char> buffer;
    for (auto _ : state) {
        std::size_t total = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            std::ifstream stream(entry.path(), std::ios::binary);
            buffer.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
            total += buffer.size();
        }
        benchmark::DoNotOptimize(total);
    }
}

// The level as the loader reads it, with a fresh mask per surface; the
// collision structures come from `shapesOf`.
template <typename ShapesOf>
void LoadLargest(benchmark::State& state, ShapesOf&& shapesOf) {
    const fs::path& descriptor = LargestLevel();
    for (auto _ : state) {
        AssetErrors errors;
        std::optional<LoadedLevel> level = LoadLevel(descriptor, errors);
        if (!level) {
            state.SkipWithError("the largest level does not load");
            return;
        }
        std::vector<std::vector<std::uint8_t>> masks;
        for (const LoadedSurface& surface : level->surfaces) {
            std::vector<std::uint8_t> mask(surface.target.pixels.size());
            for (std::size_t i = 0; i < mask.size(); i += 4) {
                mask[i + 1] = 255; // every mask starts as (0, 255, 0, 255)
                mask[i + 3] = 255;
            }
            masks.push_back(std::move(mask));
        }
        const std::vector<std::shared_ptr<const MeshShape>> shapes = shapesOf(*level);
        benchmark::DoNotOptimize(level->dirtCount);
        benchmark::DoNotOptimize(shapes.back()->triangleCount());
    }
}

void BM_LoadLargestLevel_BuildShapes(benchmark::State& state) {
    LoadLargest(state, [](const LoadedLevel& level) {
        std::vector<std::shared_ptr<const MeshShape>> shapes;
        for (const Mesh& mesh : level.model.meshes) {
            shapes.push_back(std::make_shared<const MeshShape>(mesh));
        }
        return shapes;
    });
}

void BM_LoadLargestLevel_PrebuiltShapes(benchmark::State& state) {
    LoadLargest(state, [](const LoadedLevel& level) {
        return LoadShapes(spritz::ShapeFileOf(level), level.model.meshes);
    });
}

// Everything the worker thread builds ahead of a level start: the load
// above with the prebuilt structures, the materials' textures decoded.
void BM_BuildLargestLevelAssets(benchmark::State& state) {
    for (auto _ : state) {
        const auto assets = spritz::LoadLevelAssets(LargestLevel(), LargestLevel().string());
        if (!assets) {
            state.SkipWithError("the largest level does not load");
            return;
        }
        benchmark::DoNotOptimize(assets->meshes.size());
    }
}

// The main thread's part of a level start once its assets were built ahead
// of time: the level object with its renderers, colliders and surface.
void BM_StartPrefetchedLevel(benchmark::State& state) {
    const std::shared_ptr<const spritz::LevelAssets> assets =
        spritz::LoadLevelAssets(LargestLevel(), LargestLevel().string());
    if (!assets) {
        state.SkipWithError("the largest level does not load");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        {
            Scene scene;
            state.ResumeTiming();
            benchmark::DoNotOptimize(&spritz::InstantiateLevel(scene, *assets, nullptr));
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

// A daily collection of the largest level alone: its first level, when a
// session starts from the collections screen, was read ahead by nobody.
std::vector<spritz::LevelTemplate> CollectionOfTheLargestLevel() {
    LevelCatalog catalog = TheLargestLevel().catalog;
    catalog.daily = {{"Largest", "", {TheLargestLevel().descriptor}, {}}};
    return spritz::LoadDailyLevelTemplates(catalog).front();
}

// A list whose first level is damaged (its descriptor is missing): the
// largest level, after it, is played in its place.
std::vector<spritz::LevelTemplate> DamagedLevelThenTheLargest() {
    LevelCatalog catalog = TheLargestLevel().catalog;
    catalog.levels = {"no such level/level.json", TheLargestLevel().descriptor};
    return spritz::LoadNormalLevelTemplates(catalog);
}

double SecondsSince(std::chrono::steady_clock::time_point begin) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// The main thread's time to start the first level of a list nobody read
// ahead, summed over the frames of the start; "worst_frame_ms" is the
// longest of those frames. Reading it in the frame of the start (the way
// levels once started, and the baseline) puts the whole read in one frame;
// waiting frame by frame leaves each frame a look at the worker's progress,
// and the last one the level's objects. The list is made anew each time, so
// no level is held from the time before.
void BM_StartUnreadLevel(benchmark::State& state, std::vector<spritz::LevelTemplate> (*makeList)(),
                         bool frameByFrame) {
    if (LargestLevel().empty()) {
        state.SkipWithError("the catalogue does not load");
        return;
    }
    double worstFrame = 0.0;
    for (auto _ : state) {
        const std::vector<spritz::LevelTemplate> list = makeList();
        Scene scene;
        double mainThread = 0.0;
        double frame = 0.0;
        while (frameByFrame) {
            const auto begin = std::chrono::steady_clock::now();
            const bool ready = list.front().prepare();
            frame = SecondsSince(begin);
            mainThread += frame;
            if (ready) {
                break;
            }
            worstFrame = std::max(worstFrame, frame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1)); // the rest of the frame
        }
        const auto begin = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(&list.front().create(scene));
        const double create = SecondsSince(begin);
        mainThread += create;
        worstFrame = std::max(worstFrame, frame + create);
        state.SetIterationTime(mainThread);
    }
    state.counters["worst_frame_ms"] = worstFrame * 1e3;
}

// The time counted is the main thread's alone, so a count of iterations
// (each reading the level anew) replaces the library's own, which would
// wait for seconds of it.
constexpr int kUnreadStarts = 5;

void AsUnreadStarts(benchmark::internal::Benchmark* benchmark) {
    benchmark->UseManualTime()
        ->Iterations(kUnreadStarts)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
}

BENCHMARK(BM_ReadLevelFilesBaseline)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadLargestLevel_BuildShapes)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadLargestLevel_PrebuiltShapes)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BuildLargestLevelAssets)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartPrefetchedLevel)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_StartUnreadLevel, CollectionFirstLevel_ReadInItsFrame, CollectionOfTheLargestLevel,
                  false)
    ->Apply(AsUnreadStarts);
BENCHMARK_CAPTURE(BM_StartUnreadLevel, CollectionFirstLevel_WaitFrameByFrame, CollectionOfTheLargestLevel,
                  true)
    ->Apply(AsUnreadStarts);
BENCHMARK_CAPTURE(BM_StartUnreadLevel, AfterDamagedLevel_ReadInItsFrame, DamagedLevelThenTheLargest, false)
    ->Apply(AsUnreadStarts);
BENCHMARK_CAPTURE(BM_StartUnreadLevel, AfterDamagedLevel_WaitFrameByFrame, DamagedLevelThenTheLargest, true)
    ->Apply(AsUnreadStarts);

} // namespace
} // namespace engine

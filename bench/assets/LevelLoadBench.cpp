// Loading the largest shipped level as the game does when a level starts:
// descriptor, model, targets with their dirt count, a fresh mask per surface
// and the collision structure of every surface, built at load (as before the
// content carried it) and read from the level's collision file. The goal is
// an absolute 0.1 s on this machine for the whole load, which the game does
// ahead of time on a worker thread; the baseline (reading the same files'
// bytes, the floor any loader pays) shows how much of it is our own work.
// What is left on the main thread when the level starts is its objects:
// BM_StartPrefetchedLevel, whose goal is to fit in one frame (16.7 ms).
#include "engine/core/Scene.hpp"
#include "engine/physics/MeshShape.hpp"
#include "engine/physics/ShapeFile.hpp"
#include "game/level/LevelCatalog.hpp"
#include "game/level/LevelLoader.hpp"
#include "game/scene/LevelAssets.hpp"
#include "game/scene/LevelFactory.hpp"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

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

// The level whose folder holds the most data.
const fs::path& LargestLevel() {
    static const fs::path largest = [] {
        AssetErrors errors;
        const std::optional<LevelCatalog> catalog =
            LoadLevelCatalog(fs::path(SPRITZ_LEVELS_DIR) / "catalog.json", errors);
        fs::path best;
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
                    best = path;
                }
            }
        }
        std::fprintf(stderr, "largest level: %s (%ju bytes)\n", best.string().c_str(), bestBytes);
        return best;
    }();
    return largest;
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

} // namespace
} // namespace engine

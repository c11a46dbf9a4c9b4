// Loading the largest shipped level as the game does when a level starts:
// descriptor, model, targets with their dirt count, a fresh mask per surface
// and the collision structure of every surface. The goal is an absolute
// 0.1 s on this machine; the baseline (reading the same files' bytes, the
// floor any loader pays) shows how much of it is our own work.
#include "engine/physics/MeshShape.hpp"
#include "game/level/LevelCatalog.hpp"
#include "game/level/LevelLoader.hpp"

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

void BM_LoadLargestLevel(benchmark::State& state) {
    const fs::path& descriptor = LargestLevel();
    for (auto _ : state) {
        AssetErrors errors;
        std::optional<LoadedLevel> level = LoadLevel(descriptor, errors);
        if (!level) {
            state.SkipWithError("the largest level does not load");
            return;
        }
        std::vector<std::vector<std::uint8_t>> masks;
        std::vector<std::unique_ptr<MeshShape>> shapes;
        for (const LoadedSurface& surface : level->surfaces) {
            std::vector<std::uint8_t> mask(surface.target.pixels.size());
            for (std::size_t i = 0; i < mask.size(); i += 4) {
                mask[i + 1] = 255; // every mask starts as (0, 255, 0, 255)
                mask[i + 3] = 255;
            }
            masks.push_back(std::move(mask));
            const GltfNode& node = level->model.nodes[static_cast<std::size_t>(surface.node)];
            shapes.push_back(
                std::make_unique<MeshShape>(level->model.meshes[static_cast<std::size_t>(node.mesh)]));
        }
        benchmark::DoNotOptimize(level->dirtCount);
        benchmark::DoNotOptimize(shapes.back()->triangleCount());
    }
}

BENCHMARK(BM_ReadLevelFilesBaseline)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadLargestLevel)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace
} // namespace engine

// levelgen: builds the shipped level content (objects, textures, descriptors,
// collections, nozzles, backgrounds) into one folder; or, with --pictures,
// draws the collection pictures from the levels it wrote. Deterministic: the
// same program writes the same files, whatever the number of threads.
#include "content/Tools.hpp"
#include "game/level/LevelLoader.hpp"
#include "tools/levelgen/Authored.hpp"
#include "tools/levelgen/Content.hpp"
#include "tools/levelgen/Pictures.hpp"
#include "tools/levelgen/Writer.hpp"

#include <atomic>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>

namespace {

namespace fs = std::filesystem;

struct Arguments {
    fs::path out;
    fs::path authored; // designers' own levels and their placement (authored.json)
    fs::path pictures; // the sprite folder the collection pictures go to
    fs::path catalog;  // the levels whose displays the pictures show
    int textureSize = 256;
    unsigned jobs = 0;
};

bool ParseNumber(std::string_view text, int& out) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool Parse(int argc, char** argv, Arguments& arguments) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        const bool hasValue = i + 1 < argc;
        int number = 0;
        if (flag == "--out" && hasValue) {
            arguments.out = argv[++i];
        } else if (flag == "--pictures" && hasValue) {
            arguments.pictures = argv[++i];
        } else if (flag == "--catalog" && hasValue) {
            arguments.catalog = argv[++i];
        } else if (flag == "--authored" && hasValue) {
            arguments.authored = argv[++i];
        } else if (flag == "--texture-size" && hasValue && ParseNumber(argv[++i], number) && number >= 64 &&
                   number <= 2048) {
            arguments.textureSize = number;
        } else if (flag == "--jobs" && hasValue && ParseNumber(argv[++i], number) && number > 0) {
            arguments.jobs = static_cast<unsigned>(number);
        } else {
            return false;
        }
    }
    // One job a run: the levels, or the pictures (which need both folders).
    const bool levels = !arguments.out.empty();
    const bool pictures = !arguments.pictures.empty() && !arguments.catalog.empty();
    const bool halfPictures = arguments.pictures.empty() != arguments.catalog.empty();
    return levels != pictures && !halfPictures;
}

// Runs every job on a few threads; returns the failures in job order.
std::vector<std::string> RunAll(const std::vector<std::function<std::string()>>& jobs, unsigned threads) {
    std::vector<std::string> failures(jobs.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (std::size_t i = next++; i < jobs.size(); i = next++) {
                failures[i] = jobs[i]();
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    std::vector<std::string> errors;
    for (std::string& failure : failures) {
        if (!failure.empty()) {
            errors.push_back(std::move(failure));
        }
    }
    return errors;
}

} // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    if (!Parse(argc, argv, arguments)) {
        std::fputs("usage: levelgen --out FOLDER [--authored FOLDER] [--texture-size 64..2048 (masks; looks "
                   "twice as fine)] "
                   "[--jobs N]\n"
                   "       levelgen --pictures SPRITE_FOLDER --catalog LEVELS/catalog.json\n",
                   stderr);
        return 2;
    }
    if (!arguments.pictures.empty()) {
        if (const std::string failure = levelgen::WritePictures(arguments.catalog, arguments.pictures);
            !failure.empty()) {
            std::fprintf(stderr, "levelgen: %s\n", failure.c_str());
            return 1;
        }
        std::printf("levelgen: collection pictures drawn into %s\n", arguments.pictures.string().c_str());
        return 0;
    }
    const fs::path& out = arguments.out;
    std::error_code error;
    // Start from a clean slate so no file of an older layout lingers; only
    // what this program writes is removed.
    for (const char* owned :
         {"catalog.json", "normal", "daily", "holiday", "common", "tools", "backgrounds"}) {
        fs::remove_all(out / owned, error);
    }
    fs::create_directories(out, error);

    levelgen::ContentPlan plan = levelgen::ShippedContent();
    if (!arguments.authored.empty()) {
        // A designer's level that does not load is left out with its errors
        // named, so the build and the game go on without it.
        std::vector<std::string> problems;
        for (const levelgen::AuthoredLevel& level :
             levelgen::ReadAuthoredList(arguments.authored, problems)) {
            const fs::path source = arguments.authored / level.folder;
            engine::AssetErrors levelErrors;
            if (spritz::LoadLevel(source / "level.json", levelErrors)) {
                levelgen::InsertAuthored(plan, level, source);
            } else {
                problems.push_back("left out " + source.string() + ": " +
                                   (levelErrors.empty() ? std::string() : levelErrors.front().ToString()));
            }
        }
        for (const std::string& problem : problems) {
            std::fprintf(stderr, "levelgen: warning: %s\n", problem.c_str());
        }
    }
    levelgen::BakeSettings settings;
    settings.textureSize = arguments.textureSize;
    std::vector<std::function<std::string()>> jobs;
    jobs.emplace_back([&] { return levelgen::WriteShared(out, settings, spritz::content::kToolCount); });
    const auto addLevels = [&](const std::vector<levelgen::LevelPlan>& levels) {
        for (const levelgen::LevelPlan& level : levels) {
            jobs.emplace_back([&out, &settings, &level] {
                const std::string failure = levelgen::WriteLevel(out, level, settings);
                return failure.empty() ? failure : level.folder + ": " + failure;
            });
        }
    };
    addLevels(plan.normal);
    for (const auto* collections : {&plan.daily, &plan.holiday}) {
        for (const levelgen::CollectionPlan& collection : *collections) {
            addLevels(collection.levels);
        }
    }
    const unsigned threads =
        arguments.jobs != 0 ? arguments.jobs : std::max(1u, std::thread::hardware_concurrency());
    const std::vector<std::string> errors = RunAll(jobs, threads);
    for (const std::string& failure : errors) {
        std::fprintf(stderr, "levelgen: %s\n", failure.c_str());
    }
    if (!errors.empty()) {
        return 1;
    }
    if (const std::string failure = levelgen::WriteCatalog(out, plan, spritz::content::kToolCount);
        !failure.empty()) {
        std::fprintf(stderr, "levelgen: %s\n", failure.c_str());
        return 1;
    }
    std::printf("levelgen: %zu jobs written to %s\n", jobs.size(), out.string().c_str());
    return 0;
}

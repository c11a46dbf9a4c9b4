/*
 * Renames a store file and its companions as one set, so that they still match under the new name.
 * MoveStoreFileAside first gets a suffix that is free for the whole set, then moves the main file,
 * then the companions that exist. Failures are logged and reported as an empty result, not thrown
 * from the renames.
 */
#include "engine/store/StoreFile.hpp"

#include "engine/core/Log.hpp"

#include <array>
#include <chrono>
#include <ctime>
#include <string>
#include <system_error>

namespace engine {
namespace {

constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

// Appends to the last name itself, as SQLite does for its companions: store.db gives store.db-wal,
// where /= would give a path inside store.db.
std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

std::string LocalTimeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

// Does not follow links, so a dangling link counts as present. So does a path whose status cannot
// be read, because only a clear "not found" gives false.
bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

// A suffix under which neither the file nor any companion exists yet.
std::string FreeSuffix(const std::filesystem::path& file) {
    const std::string base = ".damaged-" + LocalTimeStamp();
    for (int attempt = 1;; ++attempt) {
        const std::string suffix = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        // A rename can replace an existing target without an error, so the companions' names must
        // be free as well.
        bool taken = Exists(WithSuffix(file, suffix));
        for (const char* companion : kCompanionSuffixes) {
            taken = taken || Exists(WithSuffix(file, suffix + companion));
        }
        if (!taken) {
            return suffix;
        }
    }
}

} // namespace

std::optional<std::filesystem::path> MoveStoreFileAside(const std::filesystem::path& file) {
    const std::string suffix = FreeSuffix(file);
    const std::filesystem::path target = WithSuffix(file, suffix);
    std::error_code error;
    // The main file goes first: if this fails, nothing has moved yet.
    std::filesystem::rename(file, target, error);
    if (error) {
        Log::Error("store: could not move {} aside: {}", file.string(), error.message());
        return std::nullopt;
    }
    for (const char* companion : kCompanionSuffixes) {
        const std::filesystem::path from = WithSuffix(file, companion);
        if (!Exists(from)) {
            continue;
        }
        // The companion ending goes after the damaged suffix, which keeps it a companion of the
        // renamed file.
        std::filesystem::rename(from, WithSuffix(target, companion), error);
        if (error) {
            // The old WAL would be replayed into the fresh file: better no file
            // at all than a wrong one, so put the main file back.
            Log::Error("store: could not move {} aside: {}", from.string(), error.message());
            std::filesystem::rename(target, file, error);
            return std::nullopt;
        }
    }
    Log::Warning("store: moved the damaged file {} to {}", file.string(), target.string());
    return target;
}

} // namespace engine

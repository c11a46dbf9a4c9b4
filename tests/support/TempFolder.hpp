/*
 * Gives a test its own empty folder, made on construction and deleted on destruction, under a
 * numbered name inside the per-process folder from TempPath.
 */
#pragma once

#include "tests/support/TempPath.hpp"

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

// A fresh folder of this process's own, removed (read-only parts included)
// when it goes.
class TempFolder {
  public:
    TempFolder() {
        static std::atomic<int> counter{0};
        m_path = TempPath("folder-" + std::to_string(counter++));
        // Process ids get reused, so a killed earlier run may have left a folder of the same name.
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    // A copy would delete the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        // Both calls report into an error code, since an exception leaving a destructor ends the
        // program.
        std::error_code ignored;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

    // Every entry of the folder whose name starts with prefix.
    std::vector<std::filesystem::path> EntriesStartingWith(const std::string& prefix) const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(m_path)) {
            // Searching back from position 0 can match at the start alone; an empty prefix matches
            // every entry.
            if (entry.path().filename().string().rfind(prefix, 0) == 0) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

  private:
    std::filesystem::path m_path;
};

} // namespace test_support

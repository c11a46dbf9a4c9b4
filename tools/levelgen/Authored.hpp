#pragma once

#include "tools/levelgen/Content.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace levelgen {

// A designer's own level: a folder with a descriptor and its files, placed
// into the normal level order at a 1-based level number.
struct AuthoredLevel {
    std::string folder; // inside the authored folder
    int level = 0;
};

// Reads `<folder>/authored.json` ({"levels": [{"folder": ..., "level": N}]});
// nothing when the file does not exist. Problems are appended to `problems`.
std::vector<AuthoredLevel> ReadAuthoredList(const std::filesystem::path& folder,
                                            std::vector<std::string>& problems);

// Puts an authored level into the play order at its number (or at the end
// when the number is past it), moving later levels and the group numbers
// that name them one on. The level's files come from `source`.
void InsertAuthored(ContentPlan& plan, const AuthoredLevel& level, const std::filesystem::path& source);

// Copies an authored level's folder into the output and checks that it loads
// there as the game will load it; returns a problem or an empty string.
std::string CopyAuthored(const std::filesystem::path& source, const std::filesystem::path& target);

} // namespace levelgen

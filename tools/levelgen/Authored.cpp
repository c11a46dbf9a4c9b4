/*
 * Brings designers' levels into the generated content in separate steps: read the list, give each
 * level its number in the plan, then copy its files and check that the copy loads. Problems come
 * back as text, and a bad list entry is skipped without stopping the others.
 */
#include "tools/levelgen/Authored.hpp"

#include "engine/assets/ContentPath.hpp"
#include "engine/physics/ShapeFile.hpp"
#include "game/level/LevelLoader.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace levelgen {

namespace fs = std::filesystem;

std::vector<AuthoredLevel> ReadAuthoredList(const fs::path& folder, std::vector<std::string>& problems) {
    std::vector<AuthoredLevel> levels;
    const fs::path file = folder / "authored.json";
    std::error_code error;
    if (!fs::exists(file, error)) {
        return levels;
    }
    const std::optional<std::string> text = spritz::ReadLevelText(file);
    // With exceptions off, broken JSON gives a discarded value, so it is reported in the same way
    // as a list of the wrong shape.
    const nlohmann::json root = nlohmann::json::parse(text.value_or(""), nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("levels") || !root["levels"].is_array()) {
        problems.push_back(file.string() + ": levels: must be a list of {\"folder\", \"level\"}");
        return levels;
    }
    for (std::size_t i = 0; i < root["levels"].size(); ++i) {
        const nlohmann::json& entry = root["levels"][i];
        // The order matters: each type is checked before its value is read, because get throws on
        // a wrong type.
        const bool valid = entry.is_object() && entry.contains("folder") && entry["folder"].is_string() &&
                           entry.contains("level") && entry["level"].is_number_integer() &&
                           entry["level"].get<int>() >= 1;
        if (!valid || !engine::ResolveInside(folder, entry["folder"].get<std::string>())) {
            problems.push_back(
                fmt::format("{}: levels[{}]: needs a folder inside {} and a level number from 1",
                            file.string(), i, folder.string()));
            continue;
        }
        levels.push_back({entry["folder"].get<std::string>(), entry["level"].get<int>()});
    }
    return levels;
}

void InsertAuthored(ContentPlan& plan, const AuthoredLevel& level, const fs::path& source) {
    const int count = static_cast<int>(plan.normal.size());
    // With 10 levels, number 3 goes to index 2 and number 50 becomes 11, the end. A later
    // insertion at a lower number pushes earlier ones on, so ascending order keeps each at its own
    // number.
    const int number = std::min(level.level, count + 1);
    LevelPlan authored;
    authored.title = level.folder;
    authored.folder = "authored/" + level.folder;
    authored.source = source;
    plan.normal.insert(plan.normal.begin() + (number - 1), authored);
    for (GroupPlan& group : plan.groups) {
        for (int& member : group.levels) {
            // For number 3, a group of 2, 3, 4 becomes 2, 4, 5: it still names the same levels,
            // and the new one joins no group.
            member += member >= number ? 1 : 0;
        }
    }
}

std::string CopyAuthored(const fs::path& source, const fs::path& target) {
    std::error_code error;
    // Files of an earlier copy would otherwise survive beside the new ones. The one check after
    // the copy is enough for the parent folder too, as copying fails without it.
    fs::remove_all(target, error);
    fs::create_directories(target.parent_path(), error);
    fs::copy(source, target, fs::copy_options::recursive, error);
    if (error) {
        return fmt::format("cannot copy {}: {}", source.string(), error.message());
    }
    engine::AssetErrors errors;
    const std::optional<spritz::LoadedLevel> loaded = spritz::LoadLevel(target / "level.json", errors);
    if (!loaded) {
        // A level that does not load must not stay in the output.
        fs::remove_all(target, error);
        return fmt::format("{} does not load: {}", source.string(),
                           errors.empty() ? "" : errors.front().ToString());
    }
    // A designer's level gets its collision structures like a generated one.
    if (!loaded->descriptor.model.empty()) {
        // The file goes beside the copied model, and the writer's result is passed on as this
        // function's problem text.
        return engine::WriteShapeFile(loaded->FilePath(loaded->descriptor.model).replace_extension(".shapes"),
                                      loaded->model.meshes);
    }
    return {};
}

} // namespace levelgen

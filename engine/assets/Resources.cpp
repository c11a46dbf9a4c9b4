/*
 * Picks a content root folder, then turns resource names into files under it. Discover gathers the
 * program's folder and the environment value for FindRoot, and the constructor loads the alias map
 * once from the chosen root. After that the object is only read: Find checks the name, tries the
 * alias map, then the plain path, and PathOf and ReadText build on its answer. Failures are logged
 * where they are found and come back as empty results.
 */
#include "engine/assets/Resources.hpp"

#include "engine/core/Log.hpp"

#include <SDL.h>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <vector>

namespace engine {
namespace {

// The kinds of file a name can stand for, in the order they are tried.
constexpr std::array kExtensions = {".png", ".ogg", ".wav", ".xml", ".json", ".txt",
                                    ".ttf", ".otf", ".ttc", ".glb", ".gltf"};

// The error_code overload makes an unreadable or malformed path count as "not a folder" instead of
// throwing.
bool IsFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

std::filesystem::path Resources::FindRoot(std::string_view commandLineDir, const char* environmentDir,
                                          const std::filesystem::path& exeDir,
                                          const std::filesystem::path& installed) {
    struct Candidate {
        const char* origin;
        std::filesystem::path path;
        bool asked; // named by the player, so a missing one is worth a warning
    };
    std::vector<Candidate> candidates;
    if (!commandLineDir.empty()) {
        candidates.push_back({"--content-dir", std::filesystem::path(commandLineDir), true});
    }
    // An unset variable arrives as null and a blank one as an empty string; both count as not
    // given.
    if (environmentDir != nullptr && environmentDir[0] != '\0') {
        candidates.push_back({"SPRITZ_CONTENT_DIR", std::filesystem::path(environmentDir), true});
    }
    if (!exeDir.empty()) {
        // The path is normalised as text only, without touching the disk: /opt/game/build/ gives
        // /opt/game/content. The result also reads better in the log lines below.
        candidates.push_back({"the program folder", (exeDir / ".." / "content").lexically_normal(), false});
        if (!installed.empty()) {
            candidates.push_back({"the installed game", (exeDir / installed).lexically_normal(), false});
        }
    }
    if (candidates.empty()) {
        Log::Error("resources: the program's folder is unknown and no content folder was given");
        return {};
    }

    std::string tried;
    for (const auto& candidate : candidates) {
        if (IsFolder(candidate.path)) {
            Log::Info("resources: content from {} ({})", candidate.path.string(), candidate.origin);
            return candidate.path;
        }
        if (candidate.asked) {
            Log::Warning("resources: no content folder at {} (from {})", candidate.path.string(),
                         candidate.origin);
        }
        tried += (tried.empty() ? "" : ", ") + candidate.path.string();
    }
    Log::Error("resources: no content folder found (tried {}); every resource will be missing", tried);
    return candidates.back().path;
}

Resources Resources::Discover(std::string_view commandLineDir, const std::filesystem::path& installed) {
    // SDL reads the program's own path from the system (/proc/self/exe), so
    // a link to the program or another working directory changes nothing.
    std::filesystem::path exeDir;
    // SDL allocates this string, so it is copied and then released with SDL_free. On failure
    // exeDir stays empty, which makes FindRoot skip the candidates relative to the program.
    if (char* base = SDL_GetBasePath()) {
        exeDir = base;
        SDL_free(base);
    } else {
        Log::Warning("resources: cannot tell the program's folder: {}", SDL_GetError());
    }
    return Resources(FindRoot(commandLineDir, std::getenv("SPRITZ_CONTENT_DIR"), exeDir, installed));
}

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {
    // No root is "no content yet" (a default-made context), not a missing map.
    if (!root_.empty()) {
        LoadAliases();
    }
}

bool Resources::IsSafeName(std::string_view name) {
    // A colon could name a Windows drive, and an embedded zero would cut the path short once it
    // reaches a C call.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos || name.find(':') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // The bound is <= so that the empty part after a trailing slash is seen too. "a/" has size 2:
    // the first pass checks "a" and moves start to 2, the second finds an empty part and refuses
    // the name. "Sprite/IconKey" passes both parts and ends with start at 15, past its size of 14.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

void Resources::LoadAliases() {
    const std::filesystem::path file = root_ / "resources.json";
    std::ifstream in(file);
    if (!in) {
        Log::Warning("resources: no resource map at {}; only plain names resolve", file.string());
        return;
    }
    // With exceptions off, a syntax error yields a discarded value, which the next test catches.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded() || !document.is_object()) {
        Log::Error("resources: {} is not a JSON object; ignoring it", file.string());
        return;
    }
    const auto aliases = document.find("aliases");
    if (aliases == document.end() || !aliases->is_object()) {
        Log::Error("resources: {} has no \"aliases\" object; ignoring it", file.string());
        return;
    }
    for (const auto& [name, entry] : aliases->items()) {
        // An entry that is not an object gets end() as its target, so the test below rejects it
        // before dereferencing anything. One bad entry is skipped and the rest still load.
        const auto target = entry.is_object() ? entry.find("file") : entry.end();
        if (target == entry.end() || !target->is_string() || !IsSafeName(target->get<std::string>())) {
            Log::Error("resources: alias \"{}\" in {} has no usable \"file\"; skipped", name, file.string());
            continue;
        }
        int face = 0;
        if (const auto faceEntry = entry.find("face"); faceEntry != entry.end()) {
            if (!faceEntry->is_number_integer() || faceEntry->get<int>() < 0) {
                Log::Error("resources: alias \"{}\" in {} has a bad \"face\"; skipped", name, file.string());
                continue;
            }
            face = faceEntry->get<int>();
        }
        // Whether the target exists is not checked here; Find does that at each lookup.
        aliases_[name] = ResourceFile{root_ / target->get<std::string>(), face};
    }
}

std::optional<ResourceFile> Resources::Find(std::string_view name) const {
    if (!IsSafeName(name)) {
        Log::Error("resources: refused resource name \"{}\" (it must stay inside the content folder)", name);
        return std::nullopt;
    }
    // An alias wins over a plain file of the same name, and when its target is missing the search
    // stops here instead of falling back to the plain path.
    if (const auto alias = aliases_.find(name); alias != aliases_.end()) {
        if (IsFile(alias->second.path)) {
            return alias->second;
        }
        Log::Error("resources: \"{}\" maps to {}, which is missing", name, alias->second.path.string());
        return std::nullopt;
    }
    const std::filesystem::path base = root_ / std::filesystem::path(name);
    // The exact name comes first, so a name that already carries its extension works too.
    if (IsFile(base)) {
        return ResourceFile{base};
    }
    for (const char* extension : kExtensions) {
        std::filesystem::path candidate = base;
        // Appending keeps dots that belong to the name: "map.v2" becomes "map.v2.png", where
        // replace_extension would give "map.png". If both x.png and x.json exist, "x" finds the
        // picture and the other needs its full name.
        candidate += extension;
        if (IsFile(candidate)) {
            return ResourceFile{candidate};
        }
    }
    Log::Error("resources: missing resource \"{}\" under {}", name, root_.string());
    return std::nullopt;
}

std::optional<std::filesystem::path> Resources::PathOf(std::string_view name) const {
    if (auto file = Find(name)) {
        return std::move(file->path);
    }
    return std::nullopt;
}

std::optional<std::string> Resources::ReadText(std::string_view name) const {
    const auto path = PathOf(name);
    if (!path) {
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that failed to open also yields empty text, so is_open() tells it apart from a file
    // that is really empty, which returns an empty string.
    if (!in.is_open() || in.bad()) {
        Log::Error("resources: could not read {}", path->string());
        return std::nullopt;
    }
    return text;
}

} // namespace engine

#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One file behind a resource name. A font collection holds several faces;
// `face` picks one (0 for every other kind of file).
struct ResourceFile {
    std::filesystem::path path;
    int face = 0;
};

// Finds the game's content by resource name ("Sprite/IconKey",
// "localization", "Font/Japanese"). A name is a path under the content root
// without its extension; names whose file does not follow that rule come
// from the map in <root>/resources.json. A missing resource is one log line
// and an empty result, never an exception.
class Resources {
  public:
    // The content root, in this order: the --content-dir value, the
    // SPRITZ_CONTENT_DIR environment value, <exeDir>/../content (a build
    // tree), <exeDir>/<installed> (an installed game: the program's layout,
    // such as ../share/games/<name> from /usr/games). A folder that was asked
    // for and is missing is a warning; with none left, the last candidate is
    // returned so that every later lookup reports what is missing. An empty
    // exeDir (the program's folder is unknown) skips the last two: the
    // working directory says nothing about where the game is.
    static std::filesystem::path FindRoot(std::string_view commandLineDir, const char* environmentDir,
                                          const std::filesystem::path& exeDir,
                                          const std::filesystem::path& installed = {});
    // FindRoot with the real environment and the running program's real
    // folder (links resolved), whatever the working directory.
    static Resources Discover(std::string_view commandLineDir, const std::filesystem::path& installed = {});

    explicit Resources(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }

    std::optional<ResourceFile> Find(std::string_view name) const;
    std::optional<std::filesystem::path> PathOf(std::string_view name) const;
    std::optional<std::string> ReadText(std::string_view name) const;

    // A resource name may only reach inside the content folder: relative,
    // no "..", no backslash, no empty part.
    static bool IsSafeName(std::string_view name);

  private:
    void LoadAliases();

    std::filesystem::path root_;
    std::map<std::string, ResourceFile, std::less<>> aliases_;
};

} // namespace engine

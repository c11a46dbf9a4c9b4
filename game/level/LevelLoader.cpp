/*
 * Builds a complete level from a descriptor file, or returns nothing. The descriptor is
 * size-checked, read and parsed first; then LevelAssembler follows either the bonus path, which
 * needs one picture, or the model path, which needs a model, its nodes and a target image per
 * surface. Steps do not stop at the first problem where later checks can still run. Success is
 * judged at the end by whether the shared error list has grown, so every failing step has to add
 * an error.
 */
#include "game/level/LevelLoader.hpp"

#include "engine/assets/ContentPath.hpp"
#include "engine/assets/GltfReader.hpp"

#include <fmt/format.h>
#include <fstream>
#include <sstream>

namespace spritz {
namespace {

namespace fs = std::filesystem;

// 4 MiB, or 4194304 bytes; a descriptor of exactly this size is still accepted.
constexpr std::size_t kMaxDescriptorBytes = 4u << 20;

// Fills a LoadedLevel it holds by reference. The folder and descriptor must be in place before
// LoadBonus or LoadModel is called, since both take their file names from there.
class LevelAssembler {
  public:
    LevelAssembler(LoadedLevel& level, std::string file, engine::AssetErrors& errors)
        : m_level(level), m_file(std::move(file)), m_errors(errors) {}

    void Fail(std::string field, std::string message) {
        m_errors.push_back({m_file, std::move(field), std::move(message)});
    }

    std::optional<fs::path> Resolve(const std::string& field, const std::string& relative) {
        std::optional<fs::path> path = engine::ResolveInside(m_level.folder, relative);
        // Covers the descriptor's paths a second time, now against the real folder rather than as
        // text alone.
        if (!path) {
            Fail(field, "must name a file inside the level folder");
            return std::nullopt;
        }
        std::error_code error;
        // The error_code overload turns a failed disk query into a plain false, reported as a
        // missing file, where the other overload would throw.
        if (!fs::is_regular_file(*path, error)) {
            Fail(field, "file not found: " + relative);
            return std::nullopt;
        }
        return path;
    }

    // The first node with the name wins if several share it. The -1 always comes with an error, so
    // a level holding it is not handed out by LoadLevel.
    int FindNode(const std::string& field, const std::string& name) {
        for (std::size_t i = 0; i < m_level.model.nodes.size(); ++i) {
            if (m_level.model.nodes[i].name == name) {
                return static_cast<int>(i);
            }
        }
        Fail(field, fmt::format("the model has no node \"{}\"", name));
        return -1;
    }

    void CheckMaterial(const std::string& field, const LevelMaterial& material) {
        for (const auto& [property, file] : material.textures) {
            Resolve(fmt::format("{}.textures.{}", field, property), file);
        }
    }

    void LoadModel() {
        const LevelDescriptor& d = m_level.descriptor;
        const std::optional<fs::path> modelPath = Resolve("model", d.model);
        if (!modelPath) {
            return;
        }
        // The glTF reader fills a list of its own, so that each message can be filed again under
        // this descriptor's "model" field.
        engine::AssetErrors modelErrors;
        std::optional<engine::GltfModel> model = engine::ReadGltf(*modelPath, m_level.folder, modelErrors);
        if (!model) {
            for (const engine::AssetError& error : modelErrors) {
                Fail("model", error.ToString());
            }
            return;
        }
        // Must happen before the loops below, as FindNode and LoadSurface search m_level.model.
        m_level.model = std::move(*model);
        for (std::size_t i = 0; i < d.surfaces.size(); ++i) {
            LoadSurface(i);
        }
        for (std::size_t i = 0; i < d.finalObjects.size(); ++i) {
            const std::string field = fmt::format("finalObjects[{}]", i);
            m_level.finalNodes.push_back(FindNode(field + ".node", d.finalObjects[i].node));
            if (d.finalObjects[i].material) {
                CheckMaterial(field + ".material", *d.finalObjects[i].material);
            }
        }
    }

    // Checks node, target and material independently, so one surface can report several errors.
    // The node must have a mesh with texture coordinates.
    void LoadSurface(std::size_t index) {
        const LevelSurface& surface = m_level.descriptor.surfaces[index];
        const std::string field = fmt::format("surfaces[{}]", index);
        LoadedSurface loaded;
        loaded.node = FindNode(field + ".node", surface.node);
        if (loaded.node >= 0) {
            const engine::GltfNode& node = m_level.model.nodes[static_cast<std::size_t>(loaded.node)];
            if (node.mesh < 0) {
                Fail(field + ".node", fmt::format("node \"{}\" has no mesh", surface.node));
            } else if (m_level.model.meshes[static_cast<std::size_t>(node.mesh)].uvs.empty()) {
                Fail(field + ".node",
                     fmt::format("the mesh of \"{}\" has no texture coordinates", surface.node));
            }
        }
        if (const std::optional<fs::path> path = Resolve(field + ".target", surface.target)) {
            if (std::optional<LevelImage> image =
                    ReadLevelImage(*path, m_file, field + ".target", m_errors)) {
                loaded.target = std::move(*image);
                loaded.dirtCount = CountDirtPixels(loaded.target);
                if (loaded.dirtCount == 0) {
                    Fail(field + ".target",
                         "has no dirt texel (white, 255 255 255): the level could never be won");
                }
                const int brush = m_level.descriptor.brushSize;
                // Applies to paint levels alone: for a 64-texel side a brush of 63 passes and 64
                // fails. The error can appear once per surface.
                if (m_level.descriptor.kind == LevelKind::Paint &&
                    (brush >= loaded.target.width || brush >= loaded.target.height)) {
                    Fail("brushSize", "must stay below the width and height of every target");
                }
            }
        }
        CheckMaterial(field + ".material", surface.material);
        m_level.dirtCount += loaded.dirtCount;
        // Added even after an error, which keeps the index equal to the one in
        // descriptor.surfaces.
        m_level.surfaces.push_back(std::move(loaded));
    }

    void LoadBonus() {
        const std::string field = "bonus.picture";
        const std::optional<fs::path> path = Resolve(field, m_level.descriptor.bonusPicture);
        std::optional<LevelImage> picture =
            path ? ReadLevelImage(*path, m_file, field, m_errors) : std::nullopt;
        if (!picture) {
            return;
        }
        const int diamonds = CountBonusDiamonds(*picture);
        if (diamonds == 0) {
            Fail(field, "has no diamond pixel (all background, 64 224 0 255): the level could never be won");
        } else if (picture->width > kMaxBonusPictureSide || picture->height > kMaxBonusPictureSide) {
            Fail(field, fmt::format("is {} x {} pixels; a bonus picture is at most {} a side", picture->width,
                                    picture->height, kMaxBonusPictureSide));
        } else {
            m_level.bonusPicture = std::move(picture);
        }
    }

  private:
    LoadedLevel& m_level;
    std::string m_file;
    engine::AssetErrors& m_errors;
};

} // namespace

int CountBonusDiamonds(const LevelImage& picture) {
    int count = 0;
    for (std::size_t i = 0; i + 3 < picture.pixels.size(); i += 4) {
        const std::uint8_t* p = &picture.pixels[i];
        // All four channels must match to be background, so 64 224 0 254 counts as a diamond.
        if (!(p[0] == kBonusBackground[0] && p[1] == kBonusBackground[1] && p[2] == kBonusBackground[2] &&
              p[3] == kBonusBackground[3])) {
            ++count;
        }
    }
    return count;
}

int CountDirtPixels(const LevelImage& target) {
    int count = 0;
    // The i + 3 test skips an incomplete last pixel and makes an empty image give 0. Alpha plays
    // no part in what counts as dirt.
    for (std::size_t i = 0; i + 3 < target.pixels.size(); i += 4) {
        if (target.pixels[i] == 255 && target.pixels[i + 1] == 255 && target.pixels[i + 2] == 255) {
            ++count;
        }
    }
    return count;
}

std::optional<std::string> ReadLevelText(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::ostringstream text;
    // Inserting an empty file sets the fail bit of text, not of the result: the caller gets an
    // empty string, not nothing.
    text << stream.rdbuf();
    return text.str();
}

std::optional<LoadedLevel> LoadLevel(const fs::path& descriptorFile, engine::AssetErrors& errors) {
    // The caller's list may already hold errors from elsewhere; only entries past this mark decide
    // the outcome and are logged.
    const std::size_t errorsBefore = errors.size();
    const std::string file = descriptorFile.string();
    LoadedLevel level;
    level.folder = descriptorFile.parent_path();
    std::error_code error;
    const auto size = fs::file_size(descriptorFile, error);
    std::optional<std::string> text;
    // error is tested before size is used, because file_size returns the largest possible value on
    // failure and would otherwise look like an oversized file.
    if (error || !fs::is_regular_file(descriptorFile, error)) {
        errors.push_back({file, "", "file not found"});
    } else if (size > kMaxDescriptorBytes) {
        errors.push_back({file, "", "too large for a level descriptor"});
    } else if (!(text = ReadLevelText(descriptorFile))) {
        errors.push_back({file, "", "cannot be read"});
    }
    if (text) {
        if (std::optional<LevelDescriptor> descriptor = ParseLevelDescriptor(*text, file, errors)) {
            level.descriptor = std::move(*descriptor);
            LevelAssembler assembler(level, file, errors);
            if (level.descriptor.kind == LevelKind::Bonus) {
                assembler.LoadBonus();
            } else {
                assembler.LoadModel();
            }
        }
    }
    if (errors.size() != errorsBefore) {
        engine::LogAssetErrors(
            engine::AssetErrors(errors.begin() + static_cast<std::ptrdiff_t>(errorsBefore), errors.end()));
        return std::nullopt;
    }
    return level;
}

} // namespace spritz

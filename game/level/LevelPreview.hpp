#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Mesh.hpp"
#include "game/level/LevelImage.hpp"
#include "game/level/LevelLoader.hpp"

#include <filesystem>
#include <functional>
#include <vector>

namespace spritz {

// A small software renderer for content review: level thumbnails, tool icons
// and the contact sheet. It needs no window or GL, so the content generator
// and headless runs can use it; the game itself draws with the GL renderer.
struct PreviewMaterial {
    const LevelImage* albedo = nullptr; // sampled with the mesh's texture coordinates; none: tint only
    engine::Vec4 tint{1.0f};
    float gloss = 0.4f;    // 0 matte .. 1 mirror-sharp highlight
    float metallic = 0.0f; // highlights take the surface colour
    float crystal = 0.0f;  // see-through rim glow of ice and glass
};

struct PreviewDraw {
    const engine::Mesh* mesh = nullptr;
    engine::Mat4 world{1.0f};
    PreviewMaterial material;
};

struct PreviewCamera {
    engine::Vec3 position{0.0f, 0.6f, -6.0f};
    engine::Vec3 target{0.0f};
    float verticalFov = 30.0f; // degrees
};

// Draws the meshes over a vertical gradient (bottom to top colour), lit by a
// key light from the upper left, 2x supersampled.
LevelImage RenderPreview(const std::vector<PreviewDraw>& draws, const PreviewCamera& camera, int width,
                         int height, engine::Vec4 backgroundBottom, engine::Vec4 backgroundTop);

// Copies `source` into `target` with its bottom-left corner at (x, y), clipped.
void Blit(LevelImage& target, const LevelImage& source, int x, int y);

// How a level object is shown: before the first stroke, or at the finish.
enum class PreviewLook { Dirty, Clean };

// Resolves a texture file of a level to its image (null when it cannot be read).
using PreviewTextures = std::function<const LevelImage*(const std::filesystem::path&)>;

// Appends the draws of a level's surfaces placed by `placement`, as the
// surface shader shows them: the dirt texture, or the clean texture times the
// tint (a paint level in its colours) with the surface's finish.
void AppendLevelDraws(const LoadedLevel& level, PreviewLook look, const engine::Mat4& placement,
                      const PreviewTextures& textures, std::vector<PreviewDraw>& draws);

} // namespace spritz

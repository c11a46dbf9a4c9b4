// Stand-ins that keep the road of levels going until their real kind is
// built, or when a level's files are broken.
#include "engine/core/Log.hpp"
#include "engine/render/Primitives.hpp"
#include "game/scene/LevelAssets.hpp"

#include <algorithm>
#include <cmath>

namespace spritz {
namespace {

constexpr engine::Color32 kBonusBackground{64, 224, 0, 255};
constexpr engine::Color32 kDirt{255, 255, 255, 255};
constexpr engine::Color32 kNoDirt{40, 40, 40, 255};
// Each picture pixel becomes this many mask pixels a side, so the brush feels as it does on any object.
constexpr int kPictureScale = 16;
// A bonus level asks for every diamond; washing every last texel is no fun.
constexpr float kStandInFinish = 0.97f;

std::shared_ptr<LevelAssets> OneSurface(std::string name, engine::Mesh mesh,
                                        std::shared_ptr<engine::Material> look,
                                        std::shared_ptr<engine::Texture2D> target) {
    auto assets = std::make_shared<LevelAssets>();
    assets->name = std::move(name);
    engine::GltfNode node;
    node.name = "Surface";
    node.mesh = 0;
    assets->nodes.push_back(node);
    AddMeshes(*assets, {std::move(mesh)});
    assets->nodeMaterials.push_back(std::move(look));
    assets->surfaceNodes.push_back(0);
    assets->finalNodes.push_back(0);
    assets->targets.push_back(std::move(target));
    return assets;
}

// Blotchy grime (white, tinted by the dirt colour): a flat colour reads as
// paint, not as something to wash off.
std::shared_ptr<engine::Texture2D> GrimeTexture() {
    constexpr int kSize = 64;
    auto grime = std::make_shared<engine::Texture2D>(kSize, kSize, engine::Color32{}, "stand-in grime");
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float u = 6.2832f * static_cast<float>(x) / kSize;
            const float v = 6.2832f * static_cast<float>(y) / kSize;
            const float blotch =
                std::sin(3.0f * u + std::sin(2.0f * v)) * std::sin(2.0f * v + std::cos(5.0f * u)) +
                0.5f * std::sin(7.0f * u - 4.0f * v);
            const float shade = 0.78f + 0.14f * blotch;
            const std::uint8_t grey = engine::Color32::ToByte(shade);
            grime->SetPixel32(x, y, {grey, grey, grey, 255});
        }
    }
    grime->SetWrapMode(engine::WrapMode::Repeat);
    grime->Apply();
    return grime;
}

std::shared_ptr<engine::Material> WashLook(std::shared_ptr<engine::Texture2D> clean, engine::Color dirt) {
    auto look = std::make_shared<engine::Material>("Surface");
    look->SetMainTexture(std::move(clean));
    look->SetTexture("_DirtTex", GrimeTexture());
    look->SetColor("_DirtColor", dirt);
    look->SetFloat("_Glossiness", 0.6f);
    return look;
}

} // namespace

std::shared_ptr<const LevelAssets> BonusPictureStandIn(const LoadedLevel& level) {
    if (!level.bonusPicture || level.bonusPicture->width <= 0 || level.bonusPicture->height <= 0) {
        engine::Log::Error("Bonus level \"{}\" has no picture", level.descriptor.name);
        return MissingLevelStandIn(level.descriptor.name);
    }
    const LevelImage& picture = *level.bonusPicture;
    const int w = picture.width * kPictureScale;
    const int h = picture.height * kPictureScale;
    auto clean = std::make_shared<engine::Texture2D>(w, h, engine::Color32{245, 240, 230, 255}, "bonus card");
    auto target = std::make_shared<engine::Texture2D>(w, h, kNoDirt, "bonus target");
    clean->SetFilterMode(engine::FilterMode::Point);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = picture.At(x / kPictureScale, y / kPictureScale);
            const engine::Color32 colour{p[0], p[1], p[2], 255};
            if (colour != kBonusBackground) {
                clean->SetPixel32(x, y, colour);
                target->SetPixel32(x, y, kDirt);
            }
        }
    }
    clean->Apply();
    target->Apply();
    const float height = 2.0f;
    const float width = height * static_cast<float>(picture.width) / static_cast<float>(picture.height);
    auto assets = OneSurface("Bonus card: " + level.descriptor.name, *engine::MakeQuad(width, height),
                             WashLook(clean, {0.45f, 0.36f, 0.28f, 1.0f}), target);
    assets->descriptor = level.descriptor;
    assets->descriptor.brushSize = 14;
    assets->descriptor.softEdge = 0.3f;
    assets->descriptor.rotateSpeed = 0.0f; // a card seen from behind shows nothing to wash
    assets->descriptor.percentToFinish = std::min(level.descriptor.percentToFinish, kStandInFinish);
    assets->descriptor.percentToFinishHard = std::min(level.descriptor.percentToFinishHard, kStandInFinish);
    return assets;
}

std::shared_ptr<const LevelAssets> MissingLevelStandIn(const std::string& descriptor) {
    // Loud pink checks: whoever plays it sees at once that a level is broken.
    auto checks =
        std::make_shared<engine::Texture2D>(64, 32, engine::Color32{255, 255, 255, 255}, "missing level");
    checks->SetFilterMode(engine::FilterMode::Point);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            if ((x / 8 + y / 8) % 2 == 0) {
                checks->SetPixel32(x, y, {255, 40, 170, 255});
            }
        }
    }
    checks->Apply();
    // A card that faces the camera and stands still: every texel counted as
    // dirt can be seen and washed, so the stand-in can always be won (a turning
    // sphere counted its poles, which the camera never sees).
    auto target = std::make_shared<engine::Texture2D>(128, 64, kDirt, "missing level target");
    auto assets = OneSurface("Missing level: " + descriptor, *engine::MakeQuad(2.4f, 1.2f),
                             WashLook(checks, {0.3f, 0.3f, 0.32f, 1.0f}), target);
    assets->descriptor.name = assets->name;
    assets->descriptor.brushSize = 14;
    assets->descriptor.rotateSpeed = 0.0f;
    assets->descriptor.percentToFinish = 0.9f;
    assets->descriptor.percentToFinishHard = 0.9f;
    return assets;
}

} // namespace spritz

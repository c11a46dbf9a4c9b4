// The stand-in that keeps the road of levels going when a level's files are broken.
#include "engine/core/Log.hpp"
#include "engine/render/Primitives.hpp"
#include "game/scene/LevelAssets.hpp"

#include <cmath>

namespace spritz {
namespace {

constexpr engine::Color32 kDirt{255, 255, 255, 255};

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

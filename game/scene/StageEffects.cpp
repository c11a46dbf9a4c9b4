/*
 * Makes the two particle effects of the stage, confetti and snow. Both use a box emitter turned a
 * quarter about x so that it throws downwards, and both simulate in world space. Confetti runs on
 * fixed numbers and a strip texture painted here; snow takes its box, speeds, sizes and rate from
 * the catalogue's settings and its sprite from a file. Both objects are returned still switched
 * on, and the caller decides when they show.
 */
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/level/LevelCatalog.hpp"
#include "game/scene/StageBuilder.hpp"

#include <algorithm>
#include <memory>

namespace spritz {
namespace {

// A paper strip on a square quad: an opaque band half as wide as it is tall,
// clear at the sides, with soft ends so it never aliases.
std::shared_ptr<engine::Texture2D> MakeStripTexture() {
    constexpr int kSize = 16;
    constexpr int kBandFrom = 4;
    // The band covers columns 4 to 11, so 12 - 4 = 8 texels across a height of 16.
    constexpr int kBandTo = 12; // exclusive
    // Texels outside the band stay white at zero alpha, so filtering across the band's sides thins
    // the strip without darkening its colour.
    auto texture = std::make_shared<engine::Texture2D>(kSize, kSize, engine::Color32{255, 255, 255, 0},
                                                       "Confetti Strip");
    for (int y = 0; y < kSize; ++y) {
        for (int x = kBandFrom; x < kBandTo; ++x) {
            // Columns 4 and 11 and rows 0 and 15 get alpha 110 of 255, about 43 percent, which
            // makes a soft border one texel wide.
            const bool edge = x == kBandFrom || x == kBandTo - 1 || y == 0 || y == kSize - 1;
            // A faint fold across the middle catches the light.
            const std::uint8_t shade = y == kSize / 2 ? 222 : 255;
            texture->SetPixel32(x, y, {shade, shade, shade, static_cast<std::uint8_t>(edge ? 110 : 255)});
        }
    }
    texture->Apply();
    return texture;
}

} // namespace

engine::GameObject& BuildConfetti(engine::Scene& scene) {
    engine::GameObject& object = scene.CreateObject("Confetti");
    // Just above the top of the view, between the camera and the level
    // object, thrown down and fluttering past it.
    object.transform().SetPosition({0.0f, 2.4f, -1.5f});
    object.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto& confetti = object.AddComponent<engine::ParticleSystem>();
    confetti.main.duration = 1.0f;
    confetti.main.loop = true;
    confetti.main.startLifetime = engine::MinMaxCurve(2.2f, 3.0f);
    confetti.main.startSpeed = engine::MinMaxCurve(1.0f, 2.6f);
    confetti.main.startSize = engine::MinMaxCurve(0.07f, 0.12f);
    confetti.main.startRotation = engine::MinMaxCurve(0.0f, 360.0f);
    confetti.main.angularVelocity = engine::MinMaxCurve(-320.0f, 320.0f);
    confetti.main.startColor = engine::MinMaxColor::RandomOf({{1.00f, 0.33f, 0.42f, 1.0f},
                                                              {1.00f, 0.78f, 0.18f, 1.0f},
                                                              {0.28f, 0.80f, 0.45f, 1.0f},
                                                              {0.25f, 0.62f, 1.00f, 1.0f},
                                                              {0.72f, 0.42f, 0.98f, 1.0f},
                                                              {1.00f, 0.55f, 0.20f, 1.0f}});
    confetti.main.gravityModifier = 0.12f;
    confetti.main.drag = 1.1f;
    confetti.main.simulationSpace = engine::SimulationSpace::World;
    // The steady rate alone keeps at most about 90 * 3.0 = 270 strips alive, so the cap leaves
    // some 330 for bursts.
    confetti.main.maxParticles = 600;
    confetti.emission.rateOverTime = 90.0f;
    confetti.emission.bursts = {{0.0f, 140}};
    confetti.shape.shape = engine::EmitterShape::Box;
    // Measured in the turned emitter's axes: 3.6 across the view, 0.6 along the depth and 0.3 up
    // and down.
    confetti.shape.boxSize = {3.6f, 0.6f, 0.3f};
    confetti.overLifetime.endSize = 0.9f;
    confetti.overLifetime.fadeIn = 0.0f;
    confetti.overLifetime.fadeOut = 0.2f;
    confetti.material()->SetMainTexture(MakeStripTexture());
    return object;
}

engine::GameObject& BuildSnow(engine::Scene& scene, const SnowSettings& snow,
                              const std::filesystem::path& root) {
    engine::GameObject& object = scene.CreateObject("Snow");
    // The top of the box the flakes fall through, emitting downwards.
    object.transform().SetPosition({0.0f, snow.area.y * 0.5f, 0.0f});
    object.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto& flakes = object.AddComponent<engine::ParticleSystem>();
    // The floor keeps the division below finite when the catalogue gives a speed of zero. It
    // shapes the lifetime only; startSpeed still uses the catalogue's own range.
    const float slowest = std::max(snow.speed.x, 0.05f);
    // Long enough for the slowest flake to cross the full height: 6 units at 0.5 per second give
    // 12 seconds. A flake at 1.0 lives just as long, so it travels 12 units and ends below the
    // box.
    flakes.main.startLifetime = snow.area.y / slowest;
    flakes.main.startSpeed = engine::MinMaxCurve(snow.speed.x, snow.speed.y);
    flakes.main.startSize = engine::MinMaxCurve(snow.size.x, snow.size.y);
    flakes.main.angularVelocity = engine::MinMaxCurve(-40.0f, 40.0f);
    flakes.main.startColor = engine::Color{1.0f, 1.0f, 1.0f, 0.9f};
    flakes.main.simulationSpace = engine::SimulationSpace::World;
    flakes.main.maxParticles = 800;
    flakes.emission.rateOverTime = snow.rate;
    flakes.shape.shape = engine::EmitterShape::Box;
    // After the quarter turn local y runs along the world's depth, so area.z goes second. The 0.1
    // is the thickness of the layer in which flakes start.
    flakes.shape.boxSize = {snow.area.x, snow.area.z, 0.1f};
    flakes.overLifetime.fadeIn = 0.1f;
    // No name means no sprite was chosen, so there is no warning; joined to root it would name the
    // folder itself.
    if (!snow.flake.empty()) {
        if (auto texture = engine::Texture2D::LoadPng(root / snow.flake)) {
            flakes.material()->SetMainTexture(std::move(texture));
        } else {
            engine::Log::Warning("Snow: flake {} cannot be read; soft dots instead", snow.flake);
        }
    }
    return object;
}

} // namespace spritz

#include "engine/core/GameObject.hpp"
#include "engine/core/Mesh.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/PaintedTexture.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Texture2D.hpp"
#include "game/scene/StreamBuilderParts.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

namespace spritz::stream {
namespace {

using engine::Vec3;

// Rings of a tube along +z from radius r0 at z = 0 to r1 at z = length,
// open at both ends, with smooth outward normals, every vertex at texture
// coordinate uv. Appended to `mesh`.
void AppendTaperedTube(engine::Mesh& mesh, float length, float r0, float r1, engine::Vec2 uv) {
    constexpr int kSegments = 12;
    constexpr int kRings = 4;
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (int ring = 0; ring <= kRings; ++ring) {
        const float along = static_cast<float>(ring) / kRings;
        const float radius = r0 + (r1 - r0) * along;
        for (int s = 0; s < kSegments; ++s) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments;
            const Vec3 out(std::cos(angle), std::sin(angle), 0.0f);
            mesh.positions.push_back(out * radius + Vec3(0.0f, 0.0f, length * along));
            mesh.normals.push_back(out);
            mesh.uvs.push_back(uv);
        }
    }
    const auto at = [first](int ring, int s) {
        return first + static_cast<std::uint32_t>(ring * kSegments + s % kSegments);
    };
    for (int ring = 0; ring < kRings; ++ring) {
        for (int s = 0; s < kSegments; ++s) {
            // Around, then along: the engine's front faces (clockwise seen from outside).
            mesh.indices.insert(mesh.indices.end(), {at(ring, s), at(ring, s + 1), at(ring + 1, s)});
            mesh.indices.insert(mesh.indices.end(), {at(ring, s + 1), at(ring + 1, s + 1), at(ring + 1, s)});
        }
    }
}

// A square sprite drawn from shade(p), p from (-1, -1) to (1, 1) across it.
template <typename Shade>
std::shared_ptr<engine::Texture2D> PaintSprite(const char* name, Shade shade) {
    constexpr int kSize = 32;
    return engine::PaintTexture(kSize, name, [&shade](engine::Vec2 uv) { return shade(uv * 2.0f - 1.0f); });
}

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
    return engine::Color::Lerp(a, b, t);
}

// The water's own colours; a level's water colour multiplies them.
constexpr engine::Color kDeep{0.45f, 0.74f, 1.0f};
constexpr engine::Color kBright{0.80f, 0.94f, 1.0f};
constexpr engine::Color kGlint{1.0f, 1.0f, 1.0f};

// Jet drops: a soft glow around the thread that runs together along the jet.
std::shared_ptr<engine::Texture2D> JetDrop() {
    return PaintSprite("WaterJetDrop", [](engine::Vec2 p) {
        const float r = glm::length(p);
        engine::Color c = Mix(kGlint, kBright, Smooth(0.0f, 0.6f, r));
        c.a = 0.55f * (1.0f - Smooth(0.1f, 1.0f, r));
        return c;
    });
}

// Splash drops: bright, nearly solid beads with a glint and a faint blue edge.
std::shared_ptr<engine::Texture2D> SplashDrop() {
    return PaintSprite("WaterSplashDrop", [](engine::Vec2 p) {
        const float r = glm::length(p);
        engine::Color c = Mix(kGlint, kBright, Smooth(0.2f, 0.7f, r));
        c = Mix(c, kDeep, Smooth(0.6f, 0.95f, r) * 0.5f);
        const float glint = 1.0f - Smooth(0.0f, 0.25f, glm::length(p - engine::Vec2(-0.3f, 0.3f)));
        c = Mix(c, kGlint, glint);
        c.a = 0.97f * (1.0f - Smooth(0.7f, 0.98f, r));
        return c;
    });
}

// Mist: soft and faint; many of them make a bright cloud at the hit.
std::shared_ptr<engine::Texture2D> Mist() {
    return PaintSprite("WaterMist", [](engine::Vec2 p) {
        const float fall = 1.0f - Smooth(0.0f, 1.0f, glm::length(p));
        engine::Color c = Mix(kBright, kGlint, fall);
        c.a = 0.7f * fall;
        return c;
    });
}

engine::ParticleSystem& MakeSystem(engine::Scene& scene, engine::Transform& parent, const char* name,
                                   std::shared_ptr<engine::Texture2D> sprite) {
    auto& system = scene.CreateObject(name, &parent).AddComponent<engine::ParticleSystem>();
    auto look = std::make_shared<engine::Material>("Particle");
    look->SetBlendMode(engine::BlendMode::Alpha);
    look->SetMainTexture(std::move(sprite));
    system.SetMaterial(std::move(look));
    return system;
}

// Splashes sit just in front of the hit point and throw their drops back
// out of the surface, towards the nozzle. Drops fly off on their own once
// thrown, whatever the nozzle does next.
engine::ParticleSystem& MakeSplashAtHit(engine::Scene& scene, engine::Transform& parent, const char* name,
                                        std::shared_ptr<engine::Texture2D> sprite) {
    engine::ParticleSystem& system = MakeSystem(scene, parent, name, std::move(sprite));
    system.transform().SetLocalPosition({0.0f, 0.0f, kReach - 0.04f});
    system.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    system.main.simulationSpace = engine::SimulationSpace::World;
    return system;
}

} // namespace

engine::MeshRenderer& BuildStreamCore(engine::Scene& scene, engine::Transform& parent) {
    // Water under pressure: a bright thread inside a faint blue sheath, both
    // widening a little towards the surface. One mesh, so one colour tints
    // both; each tube reads its own texel of a two-texel strip, and the
    // thread comes second so it is drawn over the sheath.
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "StreamCore";
    const float length = kReach - 0.02f;
    AppendTaperedTube(*mesh, length, 0.03f, 0.065f, {0.75f, 0.5f});
    AppendTaperedTube(*mesh, length, 0.012f, 0.025f, {0.25f, 0.5f});
    auto strip = std::make_shared<engine::Texture2D>(2, 1, engine::Color32{}, "StreamCore");
    const std::array<engine::Color32, 2> texels = {engine::Color32{248, 253, 255, 240},
                                                   engine::Color32{160, 212, 255, 120}};
    strip->SetPixels32(texels);
    strip->SetFilterMode(engine::FilterMode::Point);
    strip->Apply();
    auto look = std::make_shared<engine::Material>("Unlit");
    look->SetBlendMode(engine::BlendMode::Alpha);
    look->SetMainTexture(std::move(strip));
    look->SetColor("_Color", kStreamCoreColor);
    engine::GameObject& core = scene.CreateObject("StreamCore", &parent);
    return core.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(look));
}

engine::ParticleSystem& BuildJet(engine::Scene& scene, engine::Transform& parent) {
    engine::ParticleSystem& jet = MakeSystem(scene, parent, "Spray", JetDrop());
    constexpr float kSpeed = 7.0f;
    constexpr float kFlight = kReach / kSpeed;
    // Moving with the nozzle keeps the jet on the hit point as the object turns.
    jet.main.simulationSpace = engine::SimulationSpace::Local;
    jet.main.startSpeed = engine::MinMaxCurve(kSpeed * 0.96f, kSpeed);
    jet.main.startLifetime = engine::MinMaxCurve(kFlight * 0.9f, kFlight);
    jet.main.startSize = engine::MinMaxCurve(0.05f, 0.09f);
    jet.main.startRotation = engine::MinMaxCurve(0.0f, 360.0f);
    jet.main.maxParticles = 400;
    jet.emission.rateOverTime = 200.0f;
    jet.shape.shape = engine::EmitterShape::Cone;
    jet.shape.radius = 0.04f;
    jet.shape.angle = 4.0f;
    jet.overLifetime.endSize = 1.8f;
    jet.overLifetime.fadeIn = 0.0f;
    jet.overLifetime.fadeOut = 0.15f;
    return jet;
}

engine::ParticleSystem& BuildSplashBig(engine::Scene& scene, engine::Transform& parent) {
    engine::ParticleSystem& splash = MakeSplashAtHit(scene, parent, "SplashBig", SplashDrop());
    splash.main.startSpeed = engine::MinMaxCurve(0.9f, 2.4f);
    splash.main.startLifetime = engine::MinMaxCurve(0.22f, 0.45f);
    splash.main.startSize = engine::MinMaxCurve(0.08f, 0.16f);
    splash.main.gravityModifier = 0.9f;
    splash.main.maxParticles = 200;
    splash.emission.rateOverTime = 55.0f;
    splash.shape.shape = engine::EmitterShape::Cone;
    splash.shape.radius = 0.05f;
    splash.shape.angle = 65.0f;
    splash.overLifetime.endSize = 0.4f;
    splash.overLifetime.fadeOut = 0.35f;
    return splash;
}

engine::ParticleSystem& BuildSplashSmall(engine::Scene& scene, engine::Transform& parent) {
    engine::ParticleSystem& mist = MakeSplashAtHit(scene, parent, "SpraySmall", Mist());
    mist.main.startSpeed = engine::MinMaxCurve(0.6f, 2.2f);
    mist.main.startLifetime = engine::MinMaxCurve(0.25f, 0.55f);
    mist.main.startSize = engine::MinMaxCurve(0.03f, 0.06f);
    mist.main.gravityModifier = 0.3f;
    mist.main.drag = 1.5f;
    mist.main.maxParticles = 300;
    mist.emission.rateOverTime = 200.0f;
    mist.shape.shape = engine::EmitterShape::Cone;
    mist.shape.radius = 0.08f;
    mist.shape.angle = 80.0f;
    // Mist spreads as it slows and thins out.
    mist.overLifetime.endSize = 3.2f;
    mist.overLifetime.fadeIn = 0.1f;
    mist.overLifetime.fadeOut = 0.6f;
    return mist;
}

} // namespace spritz::stream

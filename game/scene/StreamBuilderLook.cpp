#include "engine/core/GameObject.hpp"
#include "engine/core/Mesh.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/scene/StreamBuilderParts.hpp"

#include <cmath>
#include <memory>
#include <numbers>

namespace spritz::stream {
namespace {

using engine::Vec3;

// A tube along +z from radius r0 at z = 0 to r1 at z = length, open at both
// ends, with smooth outward normals; u runs around, v along.
std::shared_ptr<engine::Mesh> MakeTaperedTube(float length, float r0, float r1, int segments, int rings) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "StreamCore";
    for (int ring = 0; ring <= rings; ++ring) {
        const float v = static_cast<float>(ring) / static_cast<float>(rings);
        const float radius = r0 + (r1 - r0) * v;
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float angle = 2.0f * std::numbers::pi_v<float> * u;
            const Vec3 out(std::cos(angle), std::sin(angle), 0.0f);
            mesh->positions.push_back(out * radius + Vec3(0.0f, 0.0f, length * v));
            mesh->normals.push_back(out);
            mesh->uvs.emplace_back(u, v);
        }
    }
    const auto at = [segments](int ring, int s) {
        return static_cast<std::uint32_t>(ring * (segments + 1) + s);
    };
    for (int ring = 0; ring < rings; ++ring) {
        for (int s = 0; s < segments; ++s) {
            // Around, then along: the engine's front faces (clockwise seen from outside).
            mesh->indices.insert(mesh->indices.end(), {at(ring, s), at(ring, s + 1), at(ring + 1, s)});
            mesh->indices.insert(mesh->indices.end(),
                                 {at(ring, s + 1), at(ring + 1, s + 1), at(ring + 1, s)});
        }
    }
    return mesh;
}

std::shared_ptr<engine::Material> DropLook() {
    auto look = std::make_shared<engine::Material>("Particle");
    look->SetBlendMode(engine::BlendMode::Alpha);
    return look;
}

engine::ParticleSystem& MakeSystem(engine::Scene& scene, engine::Transform& parent, const char* name) {
    auto& system = scene.CreateObject(name, &parent).AddComponent<engine::ParticleSystem>();
    system.SetMaterial(DropLook());
    system.main.startColor = engine::MinMaxColor(kWaterColor);
    return system;
}

// Splashes sit just in front of the hit point and throw their drops back
// out of the surface, towards the nozzle.
void PlaceAtHit(engine::ParticleSystem& system) {
    system.transform().SetLocalPosition({0.0f, 0.0f, kReach - 0.04f});
    system.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
}

} // namespace

void BuildStreamCore(engine::Scene& scene, engine::Transform& parent) {
    // Clear water under pressure: a thin glass-like rod that widens a little
    // towards the surface, showing the sky through it and a bright rim.
    auto look = std::make_shared<engine::Material>("Surface");
    look->SetColor("_Color", engine::Color(0.72f, 0.9f, 1.0f));
    look->SetFloat("_Crystal", 1.0f);
    look->SetFloat("_Glossiness", 1.0f);
    engine::GameObject& core = scene.CreateObject("StreamCore", &parent);
    core.AddComponent<engine::MeshRenderer>(MakeTaperedTube(kReach - 0.02f, 0.016f, 0.03f, 12, 4),
                                            std::move(look));
}

engine::ParticleSystem& BuildJet(engine::Scene& scene, engine::Transform& parent) {
    engine::ParticleSystem& jet = MakeSystem(scene, parent, "Spray");
    constexpr float kSpeed = 7.0f;
    constexpr float kFlight = kReach / kSpeed;
    // Moving with the nozzle keeps the jet on the hit point as the object turns.
    jet.main.simulationSpace = engine::SimulationSpace::Local;
    jet.main.startSpeed = engine::MinMaxCurve(kSpeed * 0.96f, kSpeed);
    jet.main.startLifetime = engine::MinMaxCurve(kFlight * 0.9f, kFlight);
    jet.main.startSize = engine::MinMaxCurve(0.04f, 0.075f);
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
    engine::ParticleSystem& splash = MakeSystem(scene, parent, "SplashBig");
    PlaceAtHit(splash);
    // Drops fly off on their own once thrown, whatever the nozzle does next.
    splash.main.simulationSpace = engine::SimulationSpace::World;
    splash.main.startSpeed = engine::MinMaxCurve(1.4f, 3.2f);
    splash.main.startLifetime = engine::MinMaxCurve(0.22f, 0.45f);
    splash.main.startSize = engine::MinMaxCurve(0.08f, 0.16f);
    splash.main.gravityModifier = 0.9f;
    splash.main.maxParticles = 200;
    splash.emission.rateOverTime = 70.0f;
    splash.shape.shape = engine::EmitterShape::Cone;
    splash.shape.radius = 0.05f;
    splash.shape.angle = 65.0f;
    splash.overLifetime.endSize = 0.45f;
    splash.overLifetime.fadeOut = 0.35f;
    return splash;
}

engine::ParticleSystem& BuildSplashSmall(engine::Scene& scene, engine::Transform& parent) {
    engine::ParticleSystem& mist = MakeSystem(scene, parent, "SpraySmall");
    PlaceAtHit(mist);
    mist.main.simulationSpace = engine::SimulationSpace::World;
    mist.main.startSpeed = engine::MinMaxCurve(0.6f, 2.2f);
    mist.main.startLifetime = engine::MinMaxCurve(0.25f, 0.55f);
    mist.main.startSize = engine::MinMaxCurve(0.03f, 0.06f);
    mist.main.gravityModifier = 0.3f;
    mist.main.drag = 1.5f;
    mist.main.maxParticles = 300;
    mist.emission.rateOverTime = 160.0f;
    mist.shape.shape = engine::EmitterShape::Cone;
    mist.shape.radius = 0.08f;
    mist.shape.angle = 80.0f;
    // Mist spreads as it slows and thins out.
    mist.overLifetime.endSize = 2.2f;
    mist.overLifetime.fadeIn = 0.1f;
    mist.overLifetime.fadeOut = 0.6f;
    return mist;
}

} // namespace spritz::stream

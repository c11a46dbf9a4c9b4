/*
 * Assembles the demo scene in code: camera, light and background first, then the jar with its
 * shadow, and last the particle effects. The mask ties the parts together, as the jar's material,
 * the DemoSpray component and the returned DemoScene share one texture, and what the spray clears
 * shows up on the jar. The particle systems are set not to play on their own, and are handed to
 * DemoSpray, which runs them. They are therefore created before it.
 */
#include "app/DemoScene.hpp"

#include "app/DemoArt.hpp"
#include "app/DemoSpray.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/render/BackgroundRenderer.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DirectionalLight.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Primitives.hpp"
#include "game/level/SurfaceShader.hpp"
#include "game/scene/EffectStarBuilder.hpp"

namespace spritz::demo {
namespace {

using engine::Color;

// At 1400 particles a second, the cap of 1500 limits the stream only if particles live longer than
// about 1.07 seconds. World space lets drops already in flight keep their path when the emitter
// moves.
engine::ParticleSystem& MakeJet(engine::Scene& scene) {
    auto& jet = scene.CreateObject("Water Jet").AddComponent<engine::ParticleSystem>();
    jet.main.playOnAwake = false;
    jet.main.startSpeed = 11.0f;
    jet.main.startSize = engine::MinMaxCurve(0.05f, 0.09f);
    jet.main.startColor = engine::MinMaxColor::RandomOf(
        {{0.80f, 0.93f, 1.0f, 0.55f}, {0.62f, 0.84f, 1.0f, 0.5f}, {1.0f, 1.0f, 1.0f, 0.6f}});
    jet.main.gravityModifier = 0.15f;
    jet.main.simulationSpace = engine::SimulationSpace::World;
    jet.main.maxParticles = 1500;
    jet.emission.rateOverTime = 1400.0f;
    jet.shape.shape = engine::EmitterShape::Cone;
    jet.shape.radius = 0.02f;
    jet.shape.angle = 1.5f;
    jet.overLifetime.endSize = 2.4f;
    jet.overLifetime.fadeIn = 0.05f;
    jet.overLifetime.fadeOut = 0.1f;
    return jet;
}

// Particles live at most 0.5 s at 220 a second, so about 110 exist at once, well under the cap of
// 300.
engine::ParticleSystem& MakeSplash(engine::Scene& scene) {
    auto& splash = scene.CreateObject("Splash").AddComponent<engine::ParticleSystem>();
    splash.main.playOnAwake = false;
    splash.main.startLifetime = engine::MinMaxCurve(0.25f, 0.5f);
    splash.main.startSpeed = engine::MinMaxCurve(1.2f, 3.2f);
    splash.main.startSize = engine::MinMaxCurve(0.05f, 0.13f);
    splash.main.startColor =
        engine::MinMaxColor::RandomOf({{1.0f, 1.0f, 1.0f, 0.9f}, {0.78f, 0.91f, 1.0f, 0.85f}});
    splash.main.gravityModifier = 0.9f;
    splash.main.simulationSpace = engine::SimulationSpace::World;
    splash.main.maxParticles = 300;
    splash.emission.rateOverTime = 220.0f;
    splash.shape.shape = engine::EmitterShape::Sphere;
    splash.shape.radius = 0.06f;
    splash.overLifetime.endSize = 0.6f;
    return splash;
}

// Paper strips shot up from a bottom corner, fluttering back down.
engine::ParticleSystem& MakeConfetti(engine::Scene& scene, float side) {
    // The side is -1 for left and 1 for right. It mirrors both the position and the lean: at -1
    // the emitter sits at x = -1.35 and its direction tilts by +0.35, towards the middle.
    auto& confetti = scene.CreateObject("Confetti").AddComponent<engine::ParticleSystem>();
    confetti.transform().SetPosition({1.35f * side, -2.1f, -1.6f});
    // The direction is nearly vertical, so the forward axis serves as the second vector; an up
    // axis would be almost parallel to it and leave the roll poorly defined.
    confetti.transform().SetRotation(engine::LookRotation({-0.35f * side, 1.0f, 0.0f}, engine::kForward));
    confetti.main.playOnAwake = false;
    confetti.main.loop = false;
    confetti.main.duration = 0.5f;
    confetti.main.startLifetime = engine::MinMaxCurve(2.4f, 3.4f);
    confetti.main.startSpeed = engine::MinMaxCurve(7.5f, 11.5f);
    confetti.main.startSize = engine::MinMaxCurve(0.1f, 0.16f);
    confetti.main.startRotation = engine::MinMaxCurve(0.0f, 360.0f);
    confetti.main.angularVelocity = engine::MinMaxCurve(-420.0f, 420.0f);
    confetti.main.startColor = engine::MinMaxColor::RandomOf({{0.98f, 0.36f, 0.42f, 1.0f},
                                                              {1.0f, 0.80f, 0.20f, 1.0f},
                                                              {0.25f, 0.78f, 0.55f, 1.0f},
                                                              {0.30f, 0.60f, 0.98f, 1.0f},
                                                              {0.78f, 0.45f, 0.95f, 1.0f}});
    confetti.main.gravityModifier = 0.45f;
    confetti.main.drag = 1.2f;
    confetti.main.simulationSpace = engine::SimulationSpace::World;
    confetti.main.maxParticles = 300;
    confetti.emission.rateOverTime = 0.0f;
    // With the steady rate at 0, the strips come from these two bursts alone. Both fall within the
    // 0.5 s duration, and their 170 strips fit under the cap of 300.
    confetti.emission.bursts = {{0.0f, 110}, {0.2f, 60}};
    confetti.shape.shape = engine::EmitterShape::Cone;
    confetti.shape.radius = 0.1f;
    confetti.shape.angle = 22.0f;
    confetti.overLifetime.fadeOut = 0.15f;
    // The texture is a shaded white, so the random start colours above tint it.
    confetti.material()->SetMainTexture(MakeConfettiTexture(32));
    return confetti;
}

} // namespace

// The pointers in the result refer to objects created in the given scene and must not be used
// after it is gone. The surface shader is registered before the material that names it is made.
DemoScene BuildDemoScene(engine::Scene& scene) {
    // The jar wears the game's cleaning surface.
    RegisterSurfaceShader();
    DemoScene demo;

    auto& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetBackgroundColor({0.80f, 0.90f, 0.98f, 1.0f});
    cameraObject.transform().SetPosition({0.0f, 0.45f, -5.4f});
    cameraObject.transform().LookAt({0.0f, 0.05f, 0.0f});

    auto& sun = scene.CreateObject("Sun").AddComponent<engine::DirectionalLight>();
    sun.transform().SetEulerAngles({38.0f, 28.0f, 0.0f});

    auto& background = scene.CreateObject("Background").AddComponent<engine::BackgroundRenderer>();
    background.topColor = {0.49f, 0.76f, 0.96f, 1.0f};
    background.bottomColor = {0.90f, 0.95f, 1.0f, 1.0f};
    background.glow = 0.10f;

    constexpr int kTextureSize = 512;
    // Alpha holds the remaining dirt, so 255 starts the jar fully dirty.
    demo.mask = std::make_shared<engine::Texture2D>(kTextureSize, kTextureSize,
                                                    engine::Color32{0, 255, 0, 255}, "mask");
    auto surface = std::make_shared<engine::Material>("Surface");
    surface->SetMainTexture(MakeCeramicTexture(kTextureSize));
    surface->SetTexture("_DirtTex", MakeGrimeTexture(256));
    surface->SetColor("_DirtColor", Color::White());

    // A soft shadow on an unseen floor keeps the jar from floating.
    auto shadowLook = std::make_shared<engine::Material>("Unlit");
    shadowLook->SetMainTexture(MakeShadowTexture(64));
    shadowLook->SetBlendMode(engine::BlendMode::Alpha);
    shadowLook->SetRenderQueue(2500);
    shadowLook->SetFloat("_Cull", 0.0f);
    auto& shadow = scene.CreateObject("Shadow");
    // The jar's base lies at about -1.20; placing the shadow slightly lower keeps the two surfaces
    // from coinciding.
    shadow.transform().SetPosition({0.0f, -1.24f, 0.0f});
    shadow.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    shadow.AddComponent<engine::MeshRenderer>(engine::MakeQuad(3.0f, 3.0f), shadowLook);

    auto jarMesh = MakeJarMesh();
    demo.jar = &scene.CreateObject("Jar");
    auto& renderer = demo.jar->AddComponent<engine::MeshRenderer>(jarMesh, surface);
    renderer.material().SetTexture("_MaskTex", demo.mask);
    // The collider takes the same mesh as the renderer, so hits land on the surface the player
    // sees.
    demo.jar->AddComponent<engine::MeshCollider>().SetMesh(*jarMesh);

    engine::ParticleSystem& jet = MakeJet(scene);
    engine::ParticleSystem& splash = MakeSplash(scene);
    // DemoSpray keeps plain pointers to both systems, so they have to stay alive as long as it
    // uses them.
    demo.spray = &demo.jar->AddComponent<DemoSpray>(demo.mask, jet, splash);
    demo.spray->SetCelebration({&MakeConfetti(scene, -1.0f), &MakeConfetti(scene, 1.0f)},
                               AddStarBurst(scene.CreateObject("Stars")));
    return demo;
}

} // namespace spritz::demo

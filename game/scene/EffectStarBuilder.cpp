/*
 * Draws a star texture in code, sets up a one-shot particle burst with it and wraps both in a
 * pooled object. MakeEffectStar is the factory the pool calls; from then on each enabling of the
 * object restarts the burst and a timer, and the timer hands the object back. AddStarBurst alone
 * starts nothing, so a caller without the pool has to call Play.
 */
#include "game/scene/EffectStarBuilder.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/flow/Behaviour.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Texture2D.hpp"

#include <algorithm>
#include <cmath>

namespace spritz {
namespace {

constexpr float kBurstSeconds = 1.0f;

// A soft five-pointed star, white so the particles' colours tint it.
std::shared_ptr<engine::Texture2D> StarTexture(int size) {
    auto texture = std::make_shared<engine::Texture2D>(size, size, engine::Color32{255, 255, 255, 0}, "star");
    const float centre = 0.5f * static_cast<float>(size - 1);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) - centre) / centre;
            const float dy = (static_cast<float>(y) - centre) / centre;
            // The 1.5708 added below is a quarter turn: at angle 0 the cosine is 0 and the reach
            // 0.45, an inner corner; at 36 degrees it is 1, a tip. Tips then follow every 72
            // degrees.
            const float angle = std::atan2(dy, dx);
            // The radius swings between the inner and outer points five times a turn.
            const float reach = 0.45f + 0.55f * std::pow(std::fabs(std::cos(2.5f * angle + 1.5708f)), 3.0f);
            const float edge = reach - std::sqrt(dx * dx + dy * dy);
            // The rim fades over a sixth of the radius: a point 0.1 inside the outline gets alpha
            // 0.6.
            const float alpha = std::clamp(edge * 6.0f, 0.0f, 1.0f);
            texture->SetPixel32(x, y, {255, 255, 255, engine::Color32::ToByte(alpha)});
        }
    }
    texture->Apply();
    return texture;
}

// Bursts each time the pool hands the copy out, and gives it back once the
// burst has faded.
class BurstThenReturn : public engine::Behaviour {
  public:
    float seconds = kBurstSeconds;

  protected:
    void OnEnable() override {
        if (auto* stars = gameObject().GetComponent<engine::ParticleSystem>()) {
            // Drops what is left of an earlier use before the burst starts over.
            stars->Clear();
            stars->Play();
        }
        StartCoroutine(WaitAndReturn(), "return");
    }

  private:
    engine::Co WaitAndReturn() {
        co_await engine::Wait::Seconds(seconds);
        if (engine::Runtime* runtime = engine::Runtime::TryCurrent()) {
            runtime->pool().Return(gameObject());
        }
    }
};

} // namespace

engine::ParticleSystem& AddStarBurst(engine::GameObject& object) {
    auto& stars = object.AddComponent<engine::ParticleSystem>();
    stars.main.playOnAwake = false; // each spawn bursts anew
    stars.main.loop = false;
    stars.main.duration = 0.2f;
    stars.main.startLifetime = engine::MinMaxCurve(0.5f, 0.8f);
    stars.main.startSpeed = engine::MinMaxCurve(1.5f, 3.0f);
    stars.main.startSize = engine::MinMaxCurve(0.12f, 0.24f);
    // A five-pointed star looks the same after 72 degrees, so this range covers every distinct
    // tilt.
    stars.main.startRotation = engine::MinMaxCurve(0.0f, 72.0f);
    stars.main.angularVelocity = engine::MinMaxCurve(-120.0f, 120.0f);
    stars.main.startColor =
        engine::MinMaxColor::RandomOf({{1.0f, 0.85f, 0.25f, 1.0f}, {1.0f, 1.0f, 0.85f, 1.0f}});
    stars.main.drag = 2.4f;
    stars.main.simulationSpace = engine::SimulationSpace::World;
    stars.main.maxParticles = 40;
    stars.emission.rateOverTime = 0.0f;
    stars.emission.bursts = {{0.0f, 14}};
    stars.shape.shape = engine::EmitterShape::Sphere;
    stars.shape.radius = 0.05f;
    stars.overLifetime.endSize = 0.3f;
    stars.overLifetime.fadeOut = 0.4f;
    stars.material()->SetMainTexture(StarTexture(48));
    stars.material()->SetBlendMode(engine::BlendMode::Additive);
    return stars;
}

engine::GameObject& MakeEffectStar(engine::Scene& scene) {
    engine::GameObject& object = scene.CreateObject(std::string{kEffectStarPool});
    // The particles go on first, as BurstThenReturn looks for them on its own object when enabled.
    AddStarBurst(object);
    object.AddComponent<BurstThenReturn>();
    return object;
}

void RegisterEffectStar(engine::ObjectPool& pool) {
    pool.Register(std::string{kEffectStarPool}, MakeEffectStar);
}

} // namespace spritz

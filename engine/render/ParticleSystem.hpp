#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Material.hpp"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// A value drawn per particle: a constant, or uniform in [min, max].
struct MinMaxCurve {
    float min = 0.0f;
    float max = 0.0f;

    MinMaxCurve() = default;
    MinMaxCurve(float constant) : min(constant), max(constant) {} // NOLINT: a constant reads naturally
    MinMaxCurve(float low, float high) : min(low), max(high) {}
    bool isConstant() const { return min == max; }
};

// A colour drawn per particle: one constant, or one of several at random.
struct MinMaxColor {
    std::vector<Color> choices{Color::White()};

    MinMaxColor() = default;
    MinMaxColor(const Color& constant) : choices{constant} {} // NOLINT: a constant reads naturally
    static MinMaxColor RandomOf(std::vector<Color> colors);
};

// `count` particles at `time` seconds into each cycle of the system.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
};

enum class SimulationSpace : std::uint8_t { Local, World };
enum class EmitterShape : std::uint8_t { Cone, Sphere, Box };

struct Particle {
    Vec3 position{0.0f}; // world or local, as the system simulates
    Vec3 velocity{0.0f};
    Color color;
    float startSize = 1.0f;
    float size = 1.0f;
    float rotation = 0.0f; // degrees about the view axis
    float angularVelocity = 0.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
};

// Particles simulated on the CPU in Update and drawn by the renderer as
// camera-facing quads: water jets, splashes, confetti, star bursts, snow.
// The cone and the box emit along the object's +z.
class ParticleSystem : public Component {
  public:
    struct Main {
        float duration = 5.0f;
        bool loop = true;
        bool playOnAwake = true; // starts before its first Update, after set-up code ran
        MinMaxCurve startLifetime{5.0f};
        MinMaxCurve startSpeed{5.0f};
        MinMaxCurve startSize{1.0f};
        MinMaxCurve startRotation{0.0f};
        MinMaxCurve angularVelocity{0.0f}; // degrees per second
        MinMaxColor startColor;
        float gravityModifier = 0.0f; // times 9.81 m/s² down
        float drag = 0.0f;            // share of speed lost per second
        SimulationSpace simulationSpace = SimulationSpace::Local;
        int maxParticles = 1000;
    };
    struct Emission {
        bool enabled = true;
        MinMaxCurve rateOverTime{10.0f}; // particles per second
        std::vector<ParticleBurst> bursts;
    };
    struct Shape {
        EmitterShape shape = EmitterShape::Cone;
        float radius = 1.0f;
        float angle = 25.0f; // cone half-angle in degrees
        Vec3 boxSize{1.0f};
    };
    struct OverLifetime {
        float endSize = 1.0f; // size multiplier reached at the end of life
        float fadeIn = 0.0f;  // share of life spent fading in
        float fadeOut = 0.3f; // share of life spent fading out
    };

    Main main;
    Emission emission;
    Shape shape;
    OverLifetime overLifetime;

    ParticleSystem();

    // The look of the quads ("Particle" shader, alpha-blended by default).
    const std::shared_ptr<Material>& material() const { return m_material; }
    void SetMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }

    void Play();
    // Ends emission; living particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    // Adds `count` particles at once (within the cap).
    void Emit(int count);
    // Advances by `dt` seconds (Update calls it with the frame time).
    void Simulate(float dt);

    bool isPlaying() const { return m_playing || !m_particles.empty(); }
    bool isEmitting() const { return m_playing; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    std::span<const Particle> particles() const { return m_particles; }
    // Seconds into the current cycle.
    float time() const { return m_time; }

    // A particle position in world space.
    Vec3 WorldPosition(const Particle& p) const;
    // Its colour now, faded in and out over its life.
    Color CurrentColor(const Particle& p) const;

  protected:
    void Start() override;
    void Update() override;

  private:
    float NextFloat();
    float Draw(const MinMaxCurve& curve);
    void SpawnOne();

    std::shared_ptr<Material> m_material;
    std::vector<Particle> m_particles;
    bool m_playing = false;
    float m_time = 0.0f;
    float m_emitDebt = 0.0f;
    std::uint64_t m_random;
};

} // namespace engine

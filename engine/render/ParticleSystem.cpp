/*
 * Emits particles and moves them through their lives. Each frame Update hands the frame time to
 * Simulate, which first ages, moves and removes the living particles, and then, while playing,
 * emits by rate and by bursts through Emit and SpawnOne. Particles are kept in the simulation
 * space, world or local, so drawing code should ask WorldPosition and CurrentColor rather than
 * read the fields. Random values come from one generator per system, so adding or reordering draws
 * changes all later ones.
 */
#include "engine/render/ParticleSystem.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

std::uint64_t NextSeed() {
    // Different per system, the same from run to run for the same scene.
    static std::uint64_t created = 0;
    // The counter is raised before multiplying, so the first seed is not 0; the generator in
    // NextFloat would stay at 0 forever.
    return 0x9E3779B97F4A7C15ull * ++created;
}

} // namespace

MinMaxColor MinMaxColor::RandomOf(std::vector<Color> colors) {
    MinMaxColor c;
    // An empty list keeps the default choices.
    if (!colors.empty()) {
        c.choices = std::move(colors);
    }
    return c;
}

ParticleSystem::ParticleSystem() : m_material(std::make_shared<Material>("Particle")), m_random(NextSeed()) {
    m_material->SetBlendMode(BlendMode::Alpha);
    m_material->SetRenderQueue(3000);
}

// Not at creation: the code that adds a system sets it up first.
void ParticleSystem::Start() {
    if (main.playOnAwake && !m_playing) {
        Play();
    }
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime());
}

void ParticleSystem::Play() {
    // Calling this while already playing changes nothing. After a stop the cycle starts again from
    // 0, with particles still alive left in place.
    if (!m_playing) {
        m_time = 0.0f;
        m_emitDebt = 0.0f;
    }
    m_playing = true;
}

void ParticleSystem::Stop(bool clear) {
    // Only emission ends here. Unless cleared, the living particles go on moving in Simulate until
    // their lifetimes run out.
    m_playing = false;
    if (clear) {
        Clear();
    }
}

void ParticleSystem::Clear() {
    m_particles.clear();
}

float ParticleSystem::NextFloat() {
    // xorshift64*: quick, and private to this system.
    m_random ^= m_random >> 12;
    m_random ^= m_random << 25;
    m_random ^= m_random >> 27;
    // Keeps the top 24 bits, as many as a float holds exactly, so the result is at least 0 and
    // below 1.
    const std::uint64_t bits = (m_random * 0x2545F4914F6CDD1Dull) >> 40;
    return static_cast<float>(bits) / static_cast<float>(1u << 24);
}

float ParticleSystem::Draw(const MinMaxCurve& curve) {
    // A constant curve uses up no random number.
    return curve.isConstant() ? curve.min : curve.min + (curve.max - curve.min) * NextFloat();
}

void ParticleSystem::SpawnOne() {
    Vec3 position{0.0f};
    Vec3 direction = kForward;
    switch (shape.shape) {
    case EmitterShape::Cone: {
        // The square root spreads particles evenly over the disc rather than crowding its centre.
        // The same value sets the tilt: with an angle of 30 and a spread of 0.5, a particle starts
        // at half the radius and leans 15 degrees.
        const float spread = std::sqrt(NextFloat());
        const float around = NextFloat() * glm::two_pi<float>();
        const float tilt = glm::radians(std::clamp(shape.angle, 0.0f, 89.0f)) * spread;
        position = Vec3(std::cos(around), std::sin(around), 0.0f) * (shape.radius * spread);
        direction =
            Vec3(std::sin(tilt) * std::cos(around), std::sin(tilt) * std::sin(around), std::cos(tilt));
        break;
    }
    case EmitterShape::Sphere: {
        // An even z with an even turn around the axis covers the sphere's surface evenly.
        const float z = NextFloat() * 2.0f - 1.0f;
        const float around = NextFloat() * glm::two_pi<float>();
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = Vec3(ring * std::cos(around), ring * std::sin(around), z);
        // The cube root fills the volume evenly: a draw of 0.125 gives half the radius, and that
        // inner ball holds an eighth of the volume.
        position = direction * (shape.radius * std::cbrt(NextFloat()));
        break;
    }
    case EmitterShape::Box:
        // Subtracting 0.5 centres the box on the object. The direction stays forward.
        position = (Vec3(NextFloat(), NextFloat(), NextFloat()) - 0.5f) * shape.boxSize;
        break;
    }

    Particle p;
    p.velocity = direction * Draw(main.startSpeed);
    p.position = position;
    // World particles are placed once, at birth, and do not follow the object afterwards; local
    // ones follow it through WorldPosition.
    if (main.simulationSpace == SimulationSpace::World) {
        p.position = transform().TransformPoint(position);
        p.velocity = transform().TransformVector(p.velocity);
    }
    const std::vector<Color>& colors = main.startColor.choices;
    const auto pick = static_cast<std::size_t>(NextFloat() * static_cast<float>(colors.size()));
    p.color = colors.empty() ? Color::White() : colors[std::min(pick, colors.size() - 1)];
    p.startSize = std::max(0.0f, Draw(main.startSize));
    p.size = p.startSize;
    p.rotation = Draw(main.startRotation);
    p.angularVelocity = Draw(main.angularVelocity);
    // The floor keeps the divisions by lifetime finite.
    p.lifetime = std::max(Draw(main.startLifetime), 1e-3f);
    m_particles.push_back(p);
}

void ParticleSystem::Emit(int count) {
    // With a limit of 100 and 95 alive, a request for 10 gives 5; the rest are dropped, not
    // postponed.
    const int room = std::max(0, main.maxParticles - particleCount());
    for (int i = 0; i < std::min(count, room); ++i) {
        SpawnOne();
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) {
        return;
    }
    // Age, move and retire the living particles.
    Vec3 gravity(0.0f, -kGravity * main.gravityModifier, 0.0f);
    if (main.simulationSpace == SimulationSpace::Local) {
        // Local velocities are in the object's axes, so gravity is turned into them to keep
        // pulling down in the world.
        gravity = transform().InverseTransformDirection(gravity);
    }
    // Drag of 2 over a step of 0.1 keeps 0.8 of the speed. The floor at 0 stops a particle on a
    // long step instead of reversing it.
    const float keep = std::max(0.0f, 1.0f - main.drag * dt);
    for (Particle& p : m_particles) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // endSize is a factor on the starting size: from 2 with endSize 0.5, the size at half life
        // is 1.5.
        p.size = p.startSize * (1.0f + (overLifetime.endSize - 1.0f) * life);
    }
    // Removing the dead before emitting frees their places under maxParticles for this step's
    // births.
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!m_playing) {
        return;
    }
    // Emission over time and the bursts whose moment falls in this step.
    const float previous = m_time;
    m_time += dt;
    if (emission.enabled) {
        // Carries fractions of a particle between steps. At 30 per second and steps of 0.016 each
        // adds 0.48, so the third reaches 1.44, emits one and keeps 0.44.
        m_emitDebt += std::max(0.0f, Draw(emission.rateOverTime)) * dt;
        const int whole = static_cast<int>(m_emitDebt);
        m_emitDebt -= static_cast<float>(whole);
        const std::size_t before = m_particles.size();
        Emit(whole);
        // Spread the step's particles over the step, as if each was born at
        // its own moment: a fast stream stays a stream, not a string of clumps.
        const std::size_t born = m_particles.size() - before;
        for (std::size_t i = 0; i < born; ++i) {
            Particle& p = m_particles[before + i];
            // Four born in a step of 0.1 get ages 0.0125, 0.0375, 0.0625 and 0.0875. This has to
            // run before the bursts, whose particles all start at age 0.
            const float head = dt * (static_cast<float>(i) + 0.5f) / static_cast<float>(born);
            p.age = head;
            p.position += p.velocity * head;
        }
        for (const ParticleBurst& burst : emission.bursts) {
            // The start counts and the end does not, so a burst on the border of two steps fires
            // once.
            if (burst.time >= previous && burst.time < m_time) {
                Emit(burst.count);
            }
        }
    }
    if (m_time >= main.duration) {
        if (main.loop) {
            // Keeps the overshoot: with a duration of 5, a time of 5.02 becomes 0.02. The next
            // step begins there, so bursts before 0.02 have to fire now.
            m_time = std::fmod(m_time, std::max(main.duration, 1e-3f));
            // A burst at 0 starts every new cycle.
            for (const ParticleBurst& burst : emission.bursts) {
                if (emission.enabled && burst.time < m_time) {
                    Emit(burst.count);
                }
            }
        } else {
            m_playing = false;
        }
    }
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    float alpha = 1.0f;
    if (overLifetime.fadeIn > 0.0f) {
        // The fades are fractions of the lifetime: with fadeIn 0.2, a particle at 0.1 of its life
        // has half its alpha. Where both fades overlap the lower value wins, and a fade of 0 is
        // skipped, which also avoids dividing by it.
        alpha = std::min(alpha, life / overLifetime.fadeIn);
    }
    if (overLifetime.fadeOut > 0.0f) {
        alpha = std::min(alpha, (1.0f - life) / overLifetime.fadeOut);
    }
    Color c = p.color;
    c.a *= std::clamp(alpha, 0.0f, 1.0f);
    return c;
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return main.simulationSpace == SimulationSpace::World ? p.position
                                                          : transform().TransformPoint(p.position);
}

} // namespace engine

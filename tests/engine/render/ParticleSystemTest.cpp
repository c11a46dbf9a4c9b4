/*
 * Checks a particle system's emission, lifetime, start values, motion and the quads built for
 * drawing. Most tests take a silent system from Make, change a few settings, create particles with
 * Emit or Play and then advance time by hand with Simulate. The settings are plain fields and are
 * set before the particles are born, since start values are fixed at birth.
 */
#include "engine/render/ParticleSystem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/ParticleQuads.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
  protected:
    // Turns off automatic play and steady emission, so particles appear only when a test asks for
    // them. The lifetime of 1 second lets ages be read directly as shares of a life.
    ParticleSystem& Make() {
        auto& ps = scene.CreateObject("Particles").AddComponent<ParticleSystem>();
        ps.main.playOnAwake = false;
        ps.main.startLifetime = 1.0f;
        ps.emission.rateOverTime = 0.0f;
        return ps;
    }
    Scene scene;
};

TEST_F(ParticleSystemTest, PlayOnAwakeIsReadAfterSetUp) {
    auto& quiet = scene.CreateObject("Quiet").AddComponent<ParticleSystem>();
    quiet.main.playOnAwake = false; // set right after creation, as set-up code does
    auto& eager = scene.CreateObject("Eager").AddComponent<ParticleSystem>();
    EXPECT_FALSE(eager.isEmitting()) << "nothing plays before the first frame";
    scene.RunUpdate();
    EXPECT_FALSE(quiet.isEmitting());
    EXPECT_TRUE(eager.isEmitting());
}

// Each step is owed 45 / 60 = 0.75 of a particle, so rounding down per step would emit none.
// Thirty steps add up to 22.5, which gives 22 whole particles, all still younger than their 1
// second lifetime.
TEST_F(ParticleSystemTest, EmissionRateOverTimeCarriesFractions) {
    ParticleSystem& ps = Make();
    ps.emission.rateOverTime = 45.0f;
    ps.Play();
    for (int i = 0; i < 30; ++i) {
        ps.Simulate(1.0f / 60.0f);
    }
    EXPECT_EQ(ps.particleCount(), 22) << "45 per second for half a second, fractions carried over";
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycle) {
    ParticleSystem& ps = Make();
    ps.main.duration = 1.0f;
    ps.main.loop = true;
    // Outlives the test, so the counts only grow. The clock reads 0.1, then 0.6 (past the burst at
    // 0.5), then 1.05 (past the start of the second cycle): 5, 8 and 13 particles.
    ps.main.startLifetime = 10.0f;
    ps.emission.bursts = {{0.0f, 5}, {0.5f, 3}};
    ps.Play();
    ps.Simulate(0.1f);
    EXPECT_EQ(ps.particleCount(), 5);
    ps.Simulate(0.5f);
    EXPECT_EQ(ps.particleCount(), 8);
    ps.Simulate(0.45f); // into the second cycle: the burst at 0 again
    EXPECT_EQ(ps.particleCount(), 13);
}

TEST_F(ParticleSystemTest, CapLifetimeAndStop) {
    ParticleSystem& ps = Make();
    ps.main.maxParticles = 7;
    ps.main.loop = false;
    ps.main.duration = 0.2f;
    ps.Emit(20);
    EXPECT_EQ(ps.particleCount(), 7);
    ps.Play();
    EXPECT_TRUE(ps.isEmitting());
    ps.Simulate(0.3f); // past the duration of a system that does not loop
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying()) << "living particles keep it playing";
    // Brings the age to 1.1 seconds, past the lifetime of 1, so the last particles die and playing
    // ends with them.
    ps.Simulate(0.8f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());

    ps.Emit(3);
    // Passing true also removes the living particles instead of letting them age out.
    ps.Stop(true);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, ConeEmitsWithinItsAngleAndRadius) {
    ParticleSystem& ps = Make();
    ps.shape.shape = EmitterShape::Cone;
    ps.shape.radius = 0.5f;
    ps.shape.angle = 20.0f;
    ps.main.startSpeed = 2.0f;
    ps.Emit(400);
    // The cone opens along +z, so the z of a unit velocity is the cosine of its tilt. Cosine falls
    // as the angle grows, which makes the widest allowed tilt a lower bound, about 0.94 for 20
    // degrees.
    const float maxTilt = std::cos(glm::radians(20.0f)) - 1e-4f;
    for (const Particle& p : ps.particles()) {
        EXPECT_LE(glm::length(Vec2(p.position)), 0.5f + 1e-5f);
        EXPECT_NEAR(p.position.z, 0.0f, 1e-6f);
        EXPECT_GE(glm::normalize(p.velocity).z, maxTilt);
        EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
    }
}

TEST_F(ParticleSystemTest, StartValuesStayInTheirRanges) {
    ParticleSystem& ps = Make();
    ps.main.startSize = MinMaxCurve(0.2f, 0.4f);
    ps.main.startLifetime = MinMaxCurve(1.0f, 2.0f);
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const Color blue{0.0f, 0.0f, 1.0f, 1.0f};
    ps.main.startColor = MinMaxColor::RandomOf({red, blue});
    ps.Emit(200);
    int reds = 0;
    for (const Particle& p : ps.particles()) {
        EXPECT_GE(p.startSize, 0.2f);
        EXPECT_LE(p.startSize, 0.4f);
        EXPECT_GE(p.lifetime, 1.0f);
        EXPECT_LE(p.lifetime, 2.0f);
        EXPECT_TRUE(p.color == red || p.color == blue);
        reds += p.color == red ? 1 : 0;
    }
    // About 100 of 200 are expected to be red, with a standard deviation near 7. The wide limits
    // let the test run without a fixed seed.
    EXPECT_GT(reds, 50);
    EXPECT_LT(reds, 150);
}

TEST_F(ParticleSystemTest, GravityAndWorldSpace) {
    ParticleSystem& ps = Make();
    ps.main.simulationSpace = SimulationSpace::World;
    ps.main.gravityModifier = 1.0f;
    ps.main.startSpeed = 0.0f;
    ps.shape.shape = EmitterShape::Cone;
    ps.shape.radius = 0.0f;
    ps.transform().SetPosition({3.0f, 0.0f, 0.0f});
    ps.Emit(1);
    ps.transform().SetPosition({-10.0f, 0.0f, 0.0f}); // world particles stay where they were born
    ps.Simulate(0.5f);
    const Particle& p = ps.particles()[0];
    EXPECT_NEAR(ps.WorldPosition(p).x, 3.0f, 1e-5f);
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-4f);
    // The exact fall after half a second is 9.81 * 0.25 / 2, about 1.23. The loose limit also
    // accepts a step that updates velocity before position, which falls further.
    EXPECT_LT(ps.WorldPosition(p).y, -1.0f);
}

TEST_F(ParticleSystemTest, LocalSpaceFollowsTheEmitter) {
    ParticleSystem& ps = Make();
    ps.main.startSpeed = 0.0f;
    ps.shape.radius = 0.0f;
    ps.Emit(1);
    // Moved after the particle was born: in the default local space its position is relative to
    // the emitter, so it is carried along to y = 5.
    ps.transform().SetPosition({0.0f, 5.0f, 0.0f});
    EXPECT_NEAR(ps.WorldPosition(ps.particles()[0]).y, 5.0f, 1e-5f);
}

TEST_F(ParticleSystemTest, FadeAndQuadsFaceTheCamera) {
    ParticleSystem& ps = Make();
    ps.main.startSpeed = 0.0f;
    ps.main.startSize = 2.0f;
    ps.shape.radius = 0.0f;
    ps.overLifetime.fadeOut = 0.5f;
    ps.overLifetime.endSize = 0.5f;
    ps.Emit(1);
    // At three quarters of its life the particle is halfway through a fade over the last half, so
    // alpha is (1 - 0.75) / 0.5 = 0.5. Its size is on the way from 2 to half of that, which gives
    // 1.25 here.
    ps.Simulate(0.75f);
    const Particle& p = ps.particles()[0];
    EXPECT_NEAR(ps.CurrentColor(p).a, 0.5f, 1e-4f);
    EXPECT_NEAR(p.size, 2.0f * (1.0f - 0.5f * 0.75f), 1e-4f);

    std::vector<ParticleVertex> quads;
    // The two vectors are the camera's right and up axes. The particle sits at the origin, so the
    // corners lie half its size, 0.625, to each side.
    BuildParticleQuads(ps, kRight, kUp, quads);
    ASSERT_EQ(quads.size(), 4u);
    const float half = p.size * 0.5f;
    EXPECT_NEAR(quads[0].position.x, -half, 1e-5f);
    EXPECT_NEAR(quads[3].position.y, half, 1e-5f);
    EXPECT_NEAR(quads[0].position.z, 0.0f, 1e-5f) << "flat in the camera plane";
}

// One step owes 600 / 60 = 10 particles. If all were born at the same instant they would share one
// position; spread evenly over the step at speed 10, the first and last are about 0.15 apart.
TEST_F(ParticleSystemTest, EmissionWithinAStepIsSpreadOverTheStep) {
    ParticleSystem& ps = Make();
    ps.emission.rateOverTime = 600.0f;
    ps.main.startSpeed = 10.0f;
    ps.shape.radius = 0.0f;
    ps.shape.angle = 0.0f;
    ps.Play();
    ps.Simulate(1.0f / 60.0f);
    ASSERT_EQ(ps.particleCount(), 10);
    EXPECT_LT(ps.particles()[0].position.z, ps.particles()[9].position.z);
    EXPECT_GT(ps.particles()[9].position.z - ps.particles()[0].position.z, 0.1f);
}

} // namespace
} // namespace engine

/*
 * Steps a real runtime at the fixed timestep to check two timed components: one that waits and
 * then sweeps a shine band over a material, and one that retires its object after a delay. The
 * base fixture resets the clock, seeds the random generator and builds shining objects whose
 * settings are in place before activation. The derived fixture registers a pool entry whose effect
 * lasts half a second, so one object can be followed as it leaves the pool, rests there and is
 * spawned again.
 */
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/gameplay/DestroyEffect.hpp"
#include "game/gameplay/ShiningItem.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace spritz {
namespace {

class Behaviours : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Random::Seed(7);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(engine::Time::kFixedStep);
        }
    }
    // A shining object built inactive, configured, then activated.
    ShiningItem& MakeShiny(float minWait, float maxWait) {
        engine::GameObject& object = runtime.scene().CreateObject("Gem");
        // The first wait is drawn on activation, so the object stays off until minWait and maxWait
        // are set. Activated earlier, it would draw from the default range.
        object.SetActive(false);
        renderer = &object.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(),
                                                              std::make_shared<engine::Material>());
        auto& shiny = object.AddComponent<ShiningItem>();
        shiny.minWait = minWait;
        shiny.maxWait = maxWait;
        object.SetActive(true);
        return shiny;
    }

    engine::Runtime runtime;
    // Belongs to the object of the latest MakeShiny call, and is null before the first one.
    engine::MeshRenderer* renderer = nullptr;
};

TEST_F(Behaviours, ShineRunsAfterTheWaitAndRests) {
    ShiningItem& shiny = MakeShiny(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(shiny.m_WaitingTime, 0.5f);
    Step(29); // 0.483 s: still waiting
    EXPECT_FALSE(renderer->hasOwnMaterial());
    // The 30th step lands on 0.5 s, where rounding could go either way; the 31st carries the wait
    // clearly below zero.
    Step(2); // the wait went below zero: the band starts
    engine::Material& material = renderer->material();
    EXPECT_FLOAT_EQ(material.GetFloat("_Width"), 0.2f);
    EXPECT_LT(shiny.m_WaitingTime, 0.0f); // spent while the band runs
    const float early = material.GetFloat("_TimeController");
    Step(30);
    EXPECT_GT(material.GetFloat("_TimeController"), early);
    // 96 steps in all, or 1.6 s: about 1.1 s after the band began, so the sweep is over but the
    // hold is not.
    Step(35); // past the one-second sweep
    EXPECT_FLOAT_EQ(material.GetFloat("_TimeController"), 1.0f);
    EXPECT_FLOAT_EQ(material.GetFloat("_Width"), 0.2f); // held for a second after the sweep
    // Now at 2.6 s, about 2.1 s after the band began, so sweep and hold have both ended and the
    // new wait has lost only about 0.1 s.
    Step(60);
    EXPECT_FLOAT_EQ(material.GetFloat("_Width"), 0.0f);
    // The next wait was drawn when the band ended and is counting down again.
    EXPECT_GT(shiny.m_WaitingTime, 0.0f);
    EXPECT_LE(shiny.m_WaitingTime, 0.5f);
}

TEST_F(Behaviours, WaitIsDrawnInItsRange) {
    // Every round builds a new object and so draws a new wait; the fixed seed repeats the same 50
    // draws on each run.
    for (int i = 0; i < 50; ++i) {
        ShiningItem& shiny = MakeShiny(1.0f, 2.0f);
        EXPECT_GE(shiny.m_WaitingTime, 1.0f);
        EXPECT_LE(shiny.m_WaitingTime, 2.0f);
    }
}

TEST_F(Behaviours, ZeroWaitNeverShines) {
    ShiningItem& shiny = MakeShiny(0.0f, 0.0f);
    // Four seconds. The wait stays at exactly zero and never drops below it, which is what would
    // start a band.
    Step(240);
    EXPECT_FLOAT_EQ(shiny.m_WaitingTime, 0.0f);
    EXPECT_FALSE(renderer->hasOwnMaterial());
}

class Effects : public Behaviours {
  protected:
    void SetUp() override {
        Behaviours::SetUp();
        runtime.pool().Register("EffectStar", [](engine::Scene& scene) -> engine::GameObject& {
            engine::GameObject& star = scene.CreateObject("EffectStar");
            star.AddComponent<DestroyEffect>().m_TimeDestroy = 0.5f;
            return star;
        });
    }
};

TEST_F(Effects, PooledEffectGoesBackAfterItsTime) {
    engine::GameObject* star = runtime.pool().Spawn("EffectStar", {1, 2, 3});
    ASSERT_NE(star, nullptr);
    // 29 steps are 0.483 s, just short of the half second; two more make 0.517 s.
    Step(29);
    EXPECT_TRUE(star->activeSelf());
    Step(2);
    EXPECT_FALSE(star->activeSelf());
    EXPECT_EQ(runtime.pool().restingCount("EffectStar"), 1u);
    // Spawned again, it counts afresh.
    EXPECT_EQ(runtime.pool().Spawn("EffectStar", {0, 0, 0}), star);
    EXPECT_TRUE(star->GetComponent<DestroyEffect>()->m_Counting);
    // A third of a second fits inside a fresh half second, whereas a countdown left over from the
    // first use would have run out.
    Step(20);
    EXPECT_TRUE(star->activeSelf());
}

TEST_F(Effects, UnpooledEffectIsDeactivated) {
    engine::GameObject& splash = runtime.scene().CreateObject("Splash");
    splash.SetActive(false);
    auto& effect = splash.AddComponent<DestroyEffect>();
    effect.usePool = false;
    effect.m_TimeDestroy = 0.25f;
    splash.SetActive(true);
    // The quarter second is 15 steps, and one more clears any rounding.
    Step(16);
    EXPECT_FALSE(splash.activeSelf());
    EXPECT_FALSE(effect.m_Counting);
    // Going off puts the countdown back to its full time, ready for the next activation.
    EXPECT_FLOAT_EQ(effect.m_CountDown, 0.25f);
}

TEST_F(Effects, DisablingTheComponentDeactivatesTheObject) {
    engine::GameObject& splash = runtime.scene().CreateObject("Splash");
    auto& effect = splash.AddComponent<DestroyEffect>();
    // No step follows: the object goes off within this call, not at the next frame.
    effect.SetEnabled(false);
    EXPECT_FALSE(splash.activeSelf());
}

} // namespace
} // namespace spritz

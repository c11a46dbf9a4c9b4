/*
 * Checks how the water stream component turns the player's equipped tool and spray level into
 * particle settings and one visible nozzle. The fixture assembles the parts by hand, so a test can
 * alter the player record, the level table or the systems first and then switch the object on,
 * which is when the component reads them. The table's rows all differ, so the expected numbers can
 * be worked out and a wrong row shows up. Other tests call the refresh, the colouring and the
 * single-setting functions directly.
 */
#include "game/gameplay/WaterParticles.hpp"

#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/core/PlayerInfo.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace spritz {
namespace {

// A stream object built the way content builds it: inactive, three systems,
// three nozzle models and three spray levels; switched on by the test.
class WaterParticlesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Time::Reset();
        player = &runtime.scene().CreateObject("GameManager").AddComponent<PlayerInfo>();
        water = &runtime.scene().CreateObject("Water");
        // Off before the component is added, so nothing is applied while the systems, models and
        // table are still being filled in.
        water->SetActive(false);
        particles = &water->AddComponent<WaterParticles>();
        particles->m_Spray = &System("Spray");
        particles->m_SplashBig = &System("SplashBig");
        particles->m_SpraySmall = &System("SpraySmall");
        for (int id = 0; id < 3; ++id) {
            // The position in this list is the tool id.
            particles->m_Models.push_back(
                &runtime.scene().CreateObject("Tool" + std::to_string(id), &water->transform()));
        }
        for (int level = 0; level < 3; ++level) {
            const auto f = static_cast<float>(level);
            // Rows 0, 1 and 2 get rates 100, 150 and 200, radii 0.04, 0.05 and 0.06, and angles 4,
            // 5 and 6. Both splash sizes grow by 1 a row, so the small splash of row 2 runs from
            // 2.01 to 2.02.
            particles->m_WaterLevels.push_back({100 + 50 * level, 0.04f + 0.01f * f, 4.0f + f,
                                                engine::MinMaxCurve(0.1f + f, 0.2f + f),
                                                engine::MinMaxCurve(0.01f + f, 0.02f + f)});
        }
    }

    engine::ParticleSystem& System(const std::string& name) {
        auto& ps =
            runtime.scene().CreateObject(name, &water->transform()).AddComponent<engine::ParticleSystem>();
        // The systems must not start by themselves when the water object goes on.
        ps.main.playOnAwake = false;
        return ps;
    }
    // Switching the stream on is what refreshes it.
    void SwitchOn() {
        // Switching on an object that is already on changes nothing, so it goes off first. That
        // makes the helper work from either state.
        water->SetActive(false);
        water->SetActive(true);
    }
    // Reads each model's own flag, in tool order. No entry may be null, which is why the test that
    // removes a model looks at another one directly.
    std::vector<bool> ModelsShown() const {
        std::vector<bool> shown;
        for (const engine::GameObject* model : particles->m_Models) {
            shown.push_back(model->activeSelf());
        }
        return shown;
    }

    engine::Runtime runtime;
    // The scene owns the objects behind these pointers. Once a test destroys the player's object,
    // this one must not be used again.
    PlayerInfo* player = nullptr;
    engine::GameObject* water = nullptr;
    WaterParticles* particles = nullptr;
};

// A spray level and the index of the table row it should lead to.
struct LevelCase {
    int sprayLevel;
    int row;
};

class WaterParticlesLevels : public WaterParticlesTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(WaterParticlesLevels, UseTheirRowAndTheLastOneAboveTheTable) {
    player->m_SprayLevel = GetParam().sprayLevel;
    SwitchOn();
    const WaterLevel& row = particles->m_WaterLevels[static_cast<std::size_t>(GetParam().row)];
    EXPECT_FLOAT_EQ(particles->m_Spray->emission.rateOverTime.min, static_cast<float>(row.m_SprayRate));
    // The rate has no spread, so comparing its lower end above is enough. The splash sizes are
    // ranges and are compared at both ends.
    EXPECT_TRUE(particles->m_Spray->emission.rateOverTime.isConstant());
    EXPECT_FLOAT_EQ(particles->m_Spray->shape.radius, row.m_SprayRadius);
    EXPECT_FLOAT_EQ(particles->m_Spray->shape.angle, row.m_SprayAngle);
    EXPECT_FLOAT_EQ(particles->m_SplashBig->main.startSize.min, row.m_SplashBigSize.min);
    EXPECT_FLOAT_EQ(particles->m_SplashBig->main.startSize.max, row.m_SplashBigSize.max);
    EXPECT_FLOAT_EQ(particles->m_SpraySmall->main.startSize.min, row.m_SplashSmallSize.min);
    EXPECT_FLOAT_EQ(particles->m_SpraySmall->main.startSize.max, row.m_SplashSmallSize.max);
}

// A negative level only comes from a damaged record: it reads the first row.
INSTANTIATE_TEST_SUITE_P(SprayLevels, WaterParticlesLevels,
                         ::testing::Values(LevelCase{0, 0}, LevelCase{1, 1}, LevelCase{2, 2}, LevelCase{3, 2},
                                           LevelCase{40, 2}, LevelCase{-2, 0}));

struct ToolCase {
    int tool;
    // Expected state of the three models, in the order of their ids.
    std::vector<bool> shown;
};

class WaterParticlesTools : public WaterParticlesTest, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(WaterParticlesTools, ShowOnlyTheEquippedNozzle) {
    // All three start out shown, so the component has to hide the others and not merely show the
    // right one.
    for (engine::GameObject* model : particles->m_Models) {
        model->SetActive(true);
    }
    player->m_CurrentTool = GetParam().tool;
    SwitchOn();
    EXPECT_EQ(ModelsShown(), GetParam().shown);
}

// Tool 3 is one past the last model and -1 is before the first; both leave every nozzle hidden.
// This differs from the spray level, which falls back to the nearest row.
INSTANTIATE_TEST_SUITE_P(Tools, WaterParticlesTools,
                         ::testing::Values(ToolCase{0, {true, false, false}},
                                           ToolCase{2, {false, false, true}},
                                           ToolCase{3, {false, false, false}},
                                           ToolCase{-1, {false, false, false}}));

TEST_F(WaterParticlesTest, EverySwitchOnTakesTheCurrentToolAndLevel) {
    SwitchOn();
    ASSERT_EQ(ModelsShown(), (std::vector<bool>{true, false, false}));
    player->m_CurrentTool = 1;
    player->m_SprayLevel = 2;
    // A frame passes with the new tool and level already recorded, which shows that the stream
    // does not follow the record while it runs.
    runtime.Step(engine::Time::kFixedStep);
    EXPECT_EQ(ModelsShown(), (std::vector<bool>{true, false, false})) << "applied only when switched on";
    SwitchOn();
    EXPECT_EQ(ModelsShown(), (std::vector<bool>{false, true, false}));
    // Row 2: 100 + 50 * 2.
    EXPECT_FLOAT_EQ(particles->m_Spray->emission.rateOverTime.min, 200.0f);
}

TEST_F(WaterParticlesTest, SwitchingOffClearsTheDropsOfTheLastSpray) {
    SwitchOn();
    for (engine::ParticleSystem* ps : {particles->m_Spray, particles->m_SplashBig, particles->m_SpraySmall}) {
        // Drops are emitted by hand so that there is something to clear in all three systems.
        ps->Emit(5);
    }
    // Clearing takes place within this call; no frame runs before the counts are read.
    water->SetActive(false);
    for (const engine::ParticleSystem* ps :
         {particles->m_Spray, particles->m_SplashBig, particles->m_SpraySmall}) {
        EXPECT_EQ(ps->particleCount(), 0);
    }
}

TEST_F(WaterParticlesTest, RefreshAfterAnUpgradeAppliesTheNewRow) {
    SwitchOn();
    player->m_SprayLevel = 1;
    // Called while the stream is on, this applies the record at once, without an off and on. Row 1
    // has a rate of 100 + 50 = 150.
    particles->Refresh();
    EXPECT_FLOAT_EQ(particles->m_Spray->emission.rateOverTime.min, 150.0f);
}

TEST_F(WaterParticlesTest, EmptyTableKeepsTheJetAsItWasAndStillPicksTheNozzle) {
    particles->m_WaterLevels.clear();
    // 77 and the radius 0.5 occur in no row, so finding them afterwards proves that the jet was
    // left alone.
    particles->m_Spray->emission.rateOverTime = 77.0f;
    particles->m_Spray->shape.radius = 0.5f;
    player->m_CurrentTool = 1;
    SwitchOn();
    EXPECT_FLOAT_EQ(particles->m_Spray->emission.rateOverTime.min, 77.0f);
    EXPECT_FLOAT_EQ(particles->m_Spray->shape.radius, 0.5f);
    // The nozzle is picked by tool id and does not depend on the table having rows.
    EXPECT_EQ(ModelsShown(), (std::vector<bool>{false, true, false}));
}

TEST_F(WaterParticlesTest, MissingSystemsAndModelsAreSkipped) {
    // The gaps are not at the end of their lists, so stopping at the first missing part would
    // leave later ones unset and fail the checks below.
    particles->m_SplashBig = nullptr;
    particles->m_Models[1] = nullptr;
    player->m_CurrentTool = 2;
    player->m_SprayLevel = 2;
    SwitchOn();
    EXPECT_TRUE(particles->m_Models[2]->activeSelf());
    // Upper size of the small splash in row 2: 0.02 + 2.
    EXPECT_FLOAT_EQ(particles->m_SpraySmall->main.startSize.max, 2.02f);
    // Colouring has to step over the missing system as well.
    particles->SetColor(engine::Color(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(particles->m_Spray->main.startColor.choices.size(), 1u);
}

TEST_F(WaterParticlesTest, WithoutAPlayerRecordTheStartingToolAndLevelShow) {
    runtime.scene().Destroy(player->gameObject());
    // Destroy only marks the object; it is gone after the flush, so the stream really finds no
    // record when it goes on.
    runtime.scene().FlushDestroys();
    // Hidden beforehand, so it can be on afterwards only because the refresh fell back to tool 0.
    particles->m_Models[0]->SetActive(false);
    SwitchOn();
    EXPECT_EQ(ModelsShown(), (std::vector<bool>{true, false, false}));
    // Level 0 is the fallback too, which gives the first row's rate.
    EXPECT_FLOAT_EQ(particles->m_Spray->emission.rateOverTime.min, 100.0f);
}

TEST_F(WaterParticlesTest, SetColorGivesAllThreeOneConstantColour) {
    const engine::Color blue(0.2f, 0.4f, 1.0f, 0.8f);
    // One system starts with two random colours, so SetColor has to replace the list. Adding to it
    // would leave three choices.
    particles->m_SplashBig->main.startColor = engine::MinMaxColor::RandomOf({engine::Color::White(), blue});
    particles->SetColor(blue);
    for (const engine::ParticleSystem* ps :
         {particles->m_Spray, particles->m_SplashBig, particles->m_SpraySmall}) {
        ASSERT_EQ(ps->main.startColor.choices.size(), 1u);
        EXPECT_EQ(ps->main.startColor.choices[0], blue);
    }
}

TEST_F(WaterParticlesTest, SetColorTintsTheStreamCoreOverItsOwnColour) {
    auto& core = runtime.scene()
                     .CreateObject("StreamCore", &water->transform())
                     .AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(),
                                                         std::make_shared<engine::Material>("Unlit"));
    particles->m_StreamCore = &core;
    // The core has a colour of its own, and the given colour is multiplied into it channel by
    // channel. White therefore leaves it unchanged.
    particles->m_StreamCoreColor = engine::Color(0.5f, 1.0f, 0.8f, 1.0f);
    particles->SetColor(engine::Color::White());
    EXPECT_EQ(core.material().color(), engine::Color(0.5f, 1.0f, 0.8f, 1.0f));
    particles->SetColor(engine::Color(1.0f, 0.5f, 0.0f, 0.5f));
    // 0.5 * 1, 1 * 0.5, 0.8 * 0 and 1 * 0.5; alpha is multiplied like the other channels.
    EXPECT_EQ(core.material().color(), engine::Color(0.5f, 0.5f, 0.0f, 0.5f));
    // The tint goes to the renderer's own material. Written to the shared one, it would colour
    // everything else that uses it.
    EXPECT_FALSE(core.sharedMaterial()->HasProperty("_Color")) << "the shared look stays as built";
}

TEST_F(WaterParticlesTest, OneSettingOperations) {
    engine::ParticleSystem* ps = particles->m_Spray;
    // A plain number gives a constant size, and the curve passed further down gives a range.
    WaterParticles::SetSize(ps, 0.3f);
    EXPECT_TRUE(ps->main.startSize.isConstant());
    EXPECT_FLOAT_EQ(ps->main.startSize.max, 0.3f);
    WaterParticles::SetSize(ps, engine::MinMaxCurve(0.1f, 0.4f));
    EXPECT_FLOAT_EQ(ps->main.startSize.min, 0.1f);
    EXPECT_FLOAT_EQ(ps->main.startSize.max, 0.4f);
    WaterParticles::SetRadius(ps, 0.07f);
    EXPECT_FLOAT_EQ(ps->shape.radius, 0.07f);
    WaterParticles::SetAngle(ps, 12.0f);
    EXPECT_FLOAT_EQ(ps->shape.angle, 12.0f);
    // A whole number of drops a second, stored as a constant with both ends equal.
    WaterParticles::SetRate(ps, 321);
    EXPECT_FLOAT_EQ(ps->emission.rateOverTime.min, 321.0f);
    EXPECT_FLOAT_EQ(ps->emission.rateOverTime.max, 321.0f);
    WaterParticles::SetColor(ps, engine::Color::Black());
    EXPECT_EQ(ps->main.startColor.choices, std::vector<engine::Color>{engine::Color::Black()});
}

} // namespace
} // namespace spritz

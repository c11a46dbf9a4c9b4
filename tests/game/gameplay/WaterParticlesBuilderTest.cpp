// The water stream as the play scene gets it, built from this build's content.
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/gameplay/NozzleView.hpp"
#include "game/gameplay/WaterParticles.hpp"
#include "game/gameplay/WaterSpray.hpp"
#include "game/level/LevelCatalog.hpp"
#include "game/scene/StreamBuilder.hpp"
#include "game/scene/StreamBuilderParts.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <limits>

namespace spritz {
namespace {

SceneContext ShippedContent() {
    SceneContext ctx;
    // The content folder is a macro fixed when the test is compiled, so the working directory does
    // not matter.
    ctx.resources = engine::Resources(SPRITZ_TEST_CONTENT_DIR);
    ctx.headless = true;
    return ctx;
}

// The z range, in the stream object's space, of everything a model draws.
void ModelDepth(engine::GameObject& model, const engine::Transform& water, float& minZ, float& maxZ) {
    // The limits start inverted so that the first vertex sets both. A model with no vertices
    // leaves them that way, which fails the callers' checks instead of passing as a flat model.
    minZ = std::numeric_limits<float>::max();
    maxZ = std::numeric_limits<float>::lowest();
    // The argument takes in inactive children too, so a model can be inspected without being
    // shown.
    for (engine::MeshRenderer* renderer : model.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        for (const engine::Vec3& p : renderer->mesh()->positions) {
            // Each vertex goes from mesh space to world space and then into the stream's space, so
            // the result does not depend on where the stream stands or points.
            const engine::Vec3 q = water.InverseTransformPoint(renderer->transform().TransformPoint(p));
            minZ = std::min(minZ, q.z);
            maxZ = std::max(maxZ, q.z);
        }
    }
}

class WaterStreamBuilderTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Time::Reset(); }

    engine::Runtime runtime;
};

TEST_F(WaterStreamBuilderTest, BuildsEveryNozzleJetSplashAndSpeed) {
    engine::GameObject& aim = runtime.scene().CreateObject("AimCircle");
    const WaterStream stream = BuildWaterStream(runtime.scene(), ShippedContent(), &aim);
    ASSERT_NE(stream.water, nullptr);
    ASSERT_NE(stream.spray, nullptr);
    ASSERT_NE(stream.particles, nullptr);
    EXPECT_FALSE(stream.water->gameObject().activeSelf()) << "the cleaning surface switches it on";
    // The particle component sits on the water object itself, so switching that object on or off
    // reaches it directly.
    EXPECT_EQ(&stream.particles->gameObject(), &stream.water->gameObject());

    const WaterParticles& particles = *stream.particles;
    // One slot for each tool, because the tool id is the index into this list.
    ASSERT_EQ(particles.m_Models.size(), static_cast<std::size_t>(GlobalConfig::MAX_TOOL));
    for (std::size_t id = 0; id < particles.m_Models.size(); ++id) {
        engine::GameObject* model = particles.m_Models[id];
        ASSERT_NE(model, nullptr);
        ASSERT_NE(stream.view, nullptr);
        EXPECT_EQ(model->transform().parent(), stream.view->m_View) << "drawn where the player sees it";
        EXPECT_TRUE(model->transform().IsChildOf(*stream.water));
        EXPECT_FALSE(model->activeSelf());
        // A model is read the first time its tool shows, never at start.
        EXPECT_TRUE(model->GetComponentsInChildren<engine::MeshRenderer>(true).empty()) << "tool " << id;
    }
    // The parent goes on first: a model switched on under an inactive stream would still be
    // inactive in the hierarchy, and it is being shown that makes it read its file.
    stream.water->gameObject().SetActive(true);
    for (std::size_t id = 0; id < particles.m_Models.size(); ++id) {
        particles.m_Models[id]->SetActive(true);
        EXPECT_FALSE(particles.m_Models[id]->GetComponentsInChildren<engine::MeshRenderer>(true).empty())
            << "tool " << id;
        particles.m_Models[id]->SetActive(false);
    }
    // Shown again, a tool keeps the model it read.
    particles.m_Models[3]->SetActive(true);
    // Tool 3 was already shown once in the loop above. A second read would hang another model
    // under it and make the count 2.
    EXPECT_EQ(particles.m_Models[3]->transform().childCount(), 1);
    ASSERT_NE(particles.m_Spray, nullptr);
    ASSERT_NE(particles.m_SplashBig, nullptr);
    ASSERT_NE(particles.m_SpraySmall, nullptr);
    for (const engine::ParticleSystem* ps :
         {particles.m_Spray, particles.m_SplashBig, particles.m_SpraySmall}) {
        EXPECT_TRUE(ps->transform().IsChildOf(*stream.water));
        EXPECT_NE(ps->material(), nullptr) << "a system without a material is never drawn";
    }
    EXPECT_GE(particles.m_WaterLevels.size(), 7u);
    EXPECT_EQ(stream.spray->m_AimCircle, &aim);
}

TEST_F(WaterStreamBuilderTest, SprayLoopRunsSilentlyFromTheStartOnAnObjectThatStaysOn) {
    const WaterStream stream = BuildWaterStream(runtime.scene(), ShippedContent(), nullptr);
    engine::AudioSource* audio = stream.spray->m_Audio;
    ASSERT_NE(audio, nullptr);
    EXPECT_NE(audio->clip(), nullptr);
    EXPECT_TRUE(audio->loop());
    // No frame has run yet, so the loop is started by the build itself, at volume zero and marked
    // as fading.
    EXPECT_TRUE(audio->isPlaying());
    EXPECT_FLOAT_EQ(audio->volume(), 0.0f);
    EXPECT_TRUE(stream.spray->fading);
    EXPECT_TRUE(stream.spray->gameObject().activeInHierarchy());
    // A child of the water object would go inactive together with it and the loop would be cut
    // off, so the spray lives outside that branch.
    EXPECT_FALSE(stream.spray->transform().IsChildOf(*stream.water));
}

TEST_F(WaterStreamBuilderTest, NozzleMouthsSitAtTheOriginAndPointAtTheHit) {
    const WaterStream stream = BuildWaterStream(runtime.scene(), ShippedContent(), nullptr);
    stream.water->gameObject().SetActive(true);
    // A sample of tool ids, not the whole list. Models shown in earlier rounds stay on, which does
    // no harm because ModelDepth looks at one model at a time.
    for (std::size_t id : {0u, 8u, 9u, 26u}) {
        stream.particles->m_Models[id]->SetActive(true);
        float minZ = 0.0f;
        float maxZ = 0.0f;
        ModelDepth(*stream.particles->m_Models[id], *stream.water, minZ, maxZ);
        // The stream sprays along its +z, so the mouth is the largest z and must be at 0. The body
        // lies behind it, down to minus kNozzleLength.
        EXPECT_NEAR(maxZ, 0.0f, 0.01f) << "tool " << id;
        // The same length is expected from all the sampled tools, so a model's depth here comes
        // from the builder's constant and not from the size in its file.
        EXPECT_NEAR(maxZ - minZ, stream::kNozzleLength, 0.01f) << "tool " << id;
    }
}

TEST_F(WaterStreamBuilderTest, SwitchedOnItShowsTheEquippedToolAtTheSprayLevel) {
    // The player record has to be in the scene before the stream goes on, since that is when tool
    // and level are looked up.
    auto& player = runtime.scene().CreateObject("GameManager").AddComponent<PlayerInfo>();
    player.m_CurrentTool = 12;
    // Far above the table on purpose: the last row must be used, as the rate check below expects.
    player.m_SprayLevel = 99;
    const WaterStream stream = BuildWaterStream(runtime.scene(), ShippedContent(), nullptr);
    stream.water->gameObject().SetActive(true);
    const WaterParticles& particles = *stream.particles;
    for (std::size_t id = 0; id < particles.m_Models.size(); ++id) {
        // Exactly one model may be on, so both a wrong tool and a second visible tool fail here.
        EXPECT_EQ(particles.m_Models[id]->activeSelf(), id == 12u) << "tool " << id;
        // Only the equipped tool's model was read.
        EXPECT_EQ(particles.m_Models[id]->GetComponentsInChildren<engine::MeshRenderer>(true).empty(),
                  id != 12u)
            << "tool " << id;
    }
    EXPECT_FLOAT_EQ(particles.m_Spray->emission.rateOverTime.min,
                    static_cast<float>(particles.m_WaterLevels.back().m_SprayRate));
    // Switching on sets the rates, but drops appear only as time passes, so the counts are taken
    // after two steps.
    runtime.Step(engine::Time::kFixedStep);
    runtime.Step(engine::Time::kFixedStep);
    EXPECT_GT(particles.m_Spray->particleCount(), 0);
    EXPECT_GT(particles.m_SpraySmall->particleCount(), 0);
}

TEST_F(WaterStreamBuilderTest, TheEquippedToolsModelIsReadAtTheFirstFrameBeforeTheStreamShows) {
    auto& player = runtime.scene().CreateObject("GameManager").AddComponent<PlayerInfo>();
    player.m_CurrentTool = 5;
    const WaterStream stream = BuildWaterStream(runtime.scene(), ShippedContent(), nullptr);
    // One frame is enough to read the model even though the water object stays off, so the first
    // spray does not have to wait for the file.
    runtime.Step(engine::Time::kFixedStep);
    EXPECT_FALSE(stream.water->gameObject().activeSelf());
    const auto& models = stream.particles->m_Models;
    for (std::size_t id = 0; id < models.size(); ++id) {
        EXPECT_EQ(models[id]->GetComponentsInChildren<engine::MeshRenderer>(true).empty(), id != 5u)
            << "tool " << id;
    }
    // Shown later, it is not read a second time.
    stream.water->gameObject().SetActive(true);
    // Would be 2 if switching the stream on had read the model again.
    EXPECT_EQ(models[5]->transform().childCount(), 1);
}

TEST_F(WaterStreamBuilderTest, UnreadableContentLeavesAStreamThatStillSprays) {
    test_support::TempFolder empty;
    SceneContext ctx;
    // An empty folder means that neither the tool list, the spray table nor the sound can be
    // found.
    ctx.resources = engine::Resources(empty.path());
    const WaterStream stream = BuildWaterStream(runtime.scene(), ctx, nullptr);
    ASSERT_NE(stream.particles, nullptr);
    EXPECT_TRUE(stream.particles->m_Models.empty());
    // With no table to read, the builder supplies a single row of its own. Its rate must be above
    // zero or the jet would be invisible.
    ASSERT_EQ(stream.particles->m_WaterLevels.size(), 1u);
    EXPECT_GT(stream.particles->m_WaterLevels[0].m_SprayRate, 0);
    ASSERT_NE(stream.spray->m_Audio, nullptr);
    // The audio source is still created and merely has no clip, so m_Audio can be used without a
    // null check.
    EXPECT_EQ(stream.spray->m_Audio->clip(), nullptr);
    stream.water->gameObject().SetActive(true);
    runtime.Step(engine::Time::kFixedStep);
    EXPECT_GT(stream.particles->m_Spray->particleCount(), 0);
}

TEST_F(WaterStreamBuilderTest, ToolWhoseModelCannotBeReadKeepsItsPlace) {
    test_support::TempFolder folder;
    spritz::LevelCatalog catalog;
    catalog.root = folder.path();
    // Three tools that all name a file absent from the folder, so every model fails in the same
    // way.
    catalog.tools.resize(3);
    for (spritz::CatalogTool& tool : catalog.tools) {
        tool.nozzle.model = "missing.glb";
    }
    // This overload takes the tool list from the caller, while the context still points at the
    // real content.
    const WaterStream stream = BuildWaterStream(runtime.scene(), ShippedContent(), catalog, nullptr);
    // A tool that cannot be read keeps an empty slot. Dropping it would shift the tools after it,
    // and their ids would pick the wrong nozzle.
    ASSERT_EQ(stream.particles->m_Models.size(), 3u);
    // The name carries the id in two digits, so slot 1 is Tool01.
    EXPECT_EQ(stream.particles->m_Models[1]->name(), "Tool01");
    EXPECT_TRUE(stream.particles->m_Models[1]->GetComponentsInChildren<engine::MeshRenderer>(true).empty());
}

} // namespace
} // namespace spritz

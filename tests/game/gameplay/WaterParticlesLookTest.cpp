// The water stream on screen: drawn offscreen over a lit ball the way the
// play scene shows it. With SPRITZ_LOOK_DIR set, each frame is also saved
// there (stream_<case>.png) for a person to look at.
#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DirectionalLight.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/gameplay/WaterParticles.hpp"
#include "game/level/SurfaceShader.hpp"
#include "game/scene/StreamBuilder.hpp"
#include "game/scene/StreamBuilderParts.hpp"
#include "tests/engine/render/GlTestContext.hpp"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace spritz {
namespace {

using engine::Vec3;

class WaterStreamLookTest : public ::testing::Test {
  protected:
    void SetUp() override {
        REQUIRE_GL();
        // Has to come before the ball's material is made below, because that material asks for the
        // shader by name.
        RegisterSurfaceShader();
        engine::Time::Reset();
        engine::Scene& scene = runtime.scene();
        engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
        // Kept so that ChangedPixelsNear can project world points through the same camera that
        // drew the frame.
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->SetFieldOfView(50.0f);
        cameraObject.transform().SetPosition({0.0f, 0.4f, -5.5f});
        cameraObject.transform().LookAt({0.0f, 0.0f, 0.0f});
        scene.CreateObject("Sun").AddComponent<engine::DirectionalLight>().transform().SetEulerAngles(
            {38.0f, 28.0f, 0.0f});
        scene.CreateObject("Background").AddComponent<engine::BackgroundRenderer>();
        auto look = std::make_shared<engine::Material>("Surface");
        look->SetColor({0.95f, 0.55f, 0.35f, 1.0f});
        scene.CreateObject("Ball").AddComponent<engine::MeshRenderer>(engine::MakeSphere(1.0f, 64, 32), look);
        player = &scene.CreateObject("GameManager").AddComponent<PlayerInfo>();
        player->m_CurrentTool = 3;

        SceneContext ctx;
        ctx.resources = engine::Resources(SPRITZ_TEST_CONTENT_DIR);
        ctx.headless = true;
        stream = BuildWaterStream(scene, ctx, nullptr);
    }

    // Where the cleaning surface puts the stream for a hit at p: 1.4 units
    // back, aiming down and away from the camera, with no roll.
    void AimAt(Vec3 p) {
        // Direction from the hit to a point half a unit below the ball's centre.
        Vec3 v = Vec3(0.0f, -0.5f, 0.0f) - p;
        // A hit exactly on that point has no direction, and normalizing a zero vector would give
        // NaN, so the zero vector is used instead.
        v = glm::length(v) > 0.00001f ? glm::normalize(v) : Vec3(0.0f);
        // The signs are forced: y down, z away from the camera, which stands at negative z. For a
        // hit at y = -0.8, v.y comes out positive (0.3 before scaling) and is turned negative, so
        // the nozzle stays above the hit.
        const Vec3 aim(v.x, -std::abs(v.y), std::abs(v.z));
        engine::Transform& water = *stream.water;
        water.SetRotation(engine::LookRotation(aim, {0.0f, 0.0f, -1.0f}));
        const Vec3 euler = water.localEulerAngles();
        // Pitch and yaw are kept and only the roll is dropped.
        water.SetLocalEulerAngles({euler.x, euler.y, 0.0f});
        // Done after the rotation is final, because forward() depends on it. Stepping back by
        // kReach along it puts p exactly that far in front of the nozzle mouth.
        water.SetPosition(p - water.forward() * stream::kReach);
    }

    std::vector<engine::Color32> Draw() {
        // Draws the scene as it stands without advancing time, so two calls differ only by what
        // the test changed between them.
        engine::Renderer& r = *engine::testing::GlTestContext::Get().renderer;
        r.BeginFrame();
        r.RenderScene(runtime.scene());
        r.EndFrame();
        return r.ReadPixels();
    }

    int ChangedPixelsNear(const std::vector<engine::Color32>& a, const std::vector<engine::Color32>& b,
                          Vec3 world, int radius) const {
        // The centre of the square is the world point projected to pixels. A radius of 4 gives 9
        // by 9 pixels.
        const Vec3 s = camera->WorldToScreenPoint(world);
        int changed = 0;
        for (int y = static_cast<int>(s.y) - radius; y <= static_cast<int>(s.y) + radius; ++y) {
            for (int x = static_cast<int>(s.x) - radius; x <= static_cast<int>(s.x) + radius; ++x) {
                // Pixels beyond the screen are skipped, so a square that hangs over an edge can
                // reach only a lower count.
                if (x < 0 || y < 0 || x >= engine::Screen::width() || y >= engine::Screen::height()) {
                    continue;
                }
                // Pixels are stored row by row, in the same vertical direction as the projected y.
                const auto i = static_cast<std::size_t>(x + y * engine::Screen::width());
                const int d =
                    std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b);
                // The three channel differences are added up and must exceed 30: a change of 10 in
                // each does not count, 10, 10 and 11 does. This keeps faint differences out.
                changed += d > 30 ? 1 : 0;
            }
        }
        return changed;
    }

    engine::Runtime runtime;
    engine::Camera* camera = nullptr;
    PlayerInfo* player = nullptr;
    WaterStream stream;
};

struct HitCase {
    // Used both as the test's suffix, where GoogleTest allows only letters, digits and underscores
    // and wants unique names, and in the screenshot's file name.
    const char* name;
    Vec3 direction; // from the ball's centre to the hit
    int sprayLevel = 0;
    engine::Color water = engine::Color::White(); // white on a normal level, the paint on a colour level
};

class WaterStreamLook : public WaterStreamLookTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(WaterStreamLook, JetNozzleAndSplashShowWhereTheyShould) {
    const Vec3 hit = glm::normalize(GetParam().direction);
    // The reference frame, taken while the stream is still off as the builder left it.
    const std::vector<engine::Color32> without = Draw();
    stream.water->gameObject().SetActive(true);
    player->m_SprayLevel = GetParam().sprayLevel;
    // The spray level is read when the stream goes on, so it has to go off and on again after the
    // level has changed.
    stream.water->gameObject().SetActive(false);
    stream.water->gameObject().SetActive(true);
    stream.particles->SetColor(GetParam().water);
    // Aimed before any time passes, so that drops are emitted from the final position.
    AimAt(hit);
    // Half a second, for the jet to reach the ball and the splash to build up.
    for (int frame = 0; frame < 30; ++frame) {
        runtime.Step(engine::Time::kFixedStep);
    }
    const std::vector<engine::Color32> with = Draw();
    if (const char* folder = std::getenv("SPRITZ_LOOK_DIR")) {
        const std::string file = std::string("stream_") + GetParam().name + ".png";
        engine::testing::GlTestContext::Get().renderer->SaveScreenshot(std::filesystem::path(folder) / file);
    }
    const engine::Transform& water = *stream.water;
    const int box = 4;
    // 81 pixels, so each check below needs at least 41 of them changed.
    const int area = (2 * box + 1) * (2 * box + 1);
    // 0.7 is half of the 1.4 units between nozzle mouth and hit.
    EXPECT_GT(ChangedPixelsNear(without, with, water.position() + water.forward() * 0.7f, box), area / 2)
        << "the middle of the jet";
    EXPECT_GT(ChangedPixelsNear(without, with, hit, box), area / 2) << "the splash at the hit";
    // A hit near the rim puts the nozzle beyond the edge of the screen.
    const Vec3 nozzle = water.position() - water.forward() * 0.3f;
    const Vec3 onScreen = camera->WorldToScreenPoint(nozzle);
    // The margin keeps the whole square on screen sideways; otherwise the skipped columns would
    // lower the count.
    if (onScreen.x > box && onScreen.x < static_cast<float>(engine::Screen::width() - box)) {
        EXPECT_GT(ChangedPixelsNear(without, with, nozzle, box), area / 2) << "the nozzle";
    }
}

// Cases that leave out the last fields use level 0 and white water.
INSTANTIATE_TEST_SUITE_P(
    Hits, WaterStreamLook,
    ::testing::Values(HitCase{"UpperLeft", {-0.35f, 0.25f, -1.0f}}, HitCase{"Centre", {0.0f, -0.1f, -1.0f}},
                      HitCase{"LowerRight", {0.4f, -0.35f, -1.0f}},
                      HitCase{"TopSprayLevel", {-0.2f, 0.1f, -1.0f}, 7},
                      HitCase{"PaintColour", {-0.2f, 0.1f, -1.0f}, 2, {0.2f, 0.8f, 0.3f, 1.0f}}),
    [](const ::testing::TestParamInfo<HitCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace spritz

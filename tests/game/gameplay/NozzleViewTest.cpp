/*
 * Checks that the nozzle drawn for a water stream stays inside the free part of the screen while
 * its jet still ends at the hit point. The fixture builds a small scene with a camera, a HUD badge
 * and a stream object carrying the NozzleView. Most tests call Direction by hand, passing the
 * previous direction, the wanted one and a time step; the last one runs a real frame and reads the
 * resulting transform.
 */
#include "game/gameplay/NozzleView.hpp"

#include "content/PlayCamera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace spritz {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kCeiling = 780.0f; // the HUD's lowest edge, pixels from the bottom

// The clamp keeps acos from returning NaN when rounding pushes the dot product of near-parallel
// vectors just past 1.
float DegreesBetween(engine::Vec3 a, engine::Vec3 b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

class NozzleViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Screen::SetSize(kWidth, kHeight);
        // Same size as the Screen above, so that canvas layout and camera projection are measured
        // in the same pixels.
        engine::Canvas::SetScreenSizeSource([] { return engine::Vec2(kWidth, kHeight); });
        engine::GameObject& cameraObject = scene().CreateObject("Main Camera");
        cameraObject.SetTag(engine::Camera::kMainCameraTag);
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->SetFieldOfView(content::kPlayCameraFieldOfView);
        cameraObject.transform().SetPosition(
            {0.0f, content::kPlayCameraHeight, -content::kPlayCameraDistance});
        cameraObject.transform().LookAt({0.0f, 0.0f, 0.0f});

        // A HUD band across the top of the screen, down to kCeiling.
        engine::GameObject& canvas = scene().CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& badge = scene().CreateObject("Badge", &canvas.transform());
        // The height is 960 - 780 = 180 pixels; hanging from the top edge, the badge ends at
        // kCeiling.
        engine::RectOf(badge).Place({0.5f, 1.0f}, {300.0f, kHeight - kCeiling}, {0.0f, 0.0f}, {0.5f, 1.0f});

        water = &scene().CreateObject("Water");
        view = &water->AddComponent<NozzleView>();
        view->m_View = &scene().CreateObject("View", &water->transform()).transform();
        view->m_Ceiling = badge.weak();
    }
    // The source is set through a static call and would outlive this fixture, so it is cleared for
    // the tests that follow.
    void TearDown() override { engine::Canvas::SetScreenSizeSource({}); }

    engine::Scene& scene() { return runtime.scene(); }

    // Whether the mouth and the grip of a nozzle spraying `direction` at `hit` are in the free area.
    ::testing::AssertionResult InSight(engine::Vec3 hit, engine::Vec3 direction) const {
        // The view's margin is a fraction of the screen width, also for top and bottom; one pixel
        // is taken off as tolerance for rounding.
        const float margin = view->m_Margin * static_cast<float>(kWidth) - 1.0f;
        for (const float back : {view->m_Reach, view->m_Reach + view->m_Length}) {
            // The direction runs from the nozzle to the hit point, so going back along it is a
            // subtraction.
            const engine::Vec3 screen = camera->WorldToScreenPoint(hit - direction * back);
            if (screen.x < margin || screen.x > kWidth - margin || screen.y < margin ||
                screen.y > kCeiling - margin + 1.0f || screen.z <= 0.0f) {
                return ::testing::AssertionFailure()
                       << "the point " << back << " back is at (" << screen.x << ", " << screen.y << ")";
            }
        }
        return ::testing::AssertionSuccess();
    }

    // Owns the scene whose objects the raw pointers below refer to; they are valid only while it
    // lives.
    engine::Runtime runtime;
    engine::Camera* camera = nullptr;
    engine::GameObject* water = nullptr;
    NozzleView* view = nullptr;
};

struct SightCase {
    const char* what;
    engine::Vec3 hit;
    engine::Vec3 target; // where the stream object aims from
};

TEST_F(NozzleViewTest, TheNozzleStaysOnScreenAndUnderTheHud) {
    const SightCase cases[] = {
        {"LeftEdgeAimedFromFurtherLeft", {-1.0f, 0.2f, -0.6f}, {0.8f, -0.4f, 0.45f}},
        {"RightEdgeAimedFromFurtherRight", {1.0f, 0.2f, -0.6f}, {-0.8f, -0.4f, 0.45f}},
        {"TopAimedFromHighAbove", {0.0f, 1.0f, -0.5f}, {0.0f, -0.9f, 0.43f}},
        {"LowAimedFromBelow", {0.3f, -0.9f, -0.6f}, {0.1f, 0.9f, 0.4f}},
        {"AimedFromTheCameraSide", {0.2f, 0.3f, -0.8f}, {0.0f, -0.3f, -0.95f}},
    };
    for (const SightCase& c : cases) {
        const engine::Vec3 target = glm::normalize(c.target);
        // Passing the target as the previous direction too, with a full second to move, checks the
        // settled pose rather than a swing in progress.
        const engine::Vec3 shown = view->Direction(c.hit, target, target, 1.0f, camera);
        EXPECT_TRUE(InSight(c.hit, shown)) << c.what;
        // The last case aims with z = -0.95, so it passes only if Direction turns it round.
        EXPECT_GT(shown.z, 0.0f) << c.what << ": never from the camera's side";
    }
}

TEST_F(NozzleViewTest, ANozzleAlreadyInSightSpraysFromWhereTheStreamAims) {
    const engine::Vec3 hit{0.3f, 0.0f, -0.7f};
    const engine::Vec3 target = glm::normalize(engine::Vec3{-0.2f, -0.5f, 0.85f});
    // If this pose were out of sight, Direction would have reason to change it and the next check
    // would prove nothing.
    ASSERT_TRUE(InSight(hit, target));
    EXPECT_LT(DegreesBetween(view->Direction(hit, target, target, 1.0f / 60.0f, camera), target), 0.01f);
}

// The stream object's aim flips from one side to the other as the hit point
// crosses the object's middle; the nozzle swings over instead of jumping.
TEST_F(NozzleViewTest, WithinAStrokeTheNozzleSwingsInsteadOfJumping) {
    const engine::Vec3 hit{0.0f, 0.1f, -0.7f};
    const engine::Vec3 left = glm::normalize(engine::Vec3{0.5f, -0.4f, 0.75f});
    // Mirrored in x, the two aims are about 61 degrees apart, so a jump in one frame would far
    // exceed the 8 degrees allowed below.
    const engine::Vec3 right = glm::normalize(engine::Vec3{-0.5f, -0.4f, 0.75f});
    engine::Vec3 shown = view->Direction(hit, left, left, 1.0f, camera);
    float largestStep = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        // Each result goes back in as the previous direction, which is how the swing carries on
        // from frame to frame.
        const engine::Vec3 next = view->Direction(hit, shown, right, 1.0f / 60.0f, camera);
        largestStep = std::max(largestStep, DegreesBetween(shown, next));
        shown = next;
        EXPECT_TRUE(InSight(hit, shown)) << "frame " << frame;
    }
    EXPECT_LT(largestStep, 8.0f) << "no frame jumps";
    // Compared with the settled answer for this aim, not with the raw aim, which Direction may
    // have shifted to keep the nozzle in sight.
    EXPECT_LT(DegreesBetween(shown, view->Direction(hit, right, right, 1.0f, camera)), 1.0f)
        << "and it gets there within a second";
}

TEST_F(NozzleViewTest, TheViewSpraysAtTheStreamObjectsHitPoint) {
    const engine::Vec3 hit{-1.0f, 0.2f, -0.6f};
    const engine::Vec3 target = glm::normalize(engine::Vec3{0.8f, -0.4f, 0.45f});
    water->transform().SetPosition(hit - target * view->m_Reach);
    // An up hint of -z gives the stream object a roll, so the roll check below would fail if the
    // view merely copied its rotation.
    water->transform().SetRotation(engine::LookRotation(target, {0.0f, 0.0f, -1.0f}));
    runtime.Step(engine::Time::kFixedStep);
    const engine::Transform& shown = *view->m_View;
    // Follows the jet from the posed view itself, so an error in either its position or its
    // rotation moves this point off the hit.
    const engine::Vec3 aimedAt = shown.position() + shown.forward() * view->m_Reach;
    EXPECT_LT(glm::length(aimedAt - hit), 1e-3f) << "the jet still lands where the stream hits";
    EXPECT_TRUE(InSight(hit, shown.forward()));
    EXPECT_NEAR(shown.eulerAngles().z, 0.0f, 1e-3f) << "no roll";
}

} // namespace
} // namespace spritz

/*
 * Checks the camera's mapping between world, viewport and screen pixels, in both directions, and
 * how Camera::main() picks a camera. The fixture places a camera at z = -10 looking along +z over
 * a 540 by 960 screen, so the world origin falls on pixel (270, 480). Screen pixels count from the
 * bottom left with y upwards, and the z of a screen point is its depth in front of the camera. The
 * screen size is global state, so TearDown puts the default back for later tests.
 */
#include "engine/render/Camera.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Texture2D.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        camera = &scene.CreateObject("Main Camera").AddComponent<Camera>();
        camera->transform().SetPosition({0.0f, 0.0f, -10.0f});
    }
    void TearDown() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    Scene scene;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, DefaultsAndOriginAtScreenCentre) {
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 60.0f);
    const Vec3 p = camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(p.x, 270.0f, 1e-3f);
    EXPECT_NEAR(p.y, 480.0f, 1e-3f);
    EXPECT_NEAR(p.z, 10.0f, 1e-4f);
}

TEST_F(CameraTest, RightIsPlusXAndUpIsPlusY) {
    EXPECT_GT(camera->WorldToScreenPoint({1.0f, 0.0f, 0.0f}).x, 270.0f);
    EXPECT_GT(camera->WorldToScreenPoint({0.0f, 1.0f, 0.0f}).y, 480.0f);
    // The point lies 10 units behind the camera, and its depth keeps that sign.
    EXPECT_LT(camera->WorldToScreenPoint({0.0f, 0.0f, -20.0f}).z, 0.0f); // behind
}

// With the camera at the origin and turned 90 degrees about y, a point 5 units along +x is
// straight ahead: centre column, depth 5.
TEST_F(CameraTest, QuarterTurnAboutYFacesPlusX) {
    camera->transform().SetPosition({0.0f, 0.0f, 0.0f});
    camera->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    const Vec3 forward = camera->transform().forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
    const Vec3 p = camera->WorldToScreenPoint({5.0f, 0.0f, 0.0f});
    EXPECT_NEAR(p.x, 270.0f, 1e-3f);
    EXPECT_NEAR(p.z, 5.0f, 1e-4f);
    // The same turn brings the camera's right to -z, so +z is now on the left.
    EXPECT_LT(camera->WorldToScreenPoint({5.0f, 0.0f, 1.0f}).x, 270.0f);
}

// Uses a moved, tilted and rolled camera so that a swapped axis or a wrong rotation order cannot
// cancel out as it might in the default pose.
TEST_F(CameraTest, RayThroughPixelMapsBackToThatPixel) {
    camera->transform().SetPosition({1.5f, 2.0f, -8.0f});
    camera->transform().SetEulerAngles({10.0f, -20.0f, 5.0f});
    camera->SetFieldOfView(45.0f);
    const Vec2 pixels[] = {
        {0.0f, 0.0f}, {270.0f, 480.0f}, {539.0f, 959.0f}, {100.0f, 800.0f}, {400.0f, 50.0f}};
    for (const Vec2 px : pixels) {
        const Ray ray = camera->ScreenPointToRay(px);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // Points along one ray share a pixel whatever their distance.
        for (const float distance : {1.0f, 7.5f, 40.0f}) {
            const Vec3 back = camera->WorldToScreenPoint(ray.GetPoint(distance));
            EXPECT_NEAR(back.x, px.x, 0.01f) << distance;
            EXPECT_NEAR(back.y, px.y, 0.01f) << distance;
        }
        // Here z is depth along the view direction, not length along the ray, so 12 must come back
        // as 12 even for a corner pixel.
        const Vec3 world = camera->ScreenToWorldPoint({px.x, px.y, 12.0f});
        const Vec3 again = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(again.x, px.x, 0.01f);
        EXPECT_NEAR(again.z, 12.0f, 1e-3f);
    }
}

TEST_F(CameraTest, ViewportLimitsTheMapping) {
    // The rect is x, y, width and height as shares of the screen. It covers x from 270 to 540 and
    // y from 0 to 480, whose centre is (405, 240).
    camera->SetRect({0.5f, 0.0f, 0.5f, 0.5f});
    const Vec3 p = camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(p.x, 405.0f, 1e-3f);
    EXPECT_NEAR(p.y, 240.0f, 1e-3f);
}

TEST_F(CameraTest, ATargetTextureIsWhatTheViewportMeasures) {
    camera->SetTargetTexture(std::make_shared<Texture2D>(200, 100));
    // The right half of a 200 by 100 texture is 100 by 100 starting at x = 100, hence an aspect of
    // 1 and a centre of (150, 50).
    camera->SetRect({0.5f, 0.0f, 0.5f, 1.0f});
    EXPECT_EQ(camera->pixelRect(), Vec4(100.0f, 0.0f, 100.0f, 100.0f));
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
    const Vec3 p = camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(p.x, 150.0f, 1e-3f);
    EXPECT_NEAR(p.y, 50.0f, 1e-3f);
    camera->SetTargetTexture(nullptr);
    EXPECT_EQ(camera->pixelRect(), Vec4(270.0f, 0.0f, 270.0f, 960.0f)) << "back on the screen";
}

TEST_F(CameraTest, GlMatricesAgreeWithTheEngineMapping) {
    camera->transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    const Vec3 world{0.7f, -0.4f, 3.0f};
    // Matrices apply from right to left: view first, then projection. After the division by w, GL
    // coordinates run from -1 to 1, so (n + 1) / 2 turns them into the 0 to 1 viewport range.
    const Vec4 clip = camera->glProjectionMatrix() * camera->glViewMatrix() * Vec4(world, 1.0f);
    const Vec3 ndc = Vec3(clip) / clip.w;
    const Vec3 expected = camera->WorldToViewportPoint(world);
    EXPECT_NEAR((ndc.x + 1.0f) * 0.5f, expected.x, 1e-4f);
    EXPECT_NEAR((ndc.y + 1.0f) * 0.5f, expected.y, 1e-4f);
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
}

TEST_F(CameraTest, MainPrefersTheTaggedCamera) {
    EXPECT_EQ(Camera::main(), camera);
    auto& tagged = scene.CreateObject("Tagged").AddComponent<Camera>();
    tagged.gameObject().SetTag(Camera::kMainCameraTag);
    // The fixture's camera is not given the tag in this test, so it serves as the fallback: it is
    // chosen before a tagged camera exists and again once that one is disabled.
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::main(), camera);
}

} // namespace
} // namespace engine

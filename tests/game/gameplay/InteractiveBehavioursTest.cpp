/*
 * Runs the drag rotation and the two camera scalers inside a real engine Runtime and checks the
 * resulting transforms and fields of view. Input, time and screen size are global state, so tests
 * reset or restore them around their work. The drag tests feed input frame by frame and compare
 * rotations by angle. The camera tests set the screen size first, configure an inactive camera
 * object and then activate it, which is when the scaler first fits the view.
 */
#include "content/PlayCamera.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/gameplay/CameraScaler.hpp"
#include "game/gameplay/MouseDragRotate.hpp"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace spritz {
namespace {

using engine::Input;
using engine::KeyCode;
using engine::Vec2;
using engine::Vec3;

// A quaternion and its negative are the same rotation, hence the absolute value. The cap at 1
// keeps rounding from pushing acos out of its domain, where it would return NaN. A dot product of
// 0.5 gives 2 * 60 = 120 degrees.
float AngleBetween(engine::Quat a, engine::Quat b) {
    const float dot = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(dot));
}

// Each test starts from fresh global time and input, with one object that carries the component
// under test. Input is reset again at the end so that a pointer or key still held does not reach
// the next test.
class DragRotate : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Time::Reset();
        Input::Reset();
        object.AddComponent<MouseDragRotate>();
    }
    void TearDown() override { Input::Reset(); }

    // One frame with the given input fed first, as a backend does.
    void Frame(const std::function<void()>& feed = {}) {
        // The order matters: the input frame opens first, the events then belong to it, and the
        // step lets the component see them.
        Input::BeginFrame();
        if (feed) {
            feed();
        }
        runtime.Step(engine::Time::kFixedStep);
    }

    // Must stay declared before the object, whose initializer takes it from this runtime's scene.
    engine::Runtime runtime;
    engine::GameObject& object = runtime.scene().CreateObject("Preview");
};

TEST_F(DragRotate, DragTurnsFromTheRotationAtThePress) {
    object.transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    Frame([] { Input::PressPointer({100, 100}); });
    Frame([] { Input::MovePointer({140, 100}); }); // 40 px right: -20 degrees about up
    // The drag is multiplied on the left of the starting rotation, so it turns about the world's
    // up and not the object's own. The rate is half a degree per pixel.
    const engine::Quat expected = engine::AngleAxis(-20.0f, engine::kUp) * engine::EulerToQuat({0, 30, 0});
    EXPECT_LT(AngleBetween(object.transform().rotation(), expected), 0.01f);
    // Moving back to the press point restores the start (no accumulation).
    Frame([] { Input::MovePointer({100, 100}); });
    EXPECT_LT(AngleBetween(object.transform().rotation(), engine::EulerToQuat({0, 30, 0})), 0.01f);
}

TEST_F(DragRotate, VerticalDragTurnsAboutWorldMinusX) {
    Frame([] { Input::PressPointer({100, 100}); });
    Frame([] { Input::MovePointer({100, 120}); }); // 20 px up
    // The same half degree per pixel: 20 px up make -10 degrees about minus X, which equals +10
    // about X.
    const engine::Quat expected = engine::AngleAxis(-10.0f, {-1.0f, 0.0f, 0.0f});
    EXPECT_LT(AngleBetween(object.transform().rotation(), expected), 0.01f);
}

TEST_F(DragRotate, ReleaseEndsTheDrag) {
    Frame([] { Input::PressPointer({100, 100}); });
    Frame([] { Input::ReleasePointer({100, 100}); });
    // Taken after the release frame. If the drag were still on, the following move of 200 px on
    // both axes would turn the object far beyond the tolerance.
    const engine::Quat atRelease = object.transform().rotation();
    Frame([] { Input::MovePointer({300, 300}); });
    EXPECT_LT(AngleBetween(object.transform().rotation(), atRelease), 0.001f);
}

TEST_F(DragRotate, ArrowKeysTurnAHundredDegreesPerSecond) {
    struct Case {
        KeyCode key;
        Vec3 axis;
        float sign;
    };
    for (const Case& c :
         {Case{KeyCode::LeftArrow, engine::kUp, -1.0f}, Case{KeyCode::RightArrow, engine::kUp, 1.0f},
          Case{KeyCode::UpArrow, {-1, 0, 0}, 1.0f}, Case{KeyCode::DownArrow, {-1, 0, 0}, -1.0f}}) {
        // Back to no rotation, so that the turn of one key does not add to the next case's.
        object.transform().SetRotation(engine::kIdentity);
        // The frame of the press already turns the object: 1 + 29 frames make half a second, and
        // 100 degrees per second make 50.
        Frame([&] { Input::PressKey(c.key); });
        for (int i = 1; i < 30; ++i) {
            Frame();
        }
        Frame([&] { Input::ReleaseKey(c.key); });
        // 30 frames held (the release frame no longer counts): 50 degrees.
        const engine::Quat expected = engine::AngleAxis(c.sign * 50.0f, c.axis);
        EXPECT_LT(AngleBetween(object.transform().rotation(), expected), 0.05f) << static_cast<int>(c.key);
    }
}

// A screen size and what the scaler should do there: widened covers both the field of view and the
// canvas match, barMoved the drop of the top bar by 100.
struct ScreenCase {
    int width;
    int height;
    bool widened;
    bool barMoved;
};

class CameraScalerCase : public ::testing::TestWithParam<ScreenCase> {
  protected:
    // The screen size outlives the test, so the default is put back for whichever test runs next.
    void TearDown() override {
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }
};

TEST_P(CameraScalerCase, FitsTallScreens) {
    const ScreenCase& c = GetParam();
    engine::Screen::SetSize(c.width, c.height);
    engine::Runtime runtime;
    engine::Scene& scene = runtime.scene();
    auto& canvas = scene.CreateObject("Canvas").AddComponent<engine::CanvasScaler>();
    canvas.SetMatchWidthOrHeight(1.0f);
    engine::GameObject& bar = scene.CreateObject("TopBar");
    bar.transform().SetLocalPosition({0.0f, 900.0f, 0.0f});

    engine::GameObject& cameraObject = scene.CreateObject("Camera");
    // Kept inactive until the scaler has its canvas and bar. No frame is stepped in this test, so
    // the fit has to be complete when SetActive(true) returns, and references set later would come
    // too late for it.
    cameraObject.SetActive(false);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetFieldOfView(50.0f);
    auto& scaler = cameraObject.AddComponent<CameraScaler>();
    scaler.m_Canvas = &canvas;
    scaler.m_TopBar = {&bar};
    cameraObject.SetActive(true);

    const float ratio = static_cast<float>(c.height) / static_cast<float>(c.width);
    // Half of the extra height goes into the view: for 1080 x 2160, x = 2 / 1.7778 = 1.125, the
    // factor is 1.125 - 0.0625 = 1.0625 and 50 degrees become 53.125. For 0 x 0 the ratio is NaN,
    // but that case expects the plain 50.
    const float x = ratio / 1.7777778f;
    EXPECT_NEAR(camera.fieldOfView(), c.widened ? (x + (x - 1.0f) * -0.5f) * 50.0f : 50.0f, 1e-3f);
    EXPECT_FLOAT_EQ(canvas.matchWidthOrHeight(), c.widened ? 0.0f : 1.0f);
    EXPECT_FLOAT_EQ(bar.transform().localPosition().y, c.barMoved ? 800.0f : 900.0f);
}

// The sizes sit on the limits: exactly 1.8 still counts as normal, while exactly 2.01 already
// moves the bar.
INSTANTIATE_TEST_SUITE_P(Screens, CameraScalerCase,
                         ::testing::Values(ScreenCase{1080, 1920, false, false}, // 16:9
                                           ScreenCase{1000, 1800, false, false}, // exactly 1.8
                                           ScreenCase{1080, 2160, true, false},  // 2.0
                                           ScreenCase{1000, 2010, true, true},   // exactly 2.01
                                           ScreenCase{1080, 2400, true, true},   // 20:9
                                           ScreenCase{0, 0, false, false}));     // no screen yet

// The play camera under a HUD whose rows reach 341 canvas units below the
// top, as a desktop window is resized from shape to shape and back.
TEST(CameraScaler, FramesTheObjectUnderTheHudAndFitsAgainWhenTheScreenChangesSize) {
    engine::Screen::SetSize(540, 960);
    engine::Runtime runtime;
    engine::Scene& scene = runtime.scene();
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    auto& canvasScaler = canvas.AddComponent<engine::CanvasScaler>();
    canvasScaler.SetScreenMatch(engine::CanvasScaler::ScreenMatch::Expand);
    engine::GameObject& row = scene.CreateObject("ProgressBadge", &canvas.transform());
    auto& rowRect = engine::RectOf(row);
    // Hung from the top centre: the row's middle is 305 units down and half its height is 36,
    // which makes the 341 used below.
    rowRect.Place({0.5f, 1.0f}, {380.0f, 72.0f}, {0.0f, -305.0f});
    engine::GameObject& bar = scene.CreateObject("TopBar");
    bar.transform().SetLocalPosition({0.0f, 900.0f, 0.0f});

    engine::GameObject& cameraObject = scene.CreateObject("Camera");
    cameraObject.SetActive(false);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetFieldOfView(content::kPlayCameraFieldOfView);
    cameraObject.transform().SetPosition({0.0f, content::kPlayCameraHeight, -content::kPlayCameraDistance});
    cameraObject.transform().LookAt({0.0f, 0.0f, 0.0f});
    // Kept before the scaler runs, because framing the object under the HUD may turn the camera;
    // the last check compares against it.
    const engine::Quat ownRotation = cameraObject.transform().rotation();
    auto& scaler = cameraObject.AddComponent<CameraScaler>();
    scaler.m_Canvas = &canvasScaler;
    scaler.m_Hud = {&rowRect};
    scaler.m_TopBar = {&bar};
    cameraObject.SetActive(true);

    // Own is the camera as set up, Tall the widened view with the object still centred, and Framed
    // a narrower view that fits the object below the HUD. The steps run on one scene, so each also
    // shows that nothing of the previous shape is left over: the bar goes to 800, stays there, and
    // returns to 900.
    enum class View { Own, Tall, Framed };
    const struct {
        int width;
        int height;
        View view;
        float barY;
    } steps[] = {
        {540, 960, View::Own, 900.0f},      {1080, 2400, View::Tall, 800.0f},
        {1080, 2520, View::Tall, 800.0f}, // the bar drops once only
        {1536, 2048, View::Framed, 900.0f}, {2048, 1536, View::Framed, 900.0f},
        {1920, 1080, View::Framed, 900.0f}, {1920, 1200, View::Framed, 900.0f},
        {540, 960, View::Own, 900.0f},
    };
    for (const auto& step : steps) {
        const std::string shape = std::to_string(step.width) + "x" + std::to_string(step.height);
        engine::Screen::SetSize(step.width, step.height);
        // The new size is picked up during a frame, so one step has to run before anything is
        // measured.
        runtime.Step(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(bar.transform().localPosition().y, step.barY) << shape;
        const float w = static_cast<float>(step.width);
        const float h = static_cast<float>(step.height);
        const engine::Vec3 origin = camera.WorldToScreenPoint({0.0f, 0.0f, 0.0f});
        EXPECT_NEAR(origin.x, w * 0.5f, 0.5f) << shape;
        if (step.view != View::Framed) {
            const float expected = step.view == View::Own
                                       ? 50.0f
                                       : TallScreenFieldOfView(h / w, content::kPlayCameraFieldOfView);
            EXPECT_NEAR(camera.fieldOfView(), expected, 1e-3f) << shape;
            EXPECT_NEAR(origin.y, h * 0.5f, 0.5f) << shape << " keeps the object in the middle";
            continue;
        }
        EXPECT_LT(camera.fieldOfView(), 50.0f) << shape << ": more room than at 16:9, a larger object";
        // Every corner of the box the generator fits each object into, at
        // every turn, lies between the HUD and the bottom edge.
        const float free = h - 341.0f * canvasScaler.ScaleFactor({w, h});
        for (int turn = 0; turn < 8; ++turn) {
            const engine::Quat turned = engine::AngleAxis(45.0f * static_cast<float>(turn), engine::kUp);
            for (int corner = 0; corner < 8; ++corner) {
                // The three bits of the corner number choose the sign on each axis: corner 5 is
                // (1.15, -1, 1.15).
                const engine::Vec3 local{(corner & 1) != 0 ? 1.15f : -1.15f, (corner & 2) != 0 ? 1.0f : -1.0f,
                                         (corner & 4) != 0 ? 1.15f : -1.15f};
                const engine::Vec3 at = camera.WorldToScreenPoint(turned * local);
                // Screen y grows upwards from the bottom edge, so 0 is the lower limit and the
                // HUD's lower edge the upper one.
                EXPECT_GE(at.y, 0.0f) << shape;
                EXPECT_LE(at.y, free) << shape;
            }
        }
    }
    EXPECT_LT(AngleBetween(cameraObject.transform().rotation(), ownRotation), 0.01f)
        << "back at 9:16 the camera looks where it did";
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

TEST(CameraScaler2, WidensTheSixtyDegreeCameraOnTallScreensOnly) {
    // 1920 / 1080 is 16:9 and leaves 60 degrees alone. Both passes set the screen before building
    // their own runtime, since the scaler reads the size on activation.
    for (const auto& [height, expected] :
         {std::pair{1920, 60.0f}, std::pair{2400, TallScreenFieldOfView(2400.0f / 1080.0f, 60.0f)}}) {
        engine::Screen::SetSize(1080, height);
        engine::Runtime runtime;
        engine::GameObject& object = runtime.scene().CreateObject("Camera");
        object.SetActive(false);
        auto& camera = object.AddComponent<engine::Camera>();
        camera.SetFieldOfView(60.0f);
        object.AddComponent<CameraScaler2>();
        object.SetActive(true);
        EXPECT_NEAR(camera.fieldOfView(), expected, 1e-3f) << height;
    }
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    // 20:9 is 1.25 times as tall as 16:9: the view opens by an eighth.
    EXPECT_NEAR(TallScreenFieldOfView(2.2222222f, 60.0f), 67.5f, 1e-3f);
}

} // namespace
} // namespace spritz

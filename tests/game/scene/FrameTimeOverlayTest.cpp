/*
 * Runs one layout check over five screen shapes, portrait and landscape. Each run sets the shared
 * screen size, builds the play scene at it, then compares the tutorial hint's rectangle, read from
 * the live scene, with the one FPSDisplay gives for that width and height.
 */
#include "engine/core/GameObject.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/services/FPSDisplay.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/UIIngame.hpp"
#include "tests/game/scene/PlaySceneHarness.hpp"

#include <string>

namespace spritz {
namespace {

struct Shape {
    const char* name;
    int width;
    int height;
};

class FrameTimeOverlay : public PlaySceneTest, public ::testing::WithParamInterface<Shape> {
  protected:
    // The screen size is static and outlives the fixture, so without this reset later tests would
    // start at the last shape's size.
    ~FrameTimeOverlay() override {
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }
};

// The developer's frame-time line sits under the first level's hint, clear
// of it, and whole on the screen.
TEST_P(FrameTimeOverlay, StaysClearOfTheTutorialHint) {
    const Shape shape = GetParam();
    engine::Screen::SetSize(shape.width, shape.height);
    Build();
    Frames(2);
    engine::CanvasGroup* tutorial = PlayScene::Instance()->m_UIIngame->m_Tutorial;
    ASSERT_TRUE(tutorial != nullptr && tutorial->gameObject().activeInHierarchy());
    engine::Transform* pill = tutorial->transform().Find("HintBack");
    ASSERT_NE(pill, nullptr);
    const engine::UiRect hint = engine::RectOf(pill->gameObject()).ScreenRect();  // origin bottom left
    const engine::UiRect line = FPSDisplay::LabelRect(shape.width, shape.height); // origin top left
    // Flips the line's top edge to the hint's bottom-left origin: at height 960, a y of 900
    // becomes 60, and smaller now means lower.
    const float lineTop = static_cast<float>(shape.height) - line.y;
    EXPECT_LT(lineTop, hint.y) << "the line reaches into the hint";
    EXPECT_GE(line.y + line.height, 0.0f);
    EXPECT_LE(line.y + line.height, static_cast<float>(shape.height));
    EXPECT_GE(line.height, 19.0f) << "readable";
}

// The shape's name becomes part of the gtest name, so it must be unique here and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(, FrameTimeOverlay,
                         ::testing::Values(Shape{"Phone16x9", 540, 960}, Shape{"TallPhone", 1080, 2400},
                                           Shape{"TabletPortrait", 1536, 2048},
                                           Shape{"TabletLandscape", 2048, 1536},
                                           Shape{"Desktop16x9", 1920, 1080}),
                         [](const auto& shape) { return std::string{shape.param.name}; });

} // namespace
} // namespace spritz

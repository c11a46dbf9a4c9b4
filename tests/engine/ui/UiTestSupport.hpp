/*
 * Gives UI tests a scene, a canvas and a screen size they can change without a window. SetScreen
 * installs a callback as the canvas code's size source, MakeCanvas builds a scaled root, and
 * Element hangs children under a parent. A fixture with its own SetUp calls this one first and can
 * then replace the source.
 */
#pragma once

#include "engine/core/Scene.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>
#include <string>

namespace engine::test {

// A scene with one scaled canvas on a screen of a chosen size.
class UiFixture : public ::testing::Test {
  protected:
    void SetScreen(Vec2 size) {
        m_screen = size;
        Canvas::SetScreenSizeSource([this] { return m_screen; });
    }
    void SetUp() override { SetScreen({1080.0f, 1920.0f}); }
    // The source holds a pointer to this fixture, which is destroyed after its test, so it has to
    // be cleared here.
    void TearDown() override { Canvas::SetScreenSizeSource({}); }

    Canvas& MakeCanvas(float match = 0.0f, int sortingOrder = 0) {
        GameObject& root = scene.CreateObject("Canvas");
        root.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(match);
        Canvas& canvas = root.AddComponent<Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        canvas.Refresh();
        return canvas;
    }

    // A child element anchored at one point of its parent.
    GameObject& Element(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 size,
                        Vec2 position = Vec2{0.0f}) {
        GameObject& object = scene.CreateObject(name, &parent.transform());
        RectOf(object).Place(anchor, size, position);
        return object;
    }

    Scene scene;
    Vec2 m_screen{1080.0f, 1920.0f};
};

// Compares field by field with a tolerance because scaled positions carry float rounding; a
// failure names the field that is off.
inline void ExpectRectNear(const UiRect& actual, const UiRect& expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

} // namespace engine::test

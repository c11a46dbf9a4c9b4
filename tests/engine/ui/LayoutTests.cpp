/*
 * Tests how anchored rectangles turn into screen rectangles, and how the canvas scale is derived
 * from the screen size. Most expected numbers follow from a 1080 x 1920 reference, with y growing
 * upwards from the bottom. A canvas works from the screen size, so the screen is set before the
 * canvas is made, or the canvas is refreshed afterwards. The scaler is also tested alone, since it
 * needs just a screen size.
 */
#include "UiTestSupport.hpp"
#include "engine/core/GameObject.hpp"

namespace engine::test {
namespace {

using LayoutTest = UiFixture;

struct LayoutCase {
    const char* name;
    Vec2 screen;
    // 0 scales by the screen's width and 1 by its height.
    float match;
    // Anchors are fractions of the parent. The size is the span between them plus sizeDelta, and
    // position offsets the pivot from the anchor. For the top-right row the pivot lands at {1060,
    // 1880}, and taking off 300 x 150 gives {760, 1730}. For the stretched row 1080 - 100 = 980,
    // centred, leaves 50 on each side.
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
    UiRect expected; // screen pixels
};

// Tall phone: 1080 x 2340 (9:19.5). Matching width keeps the scale at 1 and
// gives the canvas 2340 units of height; matching height scales by
// 2340 / 1920 = 1.21875 and leaves 886.15 units of width.
const LayoutCase kLayoutCases[] = {
    {"centred box at reference",
     {1080, 1920},
     0.0f,
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {200, 100},
     {0, 0},
     {440, 910, 200, 100}},
    {"top-right corner at reference",
     {1080, 1920},
     0.0f,
     {1, 1},
     {1, 1},
     {1, 1},
     {300, 150},
     {-20, -40},
     {760, 1730, 300, 150}},
    {"stretched with insets at reference",
     {1080, 1920},
     0.0f,
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {-100, -200},
     {0, 0},
     {50, 100, 980, 1720}},
    {"bottom bar, stretched across",
     {1080, 1920},
     0.0f,
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 180},
     {0, 0},
     {0, 0, 1080, 180}},
    {"top-right corner on a tall phone, width matched",
     {1080, 2340},
     0.0f,
     {1, 1},
     {1, 1},
     {1, 1},
     {300, 150},
     {-20, -40},
     {760, 2150, 300, 150}},
    {"centred box on a tall phone, height matched",
     {1080, 2340},
     1.0f,
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {200, 100},
     {0, 0},
     {540 - 121.875f, 1170 - 60.9375f, 243.75f, 121.875f}},
    {"full-width bar on a tall phone, height matched",
     {1080, 2340},
     1.0f,
     {0, 1},
     {1, 1},
     {0.5f, 1},
     {0, 100},
     {0, 0},
     {0, 2340 - 121.875f, 1080, 121.875f}},
};

TEST_F(LayoutTest, AnchoredRectanglesLandOnTheirScreenRectangles) {
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(c.name);
        // The screen size goes in before the canvas is made, because the canvas scale depends on
        // it. With height matched on the tall phone, a width of 200 becomes 200 x 1.21875 = 243.75
        // pixels.
        SetScreen(c.screen);
        Canvas& canvas = MakeCanvas(c.match);
        GameObject& object = scene.CreateObject("element", &canvas.transform());
        RectTransform& rt = RectOf(object);
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.position);
        ExpectRectNear(rt.ScreenRect(), c.expected);
    }
}

TEST_F(LayoutTest, ScalerBlendsWidthAndHeightLogarithmically) {
    CanvasScaler scaler;
    // Blending logarithms at 0.5 gives the geometric mean of the two ratios. For 2160 x 1920 these
    // are 2 and 1, so the factor is the square root of 2, where a plain average would give 1.5.
    const struct {
        Vec2 screen;
        float match;
        float factor;
    } cases[] = {
        {{1080, 1920}, 0.0f, 1.0f},     {{540, 960}, 0.5f, 0.5f},        {{1080, 2340}, 0.0f, 1.0f},
        {{1080, 2340}, 1.0f, 1.21875f}, {{1080, 2340}, 0.5f, 1.103970f}, {{2160, 1920}, 0.5f, 1.414214f},
    };
    for (const auto& c : cases) {
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.ScaleFactor(c.screen), c.factor, 1e-4f) << c.screen.x << "x" << c.screen.y;
    }
    // A zero size has no logarithm to blend, and canvas sizes are found by dividing by this
    // factor, so it must not be zero.
    EXPECT_FLOAT_EQ(scaler.ScaleFactor({0, 0}), 1.0f) << "a minimised window keeps a usable scale";
    scaler.SetReferenceResolution({0, 100});
    EXPECT_EQ(scaler.referenceResolution(), CanvasScaler::kReferenceResolution) << "a broken size is refused";
}

// Expand keeps the whole reference on screen: the width decides on taller
// screens, the height on wider ones, and the two meet at the reference shape.
TEST_F(LayoutTest, ExpandMatchesByTheShapeOfTheScreen) {
    CanvasScaler scaler;
    scaler.SetScreenMatch(CanvasScaler::ScreenMatch::Expand);
    scaler.SetMatchWidthOrHeight(0.5f); // not used by Expand
    // Expand takes the smaller of the two ratios. For 1536 x 2048 they are 1.422 and 1.067, so
    // height decides and the canvas is 1536 / 1.067 = 1440 wide. When both are equal, as for 540 x
    // 960, the match is 0.
    const struct {
        Vec2 screen;
        float match;
        Vec2 canvas;
    } cases[] = {
        {{540, 960}, 0.0f, {1080, 1920}},       {{1080, 2520}, 0.0f, {1080, 2520}},
        {{1536, 2048}, 1.0f, {1440, 1920}},     {{2048, 1536}, 1.0f, {2560, 1920}},
        {{1920, 1080}, 1.0f, {3413.33f, 1920}}, {{1080, 1920}, 0.0f, {1080, 1920}},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(scaler.MatchFor(c.screen), c.match) << c.screen.x << "x" << c.screen.y;
        const Vec2 canvas = c.screen / scaler.ScaleFactor(c.screen);
        EXPECT_NEAR(canvas.x, c.canvas.x, 0.05f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(canvas.y, c.canvas.y, 0.05f) << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(LayoutTest, ChildrenFollowAParentThatMovesScalesAndTurns) {
    Canvas& canvas = MakeCanvas();
    GameObject& panel = Element("panel", canvas.gameObject(), {0.5f, 0.5f}, {400, 400});
    // The panel's top-right corner is at {740, 1160}, so the child's centre is at {690, 1110},
    // which is {150, 150} from the panel's centre.
    GameObject& child = Element("child", panel, {1, 1}, {100, 100}, {-50, -50});
    ExpectRectNear(RectOf(child).ScreenRect(), {640, 1060, 100, 100});

    // Scaling about the panel's centre doubles both that distance and the child's size: the centre
    // moves to {840, 1260} and the rectangle starts 100 before it.
    panel.transform().SetLocalScale({2, 2, 1});
    ExpectRectNear(RectOf(child).ScreenRect(), {740, 1160, 200, 200});

    panel.transform().SetLocalScale({1, 1, 1});
    panel.transform().SetLocalEulerAngles({0, 0, 90});
    // A quarter turn about the panel's centre moves the top-right child to the top left.
    ExpectRectNear(RectOf(child).ScreenRect(), {340, 1060, 100, 100}, 0.05f);
}

TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    Canvas& canvas = MakeCanvas();
    GameObject& badge = Element("badge", canvas.gameObject(), {1, 1}, {100, 100}, {-100, -100});
    RectTransform& rt = RectOf(badge);
    ExpectRectNear(rt.ScreenRect(), {930, 1770, 100, 100});
    // A tween writes the Transform; the element keeps that place relative to its anchor.
    badge.transform().SetLocalPosition(badge.transform().localPosition() + Vec3{-30, 0, 0});
    // The move of -30 is added to the anchored offset of -100. If the offset were not updated, the
    // next layout would put the badge back.
    EXPECT_NEAR(rt.anchoredPosition().x, -130.0f, 1e-4f);
    // The screen grows taller: the badge stays at the top-right corner.
    SetScreen({1080, 2340});
    // The canvas does not have the new height until it is refreshed. The badge then keeps its
    // distance from the corner: 1080 - 130 - 50 = 900 and 2340 - 100 - 50 = 2190.
    canvas.Refresh();
    ExpectRectNear(rt.ScreenRect(), {900, 2190, 100, 100});
}

TEST_F(LayoutTest, CanvasPointConversionsMatchTheHudFormulas) {
    SetScreen({1080, 2340});
    Canvas& canvas = MakeCanvas(1.0f);
    const Vec2 size = canvas.size();
    // The point is three quarters of the way along both axes, so measured from the centre it lies
    // a quarter of the canvas size to the right and up.
    const Vec2 centre = canvas.ScreenToCanvasCentre({810, 1755});
    EXPECT_NEAR(centre.x, 810.0f / 1080.0f * size.x - size.x * 0.5f, 1e-3f);
    EXPECT_NEAR(centre.y, 1755.0f / 2340.0f * size.y - size.y * 0.5f, 1e-3f);
    // The offset is counted from the top-right corner in canvas units. At a scale of 1.21875, 100
    // units are 121.875 pixels, so x comes to 958.125.
    const Vec2 screen = canvas.CanvasTopRightToScreen({-100, -200});
    EXPECT_NEAR(screen.x, (size.x - 100.0f) / size.x * 1080.0f, 1e-3f);
    EXPECT_NEAR(screen.y, (size.y - 200.0f) / size.y * 2340.0f, 1e-3f);
}

} // namespace
} // namespace engine::test

/*
 * Checks what the UI renderer would draw by reading the batches it builds from a scene, with no
 * pixels involved. A batch is a texture, null for plain images, and a run of vertices, four to a
 * quad, in screen pixels with y upwards. Elements are drawn in the order they were created, so the
 * tests build their scene in that order and then look up batches and vertices by index. The
 * expected positions assume a screen of 1080 x 1920 until a test sets another.
 */
#include "UiTestSupport.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Gui.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/ShapeSprites.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiRenderer.hpp"

#include <algorithm>
#include <string>

namespace engine::test {
namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// A frame-time style overlay: one label in the top-left corner each frame.
class Overlay : public GuiBehaviour {
  public:
    // The font size is two percent of the screen height in whole pixels: 1920 * 2 / 100 gives 38.
    // The rectangle's y counts down from the top of the screen, so screen.y - 200 puts the label
    // 200 pixels above the bottom edge.
    void OnGui() override {
        const Vec2 screen = Canvas::ScreenSize();
        const int size = static_cast<int>(screen.y) * 2 / 100;
        GuiStyle style;
        style.fontSize = size;
        style.fontStyle = FontStyle::Bold;
        style.font = kFont;
        Gui::Label({0, screen.y - 200, screen.x, static_cast<float>(size)}, "16.7 ms (60 fps)", style);
    }
};

using UiRendererTest = UiFixture;

// A page sliding past the edge of its card: what is beyond the mask is cut
// off, texture coordinates with it; what is wholly beyond is not drawn.
TEST_F(UiRendererTest, AMaskCutsTheGraphicsBelowItToItsRectangle) {
    // Measured from the canvas centre, the mask spans -100 to 100 across. "half" spans 0 to 200,
    // so its right half is cut; "gone" spans 250 to 350 and is dropped whole. "outside" has the
    // same place as "gone" but hangs from the canvas, which shows that the mask acts on its own
    // children and not on a region of the screen.
    Canvas& canvas = MakeCanvas();
    GameObject& window = Element("window", canvas.gameObject(), {0.5f, 0.5f}, {200, 200});
    window.AddComponent<RectMask>();
    GameObject& half = Element("half", window, {0.5f, 0.5f}, {200, 100}, {100, 0});
    half.AddComponent<Image>();
    GameObject& gone = Element("gone", window, {0.5f, 0.5f}, {100, 100}, {300, 0});
    gone.AddComponent<Image>();
    GameObject& outside = Element("outside", canvas.gameObject(), {0.5f, 0.5f}, {100, 100}, {300, 0});
    outside.AddComponent<Image>();

    UiRenderer ui;
    const auto& batches = ui.BuildBatches(scene);
    // None of the images has a sprite, so they share the null texture and cutting one doesn't
    // split the batch.
    ASSERT_EQ(batches.size(), 1u);
    const std::vector<SpriteVertex>& quads = batches[0].quads;
    ASSERT_EQ(quads.size(), 8u) << "the half inside, and the image under no mask; nothing of the one beyond";
    const UiRect mask = RectOf(window).ScreenRect();
    // Corners run bottom-left, bottom-right, top-left, top-right, so 0 and 1 give the cut width
    // and 2 the top edge. The top is uncut because the element is 100 high in a mask of 200. Index
    // 4 starts the second quad.
    EXPECT_NEAR(quads[0].position.x, RectOf(half).ScreenRect().x, 1e-3f);
    EXPECT_NEAR(quads[1].position.x, mask.max().x, 1e-3f) << "cut at the mask's right edge";
    EXPECT_NEAR(quads[1].uv.x, 0.5f, 1e-3f) << "half of the texture across";
    EXPECT_NEAR(quads[2].position.y, RectOf(half).ScreenRect().max().y, 1e-3f);
    EXPECT_NEAR(quads[4].position.x, RectOf(outside).ScreenRect().x, 1e-3f);
}

TEST_F(UiRendererTest, GraphicsSharingATextureShareABatch) {
    Canvas& canvas = MakeCanvas();
    const auto atlas = RoundedRectSprite(20);
    auto image = [&](const char* name, std::shared_ptr<const Sprite> sprite) {
        GameObject& object = Element(name, canvas.gameObject(), {0.5f, 0.5f}, {100, 100});
        object.AddComponent<Image>().SetSprite(std::move(sprite));
    };
    // Only neighbours in drawing order can share a batch. The label between "b" and "c" ends the
    // first atlas run; adding "c" to that run would draw it beneath the label instead of above it.
    // The result is a and b, the label, c, then d and e.
    image("a", atlas);
    image("b", atlas);
    GameObject& label = Element("label", canvas.gameObject(), {0.5f, 0.5f}, {300, 100});
    label.AddComponent<Text>().SetText("Shop");
    label.GetComponent<Text>()->SetFont(kFont);
    image("c", atlas);
    image("d", nullptr);
    image("e", nullptr);

    UiRenderer ui;
    const auto batches = ui.BuildBatches(scene);
    ASSERT_EQ(batches.size(), 4u) << "atlas x2 | label | atlas | plain x2";
    EXPECT_EQ(batches[0].quads.size(), 2u * 4u) << "two plain images, four corners each";
    EXPECT_EQ(batches[0].texture, atlas->texture);
    EXPECT_NE(batches[1].texture, nullptr);
    // An image with a null sprite still draws a quad but has no texture, so "d" and "e" form a
    // batch apart from the atlas.
    EXPECT_EQ(batches[3].texture, nullptr);
    EXPECT_EQ(batches[3].quads.size(), 2u * 4u);
}

TEST_F(UiRendererTest, ACornerElementIsDrawnAtTheCornerAfterTheScreenChangesShape) {
    Canvas& canvas = MakeCanvas();
    // Anchored to the top-right corner, the badge has its centre 60 pixels in from both edges and
    // is 100 wide, so its own corner lies 10 pixels in: 1080 - 60 + 50 = 1070 and 1920 - 60 + 50 =
    // 1910.
    GameObject& badge = Element("badge", canvas.gameObject(), {1, 1}, {100, 100}, {-60, -60});
    badge.AddComponent<Image>();
    UiRenderer ui;
    // Builds the batches anew on each call and takes the largest x and y of the first one. The
    // start value sets both components far below any vertex, and at() throws if nothing was drawn.
    auto topRight = [&] {
        const auto batches = ui.BuildBatches(scene);
        Vec2 corner{-1e9f};
        for (const SpriteVertex& v : batches.at(0).quads) {
            corner = glm::max(corner, v.position);
        }
        return corner;
    };
    EXPECT_EQ(topRight(), Vec2(1070, 1910));
    SetScreen({1080, 2340}); // nothing asks the badge where it is: only drawing
    // Only the height grew, so x stays at 1070 and y moves up by 420 to 2330.
    EXPECT_EQ(topRight(), Vec2(1070, 2330));
}

TEST_F(UiRendererTest, TheImmediateLabelSitsInItsTopLeftRectangle) {
    // No canvas is made and nothing here calls OnGui directly: building the batches is what runs
    // it and collects its label.
    scene.CreateObject("fps").AddComponent<Overlay>();
    UiRenderer ui;
    const auto batches = ui.BuildBatches(scene);
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0].quads.size(), 4u);
    float left = 1e9f;
    float top = -1e9f;
    for (const SpriteVertex& v : batches[0].quads) {
        left = std::min(left, v.position.x);
        top = std::max(top, v.position.y);
    }
    // On a 1920-pixel-high screen: 1720 pixels from the top, at the left edge.
    EXPECT_FLOAT_EQ(left, 0.0f);
    // The label's y of 1720 is measured downwards and the vertices upwards, so its top edge lies
    // at 200.
    EXPECT_FLOAT_EQ(top, 1920.0f - 1720.0f);
    EXPECT_EQ(batches[0].quads[0].color, Color::White());
    // The overlay adds no Text component that could persist, so the label appears again only if
    // OnGui runs for this build too.
    EXPECT_TRUE(ui.BuildBatches(scene).size() == 1u) << "asked again next frame, drawn again";
}

TEST_F(UiRendererTest, GraphicsOfInactiveObjectsAndTransparentGroupsAreSkippedOrFaded) {
    Canvas& canvas = MakeCanvas();
    GameObject& shown = Element("shown", canvas.gameObject(), {0.5f, 0.5f}, {100, 100});
    shown.AddComponent<Image>();
    GameObject& hidden = Element("hidden", canvas.gameObject(), {0.5f, 0.5f}, {100, 100});
    hidden.AddComponent<Image>();
    hidden.SetActive(false);
    UiRenderer ui;
    auto batches = ui.BuildBatches(scene);
    ASSERT_EQ(batches.size(), 1u);
    // Four vertices are one quad; a hidden image that was still drawn would share the texture and
    // make it eight in the same batch, so the batch count alone wouldn't show it.
    EXPECT_EQ(batches[0].quads.size(), 4u);
    // The group sits on the canvas object, two levels of nothing but inheritance: the image's own
    // alpha stays 1 and is multiplied by 0.25 when the vertices are built.
    canvas.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.25f);
    batches = ui.BuildBatches(scene);
    EXPECT_FLOAT_EQ(batches[0].quads[0].color.a, 0.25f);
}

// A fully transparent graphic would change no pixel: it costs no batch and
// no fill, whether its own colour, its tint or a group above makes it so.
TEST_F(UiRendererTest, FullyTransparentGraphicsAreLeftOut) {
    // Each case changes the banner or the group that holds it, and names the batches that should
    // remain. The lambdas capture nothing, which is what lets them convert to plain function
    // pointers.
    struct Case {
        const char* what;
        void (*fade)(GameObject& element, GameObject& group);
        std::size_t batches;
    };
    // The last row guards the limit from the other side: an alpha of 0.01 is about 2.5 of 255, so
    // it can still change a pixel and must be drawn.
    const Case cases[] = {
        {"opaque", [](GameObject&, GameObject&) {}, 2u},
        {"own alpha 0", [](GameObject& e, GameObject&) { e.GetComponent<Image>()->SetAlpha(0.0f); }, 1u},
        {"tint alpha 0",
         [](GameObject& e, GameObject&) {
             e.GetComponent<Image>()->SetTint({1.0f, 1.0f, 1.0f, 0.0f});
         },
         1u},
        {"group alpha 0", [](GameObject&, GameObject& g) { g.AddComponent<CanvasGroup>().SetAlpha(0.0f); },
         1u},
        {"nearly transparent", [](GameObject& e, GameObject&) { e.GetComponent<Image>()->SetAlpha(0.01f); },
         2u},
    };
    for (const Case& c : cases) {
        // Every case starts from an empty scene; elements left from the case before would add
        // batches of their own.
        scene.Unload();
        Canvas& canvas = MakeCanvas();
        const auto atlas = RoundedRectSprite(20);
        // The plain image has no texture and the banner uses the atlas, so they can't merge. Two
        // batches mean the banner was drawn, one that it was left out.
        Element("plain", canvas.gameObject(), {0.5f, 0.5f}, {100, 100}).AddComponent<Image>();
        GameObject& group = Element("group", canvas.gameObject(), {0.5f, 0.5f}, {300, 300});
        GameObject& banner = Element("banner", group, {0.5f, 0.5f}, {300, 100});
        banner.AddComponent<Image>().SetSprite(atlas);
        c.fade(banner, group);
        UiRenderer ui;
        const auto& batches = ui.BuildBatches(scene);
        EXPECT_EQ(batches.size(), c.batches) << c.what;
        // The plain image comes first, so the banner's batch is at index 1, which exists only when
        // two are expected.
        if (c.batches == 2u) {
            EXPECT_EQ(batches[1].texture, atlas->texture) << c.what;
        }
    }
}

} // namespace
} // namespace engine::test

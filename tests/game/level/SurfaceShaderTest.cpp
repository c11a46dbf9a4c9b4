/*
 * Renders one quad through the real renderer and reads the frame back, so the shader is checked by
 * the pixels it produces. The fixture builds a camera, a light and a quad whose mask splits it
 * into four vertical stripes. Each test changes the material or a texture, calls Draw to refresh
 * the stored pixels, then samples a stripe. Stripe reads whatever the last Draw left, so a change
 * shows only after another Draw. Expected colours are worked out by hand from blue for the clean
 * look and orange for the dirt.
 */
#include "game/level/SurfaceShader.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DirectionalLight.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "tests/engine/render/GlTestContext.hpp"

#include <gtest/gtest.h>

namespace spritz {
namespace {

using engine::testing::GlTestContext;

// A quad filling most of the view, lit by ambient light only, so a pixel
// shows the surface colour itself.
class SurfaceShaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        REQUIRE_GL();
        RegisterSurfaceShader();
        camera = &scene.CreateObject("Camera").AddComponent<engine::Camera>();
        camera->transform().SetPosition({0.0f, 0.0f, -2.0f});
        auto& light = scene.CreateObject("Light").AddComponent<engine::DirectionalLight>();
        light.color = engine::Color::Black();
        light.ambient = engine::Color::White();

        // The green fill is wholly overwritten below: the four texels become white and differ only
        // in alpha, 0, 1/3, 2/3 and 1. Point filtering keeps each stripe flat, so a sample that
        // lands slightly off the middle still reads a single mask value.
        mask = std::make_shared<engine::Texture2D>(4, 1, engine::Color32{0, 255, 0, 255}, "mask");
        mask->SetFilterMode(engine::FilterMode::Point);
        const std::uint8_t alphas[] = {0, 85, 170, 255};
        for (int x = 0; x < 4; ++x) {
            mask->SetPixel32(x, 0, {255, 255, 255, alphas[x]});
        }
        mask->Apply();
        material = std::make_shared<engine::Material>("Surface");
        // A single blue texel makes the clean look the same everywhere, so a difference between
        // stripes comes from the mask or the paint.
        material->SetMainTexture(std::make_shared<engine::Texture2D>(1, 1, engine::Color32{0, 0, 255, 255}));
        material->SetColor("_DirtColor", {0.8f, 0.4f, 0.0f, 1.0f});
        material->SetTexture("_MaskTex", mask);
        scene.CreateObject("Quad").AddComponent<engine::MeshRenderer>(engine::MakeQuad(1.2f, 2.0f), material);
    }

    // The colour drawn at the middle of stripe `column` (of four across the quad).
    engine::Color32 Stripe(int column) {
        // The quad is 1.2 wide and centred on 0, so it runs from -0.6 to 0.6 and a stripe is 0.3
        // wide. Column 0 has its middle at -0.45 and column 3 at 0.45.
        const float x = -0.45f + 0.3f * static_cast<float>(column);
        const engine::Vec3 p = camera->WorldToScreenPoint({x, 0.0f, 0.0f});
        // The pixels are stored row by row, so the index is x + y * width. Both coordinates are
        // truncated before that sum; a fractional y times the width would land in the wrong
        // column.
        return pixels[static_cast<std::size_t>(static_cast<int>(p.x) +
                                               static_cast<int>(p.y) * engine::Screen::width())];
    }

    // Runs one complete frame and keeps a copy of it. The upload counts that a test reads from the
    // renderer afterwards are those of this latest frame.
    void Draw() {
        engine::Renderer& r = *GlTestContext::Get().renderer;
        r.BeginFrame();
        r.RenderScene(scene);
        r.EndFrame();
        pixels = r.ReadPixels();
    }

    engine::Scene scene;
    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::Texture2D> mask;
    std::shared_ptr<engine::Material> material;
    std::vector<engine::Color32> pixels;
};

// Compares red, green and blue only; alpha is ignored, which is why the expected colours leave it
// out. The tolerance absorbs rounding in the blend and in the 8-bit frame.
void ExpectNear(engine::Color32 actual, engine::Color32 expected, int tolerance, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

TEST_F(SurfaceShaderTest, MaskAlphaBlendsSmoothlyFromCleanToDirt) {
    Draw();
    // smoothstep of the mask alpha: 0, 0.26, 0.74, 1 of the way to the dirt.
    ExpectNear(Stripe(0), {0, 0, 255}, 3, "alpha 0 shows the clean look");
    // With alpha 1/3 the smoothstep is 3/9 - 2/27 = 0.26. Red is then 0.26 * 204 = 53, green 0.26
    // * 102 = 26 and blue 0.74 * 255 = 189.
    ExpectNear(Stripe(1), {53, 26, 189}, 4, "alpha 1/3");
    ExpectNear(Stripe(2), {151, 76, 66}, 4, "alpha 2/3");
    ExpectNear(Stripe(3), {204, 102, 0}, 3, "alpha 1 shows the dirt");
}

TEST_F(SurfaceShaderTest, ChangedRectangleReachesTheScreenAndOnlyItIsSent) {
    Draw();
    // Only the leftmost texel changes, from alpha 0 to 255. The Draw above has already sent the
    // whole mask, so the next frame has just this texel left to send.
    mask->SetPixel32(0, 0, {255, 255, 255, 255});
    mask->Apply();
    Draw();
    ExpectNear(Stripe(0), {204, 102, 0}, 3, "the stamped texel is dirt now");
    // One texel is four 8-bit channels, 4 bytes; the whole 4 by 1 mask would be 16.
    EXPECT_EQ(GlTestContext::Get().renderer->stats().uploadedBytes, 4u) << "one texel sent, not the texture";
    Draw();
    EXPECT_EQ(GlTestContext::Get().renderer->stats().textureUploads, 0u) << "nothing changed, nothing sent";
}

TEST_F(SurfaceShaderTest, PaintLayerCoversBothLooks) {
    auto paint = std::make_shared<engine::Texture2D>(4, 1, engine::Color32{0, 0, 0, 0});
    paint->SetFilterMode(engine::FilterMode::Point);
    paint->SetPixel32(3, 0, {0, 255, 0, 255});
    // Alpha 128 is about half: red becomes 128 and the blue beneath keeps 255 - 128 = 127.
    paint->SetPixel32(0, 0, {255, 0, 0, 128});
    paint->Apply();
    material->SetTexture("_ColorTex", paint);
    Draw();
    ExpectNear(Stripe(3), {0, 255, 0}, 3, "opaque paint over the dirt");
    ExpectNear(Stripe(0), {128, 0, 127}, 4, "half paint over the clean look");
    ExpectNear(Stripe(2), {151, 76, 66}, 4, "no paint: unchanged");
}

TEST_F(SurfaceShaderTest, ShineBandSweepsAcross) {
    Draw();
    const engine::Color32 before = Stripe(3);
    material->SetFloat("_Width", 0.3f);
    material->SetFloat("_TimeController", 0.0f);
    Draw();
    ExpectNear(Stripe(3), before, 2, "at the start the band is off the object");
    material->SetFloat("_TimeController", 0.5f);
    Draw();
    // The centre lies where stripes 1 and 2 meet, whose green is 26 and 76 without a band. A green
    // above 200 can therefore come only from the shine.
    const engine::Vec3 centre = camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f});
    const engine::Color32 lit = pixels[static_cast<std::size_t>(
        static_cast<int>(centre.x) + static_cast<int>(centre.y) * engine::Screen::width())];
    EXPECT_GT(lit.g, 200) << "half way the band crosses the centre";
    material->SetFloat("_Width", 0.0f);
    Draw();
    ExpectNear(Stripe(3), before, 2, "no width, no band");
}

TEST_F(SurfaceShaderTest, UnsetMaskAndDirtColourTakeTheDefaultsTheShaderDeclares) {
    auto plain = std::make_shared<engine::Material>("Surface");
    plain->SetMainTexture(material->mainTexture());
    // The quad's renderer is the only one in the scene, so the search by type finds it. The new
    // material sets neither a mask nor a dirt colour.
    scene.FindObjectOfType<engine::MeshRenderer>()->SetSharedMaterial(plain);
    Draw();
    ExpectNear(Stripe(3), {0, 0, 255}, 3, "no mask: nothing left to clean");
    plain->SetTexture("_MaskTex", mask);
    Draw();
    // Stripe 3 has mask alpha 1, so it shows the dirt colour unmixed, here the default since none
    // was set.
    ExpectNear(Stripe(3), {115, 92, 64}, 3, "the dirt in its default colour");
}

TEST_F(SurfaceShaderTest, UnknownShaderFallsBackToUnlit) {
    material->SetShader("NoSuchShader");
    Draw();
    ExpectNear(Stripe(0), {0, 0, 255}, 3, "the main texture, unlit");
}

} // namespace
} // namespace spritz

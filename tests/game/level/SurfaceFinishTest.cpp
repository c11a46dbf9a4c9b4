/*
 * Draws one lit sphere with the surface shader and compares pixels read back from the frame, to
 * check how gloss, metal, crystal and dirt change its look. The fixture builds the scene once per
 * test and keeps the material and backdrop at hand. A test changes a property, calls Draw, then
 * samples the stored pixels with At or Brightest. Since Draw replaces those pixels, colours to be
 * compared must be copied out before the next Draw.
 */
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DirectionalLight.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "game/level/SurfaceShader.hpp"
#include "tests/engine/render/GlTestContext.hpp"

#include <gtest/gtest.h>

namespace spritz {
namespace {

using engine::testing::GlTestContext;

// Plain sum of the channels, from 0 to 765, without weights or alpha. The margins of 60 in the
// tests are on this scale.
int Brightness(engine::Color32 c) {
    return c.r + c.g + c.b;
}

// A lit sphere in front of the backdrop, its light coming from the upper
// left so the highlight sits away from the centre of the view.
class SurfaceFinishTest : public ::testing::Test {
  protected:
    void SetUp() override {
        REQUIRE_GL();
        RegisterSurfaceShader();
        camera = &scene.CreateObject("Camera").AddComponent<engine::Camera>();
        camera->transform().SetPosition({0.0f, 0.0f, -3.0f});
        backdrop = &scene.CreateObject("Backdrop").AddComponent<engine::BackgroundRenderer>();
        auto& light = scene.CreateObject("Light").AddComponent<engine::DirectionalLight>();
        light.transform().SetRotation(engine::LookRotation(glm::normalize(engine::Vec3(1.0f, -1.0f, 0.6f))));
        // Dim enough that a plain highlight does not already reach white.
        light.intensity = 0.45f;
        light.ambient = {0.2f, 0.2f, 0.2f, 1.0f};
        // The sphere's renderer shares this material, so a property set by a test shows up in the
        // next Draw without rebuilding the scene.
        material = std::make_shared<engine::Material>("Surface");
        material->SetColor({0.95f, 0.7f, 0.15f, 1.0f});
        scene.CreateObject("Sphere").AddComponent<engine::MeshRenderer>(engine::MakeSphere(0.8f, 64, 32),
                                                                        material);
    }

    // Must run before At or Brightest, which index into pixels, and again after any change to the
    // material or backdrop, or they return the earlier frame.
    void Draw() {
        engine::Renderer& r = *GlTestContext::Get().renderer;
        r.BeginFrame();
        r.RenderScene(scene);
        r.EndFrame();
        pixels = r.ReadPixels();
    }

    // The pixel showing the sphere at `fraction` of its radius from the
    // centre of the view, towards the lower right (away from the highlight),
    // or the upper left for a negative fraction.
    engine::Color32 At(float fraction) const {
        const engine::Vec3 centre = camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f});
        // The 0.8 here and in Brightest must match the sphere's radius in SetUp. With perspective
        // the visible outline lies slightly outside this projected point, so fractions close to 1
        // still land on the sphere.
        const engine::Vec3 edge = camera->WorldToScreenPoint({0.8f, 0.0f, 0.0f});
        const float radius = std::abs(edge.x - centre.x);
        // 0.7071 is 1/√2, so equal steps in x and y add up to the wanted distance. A radius of 100
        // pixels and a fraction of 0.5 give about 35 right and 35 down, 50 from the centre.
        const float step = radius * fraction * 0.7071f;
        const int x = static_cast<int>(centre.x + step);
        // Subtracting moves down the view, as rows count up from the bottom.
        const int y = static_cast<int>(centre.y - step);
        return pixels[static_cast<std::size_t>(x + y * engine::Screen::width())];
    }

    // The brightest pixel of the sphere: its highlight.
    engine::Color32 Brightest() const {
        const engine::Vec3 centre = camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f});
        // The slightly smaller radius keeps the backdrop and the blended outline out of the
        // search, since a bright sky pixel could otherwise win.
        const float radius = std::abs(camera->WorldToScreenPoint({0.8f, 0.0f, 0.0f}).x - centre.x) * 0.97f;
        engine::Color32 best{};
        for (int y = 0; y < engine::Screen::height(); ++y) {
            for (int x = 0; x < engine::Screen::width(); ++x) {
                const engine::Color32 p = pixels[static_cast<std::size_t>(x + y * engine::Screen::width())];
                const bool onSphere = glm::length(engine::Vec2(x, y) - engine::Vec2(centre)) < radius;
                if (onSphere && Brightness(p) > Brightness(best)) {
                    best = p;
                }
            }
        }
        return best;
    }

    engine::Scene scene;
    // Both pointers refer to components that belong to the scene, so they are valid only as long
    // as it is.
    engine::Camera* camera = nullptr;
    engine::BackgroundRenderer* backdrop = nullptr;
    std::shared_ptr<engine::Material> material;
    std::vector<engine::Color32> pixels;
};

TEST_F(SurfaceFinishTest, GlossyHighlightIsBrighterThanPlain) {
    Draw();
    const engine::Color32 plain = Brightest();
    material->SetFloat("_Glossiness", 1.0f);
    Draw();
    const engine::Color32 glossy = Brightest();
    EXPECT_GT(Brightness(glossy), Brightness(plain) + 60) << "gloss must sharpen and brighten the highlight";
    EXPECT_GT(glossy.b, 150) << "a plastic highlight is white light, even on a yellow surface";
}

TEST_F(SurfaceFinishTest, MetalHighlightTakesTheBaseColourAndDiffuseDarkens) {
    material->SetFloat("_Glossiness", 1.0f);
    Draw();
    const engine::Color32 plastic = Brightest();
    const engine::Color32 plasticShadow = At(0.5f);
    material->SetFloat("_Metallic", 1.0f);
    Draw();
    const engine::Color32 metal = Brightest();
    // The base colour has a blue to red ratio of about 0.16 (0.15 / 0.95). A white highlight lifts
    // it above 0.7, while a highlight tinted by the metal must stay below 0.6.
    EXPECT_GT(plastic.b, plastic.r * 0.7) << "without metal the highlight whitens the colour";
    EXPECT_LT(metal.b, metal.r * 0.6) << "a gold highlight is gold, not white";
    EXPECT_GT(metal.r, 200) << "and still bright";
    EXPECT_LT(At(0.5f).b, plasticShadow.b) << "metal shows less of its own diffuse colour";
}

// Facing up, polished metal mirrors the top of the backdrop.
TEST_F(SurfaceFinishTest, MetalMirrorsTheBackdropsSky) {
    // A white base leaves the reflection untinted, so the colour seen comes from the backdrop.
    material->SetColor(engine::Color::White());
    material->SetFloat("_Metallic", 1.0f);
    backdrop->topColor = {1.0f, 0.1f, 0.1f, 1.0f};
    Draw();
    // At -0.7 the sample lies up and to the left, where the sphere's normal tilts upwards and the
    // reflection turns to the sky.
    const engine::Color32 underRed = At(-0.7f);
    backdrop->topColor = {0.1f, 1.0f, 0.1f, 1.0f};
    Draw();
    const engine::Color32 underGreen = At(-0.7f);
    EXPECT_GT(underRed.r, underRed.g + 40);
    EXPECT_GT(underGreen.g, underGreen.r + 40);
}

TEST_F(SurfaceFinishTest, CrystalRimIsBrighterThanItsCentre) {
    material->SetColor({0.75f, 0.9f, 1.0f, 1.0f});
    material->SetFloat("_Glossiness", 1.0f);
    material->SetFloat("_Crystal", 1.0f);
    Draw();
    const engine::Color32 centre = At(0.0f);
    // Close to the outline but still on the sphere, where the surface is seen almost edge-on.
    const engine::Color32 rim = At(0.96f);
    EXPECT_GT(Brightness(rim), Brightness(centre) + 60) << "glass lights up at its outline";
    EXPECT_GT(centre.b, centre.r) << "the centre shows the tinted sky behind";
}

// The finish belongs to the clean surface: under full dirt every finish
// draws the same matte dirt.
TEST_F(SurfaceFinishTest, DirtHidesEveryFinish) {
    // A single texel at full value puts dirt on the whole sphere, whatever its texture
    // coordinates.
    material->SetTexture("_MaskTex",
                         std::make_shared<engine::Texture2D>(1, 1, engine::Color32{255, 255, 255, 255}));
    Draw();
    const engine::Color32 plainDirt = At(0.3f);
    struct Finish {
        const char* property;
        const char* what;
    };
    for (const Finish& f :
         {Finish{"_Glossiness", "gloss"}, Finish{"_Metallic", "metal"}, Finish{"_Crystal", "crystal"}}) {
        material->SetFloat(f.property, 1.0f);
        Draw();
        const engine::Color32 dirt = At(0.3f);
        EXPECT_NEAR(dirt.r, plainDirt.r, 2) << f.what;
        EXPECT_NEAR(dirt.g, plainDirt.g, 2) << f.what;
        EXPECT_NEAR(dirt.b, plainDirt.b, 2) << f.what;
        // Reset so that the next round tests its finish alone against the same plain dirt.
        material->SetFloat(f.property, 0.0f);
    }
}

} // namespace
} // namespace spritz

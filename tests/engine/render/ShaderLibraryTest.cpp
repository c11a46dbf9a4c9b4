/*
 * Draws a quad with small probe shaders and reads the pixel at the centre of the screen to learn
 * which values reached the shader. Each probe puts its properties into separate colour channels,
 * so one pixel answers for several of them. A test registers a definition, makes a material that
 * names it, and draws; what the material leaves unset falls back to the declared defaults, or to
 * general ones. The tests that draw need a GL context and skip without one, while the last only
 * looks up definitions.
 */
#include "engine/render/ShaderLibrary.hpp"

#include "GlTestContext.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/ShaderSources.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::GlTestContext;

// Red is _Tint.r scaled by _Strength, green _Tint.g, blue the alpha of _Mask.
constexpr const char* kProbeFragment = R"glsl(
in vec2 v_UV;
uniform sampler2D _Mask;
uniform vec4 _Tint;
uniform float _Strength;
out vec4 o_Color;
void main() {
    o_Color = vec4(_Tint.r * _Strength, _Tint.g, texture(_Mask, v_UV).a, 1.0);
}
)glsl";

// The mesh vertex shader is the engine's own, so a probe differs only in its fragment part. The
// empty last field means that it has no switches.
ShaderDefinition Probe(std::string name, ShaderDefaults defaults) {
    return {std::move(name), std::string(ShaderSource("Mesh.vert")), kProbeFragment, std::move(defaults), {}};
}

// The middle of the screen, where a quad in front of the camera is drawn
// with `material`.
Color32 DrawnWith(std::shared_ptr<Material> material) {
    Scene scene;
    scene.CreateObject("Camera").AddComponent<Camera>().transform().SetPosition({0.0f, 0.0f, -3.0f});
    scene.CreateObject("Quad").AddComponent<MeshRenderer>(MakeQuad(1.0f, 1.0f), std::move(material));
    // Callers must have passed REQUIRE_GL, because the renderer pointer is null where no context
    // could be made.
    Renderer& r = *GlTestContext::Get().renderer;
    r.BeginFrame();
    r.RenderScene(scene);
    r.EndFrame();
    const std::vector<Color32> pixels = r.ReadPixels();
    // Pixels are stored row by row, so the index is x + y * width.
    return pixels[static_cast<std::size_t>(Screen::width() / 2 + (Screen::height() / 2) * Screen::width())];
}

TEST(ShaderLibraryTest, UnsetPropertiesTakeTheDefaultsTheShaderDeclares) {
    REQUIRE_GL();
    ShaderDefaults defaults;
    defaults.colors["_Tint"] = {0.5f, 0.75f, 0.0f, 1.0f};
    defaults.floats["_Strength"] = 0.5f;
    defaults.textures["_Mask"] = TextureDefault::Clear;
    // Registered after the renderer was made: built at its first use.
    ShaderLibrary::Register(Probe("ProbeWithDefaults", defaults));

    const Color32 unset = DrawnWith(std::make_shared<Material>("ProbeWithDefaults"));
    // 0.5 * 0.5 * 255 is 63.75 and 0.75 * 255 is 191.25; the tolerance of 1 leaves room for the
    // driver's rounding.
    EXPECT_NEAR(unset.r, 64, 1) << "0.5 red at 0.5 strength";
    EXPECT_NEAR(unset.g, 191, 1);
    EXPECT_EQ(unset.b, 0) << "a clear mask";

    auto set = std::make_shared<Material>("ProbeWithDefaults");
    set->SetColor("_Tint", Color::White());
    set->SetFloat("_Strength", 1.0f);
    // The mask is black but opaque, so full blue in the result can only come from its alpha.
    set->SetTexture("_Mask", std::make_shared<Texture2D>(1, 1, Color32{0, 0, 0, 255}));
    EXPECT_EQ(DrawnWith(set), (Color32{255, 255, 255, 255})) << "what the material sets wins";
}

TEST(ShaderLibraryTest, WithoutDeclaredDefaultsFloatsAreZeroColoursAndTexturesWhite) {
    REQUIRE_GL();
    ShaderLibrary::Register(Probe("ProbeWithoutDefaults", {}));
    // Red is 0 because the white tint is multiplied by a strength of 0. Green shows the white tint
    // itself, and blue the alpha of a white texture.
    EXPECT_EQ(DrawnWith(std::make_shared<Material>("ProbeWithoutDefaults")), (Color32{0, 255, 255, 255}));
}

// Red always; green and blue only where the material turns their part on.
constexpr const char* kSwitchedFragment = R"glsl(
in vec2 v_UV;
uniform float _Green;
uniform sampler2D _BlueTex;
out vec4 o_Color;
void main() {
    o_Color = vec4(1.0, 0.0, 0.0, 1.0);
#ifdef GREEN
    o_Color.g = _Green;
#endif
#ifdef BLUE
    o_Color.b = texture(_BlueTex, v_UV).b;
#endif
}
)glsl";

TEST(ShaderLibraryTest, SwitchesBuildOnlyThePartsAMaterialTurnsOn) {
    REQUIRE_GL();
    for (const float greenByDefault : {0.0f, 1.0f}) {
        SCOPED_TRACE(greenByDefault);
        // Each round has its own shader name, so neither depends on what registering a name twice
        // does.
        const std::string name = greenByDefault > 0.0f ? "SwitchedGreenByDefault" : "Switched";
        ShaderDefaults defaults;
        defaults.floats["_Green"] = greenByDefault;
        // The last list pairs a define with the property that turns it on: a float by being
        // non-zero, a texture by being set.
        ShaderLibrary::Register({name,
                                 std::string(ShaderSource("Mesh.vert")),
                                 kSwitchedFragment,
                                 defaults,
                                 {{"GREEN", "_Green"}, {"BLUE", "_BlueTex"}}});
        const std::uint8_t green = greenByDefault > 0.0f ? 255 : 0;
        // An unset texture would read as white, so a blue of 0 shows that the BLUE part was left
        // out of the shader. Green follows the default: a default of 1 turns its part on without
        // the material doing anything.
        EXPECT_EQ(DrawnWith(std::make_shared<Material>(name)), (Color32{255, green, 0, 255}))
            << "nothing set";

        auto greenOn = std::make_shared<Material>(name);
        greenOn->SetFloat("_Green", 1.0f);
        EXPECT_EQ(DrawnWith(greenOn), (Color32{255, 255, 0, 255}));
        // In the second round the default is 1, so this also shows that an explicit 0 wins over
        // it.
        greenOn->SetFloat("_Green", 0.0f);
        EXPECT_EQ(DrawnWith(greenOn), (Color32{255, 0, 0, 255})) << "switched off again";

        auto blueOn = std::make_shared<Material>(name);
        blueOn->SetTexture("_BlueTex", std::make_shared<Texture2D>(1, 1, Color32{0, 0, 255, 255}));
        // Green still follows its default here, so turning one part on leaves the other as it was.
        EXPECT_EQ(DrawnWith(blueOn), (Color32{255, green, 255, 255})) << "a texture set turns its part on";
    }
}

// No GL is needed, as only the stored definitions are looked at and nothing is compiled.
TEST(ShaderLibraryTest, TheEngineShadersAreThereBeforeAnyGameRegistersItsOwn) {
    for (const char* name : {"Unlit", "Background", "Particle", "Sprite"}) {
        const ShaderDefinition* shader = ShaderLibrary::Find(name);
        ASSERT_NE(shader, nullptr) << name;
        EXPECT_FALSE(shader->vertex.empty()) << name;
        EXPECT_FALSE(shader->fragment.empty()) << name;
    }
    EXPECT_EQ(ShaderLibrary::Find("NoSuchShader"), nullptr);
}

} // namespace
} // namespace engine

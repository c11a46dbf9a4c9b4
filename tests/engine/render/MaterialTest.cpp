/*
 * Checks material properties looked up by name and the way a MeshRenderer gets a material of its
 * own. Renderers share one material until material() is called on one of them, which gives that
 * renderer a private copy; drawnMaterial() reports the one in use without creating anything.
 */
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/MeshRenderer.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MaterialTest, PropertiesByNameWithDefaults) {
    Material material("Surface");
    EXPECT_EQ(material.GetFloat("_Width"), 0.0f);
    EXPECT_EQ(material.GetColor("_Color"), Color::White());
    EXPECT_EQ(material.GetTexture("_MaskTex"), nullptr);
    EXPECT_FALSE(material.HasProperty("_Width"));

    auto mask = std::make_shared<Texture2D>(4, 4);
    material.SetFloat("_Width", 0.3f);
    // Setting a name again replaces its value, so floats() still holds one entry at the end.
    material.SetFloat("_Width", 0.2f);
    material.SetColor("_Color", {1.0f, 0.0f, 0.0f, 1.0f});
    material.SetTexture("_MaskTex", mask);
    EXPECT_FLOAT_EQ(material.GetFloat("_Width"), 0.2f);
    EXPECT_EQ(material.color(), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(material.GetTexture("_MaskTex"), mask);
    EXPECT_TRUE(material.HasProperty("_MaskTex"));
    EXPECT_EQ(material.floats().size(), 1u);
}

TEST(MaterialTest, RendererInstanceIsCopiedOnFirstUseAndIndependent) {
    Scene scene;
    auto shared = std::make_shared<Material>("Surface");
    shared->SetFloat("_Width", 0.5f);
    auto& a = scene.CreateObject("A").AddComponent<MeshRenderer>(nullptr, shared);
    auto& b = scene.CreateObject("B").AddComponent<MeshRenderer>(nullptr, shared);
    EXPECT_FALSE(a.hasOwnMaterial());
    EXPECT_EQ(a.drawnMaterial(), shared.get());

    // This call makes the copy, which starts with the shared values and shader name. Later calls
    // return the same instance.
    Material& own = a.material();
    EXPECT_TRUE(a.hasOwnMaterial());
    EXPECT_EQ(&a.material(), &own) << "one instance per renderer";
    EXPECT_FLOAT_EQ(own.GetFloat("_Width"), 0.5f);
    EXPECT_EQ(own.shaderName(), "Surface");

    // The change stays in the copy: the shared material and renderer b do not see it.
    own.SetFloat("_Width", 0.1f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Width"), 0.5f);
    EXPECT_EQ(b.drawnMaterial(), shared.get());
    EXPECT_EQ(a.drawnMaterial(), &own);

    // Assigning a shared material drops the private one, so own is not used past this point.
    a.SetSharedMaterial(std::make_shared<Material>("Unlit"));
    EXPECT_FALSE(a.hasOwnMaterial());
    EXPECT_EQ(a.drawnMaterial()->shaderName(), "Unlit");
}

TEST(MaterialTest, RendererWithoutMaterialGetsADefaultInstance) {
    Scene scene;
    auto& r = scene.CreateObject("R").AddComponent<MeshRenderer>();
    // Has to come before material(), which creates the default instance.
    EXPECT_EQ(r.drawnMaterial(), nullptr);
    EXPECT_EQ(r.material().shaderName(), "Unlit");
}

} // namespace
} // namespace engine

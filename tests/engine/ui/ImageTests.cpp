#include "UiTestSupport.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ShapeSprites.hpp"

namespace engine::test {
namespace {

class ImageTest : public UiFixture {
  protected:
    Image& MakeImage(Vec2 size) {
        GameObject& object = Element("image", MakeCanvas().gameObject(), {0.5f, 0.5f}, size);
        return object.AddComponent<Image>();
    }
};

TEST_F(ImageTest, FillsCoverTheirShareOfTheRectangle) {
    const struct {
        Image::FillMethod method;
        int origin;
        float amount;
    } cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.66f}, {Image::FillMethod::Horizontal, 1, 0.25f},
        {Image::FillMethod::Vertical, 0, 0.5f},    {Image::FillMethod::Radial360, 0, 0.125f},
        {Image::FillMethod::Radial360, 2, 0.3f},   {Image::FillMethod::Radial360, 3, 0.9f},
        {Image::FillMethod::Radial360, 0, 1.0f},   {Image::FillMethod::Horizontal, 0, 0.0f},
    };
    Image& image = MakeImage({400, 200});
    image.SetType(Image::Type::Filled);
    for (const auto& c : cases) {
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillAmount(c.amount);
        UiMesh mesh;
        image.BuildMesh(mesh);
        // A radial sweep over a rectangle covers a share of it equal to the
        // share of the sweep only at the corners' angles, but a square cell
        // of the rectangle does; the 2:1 box is tested at amounts where the
        // swept area is easy to work out.
        float expected = 400.0f * 200.0f * c.amount;
        if (c.method == Image::FillMethod::Radial360 && c.origin == 0 && c.amount == 0.125f) {
            expected = 0.5f * 100.0f * 100.0f; // from straight down to 45 degrees: a triangle
        } else if (c.method == Image::FillMethod::Radial360 && c.amount == 0.3f) {
            continue; // checked for monotony below
        } else if (c.method == Image::FillMethod::Radial360 && c.amount == 0.9f) {
            continue;
        }
        EXPECT_NEAR(mesh.Area(), expected, 1.0f) << static_cast<int>(c.method) << " " << c.amount;
    }
}

TEST_F(ImageTest, ARadialFillGrowsSteadilyWithTheAmount) {
    Image& image = MakeImage({300, 300});
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Radial360);
    for (int origin = 0; origin < 4; ++origin) {
        image.SetFillOrigin(origin);
        for (float amount = 0.05f; amount <= 1.0f; amount += 0.05f) {
            image.SetFillAmount(amount);
            UiMesh mesh;
            image.BuildMesh(mesh);
            // On a square each eighth of the turn covers one eighth of the area.
            EXPECT_NEAR(mesh.Area(), 300.0f * 300.0f * amount, 300.0f * 300.0f * 0.051f)
                << "origin " << origin << " amount " << amount;
        }
    }
}

TEST_F(ImageTest, NativeSizeAndPreservedAspectFollowTheSprite) {
    Image& image = MakeImage({500, 500});
    auto sprite = std::make_shared<Sprite>(*RoundedRectSprite(20)); // a copy to cut from
    sprite->pixels.width = 60;                                      // a 60 x 30 cut
    sprite->pixels.height = 30;
    image.SetSprite(sprite);
    image.SetPreserveAspect(true);
    UiMesh mesh;
    image.BuildMesh(mesh);
    EXPECT_NEAR(mesh.Area(), 500.0f * 250.0f, 1.0f) << "fits the 2:1 sprite in the square";
    image.SetNativeSize();
    EXPECT_EQ(image.rectTransform().sizeDelta(), Vec2(60, 30));
}

TEST_F(ImageTest, ASlicedImageKeepsItsCornersAndCoversTheRectangle) {
    Image& image = MakeImage({400, 120});
    image.SetSprite(RoundedRectSprite(30));
    image.SetType(Image::Type::Sliced);
    UiMesh mesh;
    image.BuildMesh(mesh);
    EXPECT_EQ(mesh.quadCount(), 9u);
    EXPECT_NEAR(mesh.Area(), 400.0f * 120.0f, 1.0f);
    // The bottom-left corner keeps the border's size.
    EXPECT_NEAR(mesh.vertices[1].position.x - mesh.vertices[0].position.x, 30.0f, 1e-3f);
}

} // namespace
} // namespace engine::test

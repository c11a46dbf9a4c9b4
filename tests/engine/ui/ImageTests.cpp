#include "UiTestSupport.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ShapeSprites.hpp"

namespace engine::test {
namespace {

class ImageTest : public UiFixture {
  protected:
    // The element is centred on its anchor, and the mesh coordinates run from minus half to plus
    // half of `size`.
    Image& MakeImage(Vec2 size) {
        GameObject& object = Element("image", MakeCanvas().gameObject(), {0.5f, 0.5f}, size);
        return object.AddComponent<Image>();
    }
};

TEST_F(ImageTest, FillsCoverTheirShareOfTheRectangle) {
    // A 400 x 200 bar. Straight fills cover amount x area; the radial row
    // sweeps 45 degrees clockwise from straight down, a 100 x 100 triangle.
    const struct {
        Image::FillMethod method;
        // For the straight fills 0 starts at the near side and 1 at the far side; for the radial
        // fill it picks the side where the sweep begins.
        int origin;
        float amount;
        float area;
    } cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.66f, 400 * 200 * 0.66f},
        {Image::FillMethod::Horizontal, 1, 0.25f, 400 * 200 * 0.25f},
        {Image::FillMethod::Vertical, 0, 0.5f, 400 * 200 * 0.5f},
        {Image::FillMethod::Vertical, 1, 0.1f, 400 * 200 * 0.1f},
        {Image::FillMethod::Radial360, 0, 0.125f, 0.5f * 100 * 100},
        {Image::FillMethod::Radial360, 0, 1.0f, 400 * 200},
        {Image::FillMethod::Horizontal, 0, 0.0f, 0.0f},
    };
    Image& image = MakeImage({400, 200});
    image.SetType(Image::Type::Filled);
    // The rows share one image, so each sets method, origin and amount. The radial eighth gives
    // 5000, not an eighth of 80000, because its wedge points at the bar's short half-height.
    for (const auto& c : cases) {
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillAmount(c.amount);
        // A new mesh for each row keeps earlier geometry out of the area.
        UiMesh mesh;
        image.BuildMesh(mesh);
        EXPECT_NEAR(mesh.Area(), c.area, 1.0f)
            << static_cast<int>(c.method) << " from " << c.origin << " at " << c.amount;
    }
}

TEST_F(ImageTest, AFillFromTheFarSideStartsThere) {
    Image& image = MakeImage({400, 200});
    image.SetType(Image::Type::Filled);
    image.SetFillOrigin(1); // from the right
    // A quarter of 400 is 100, so the filled part begins at 200 - 100 = 100. Its texture begins at
    // 0.75, which means the sprite is cropped rather than squeezed into the smaller quad.
    image.SetFillAmount(0.25f);
    UiMesh mesh;
    image.BuildMesh(mesh);
    ASSERT_EQ(mesh.quadCount(), 1u);
    EXPECT_FLOAT_EQ(mesh.vertices[0].position.x, 100.0f) << "the right quarter of a bar from -200 to 200";
    EXPECT_FLOAT_EQ(mesh.vertices[0].uv.x, 0.75f);
}

TEST_F(ImageTest, ARadialFillGrowsSteadilyWithTheAmount) {
    Image& image = MakeImage({300, 300});
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Radial360);
    for (int origin = 0; origin < 4; ++origin) {
        image.SetFillOrigin(origin);
        // Between eighths the area lags a little behind the amount: 0.1 of a turn is 36 degrees
        // and covers tan(36) / 8, about 0.091 of the square. The tolerance of 0.051 leaves room
        // for that.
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
    // The 2:1 sprite takes the full width of 500, which leaves a height of 250.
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
    // Three columns by three rows make nine quads. With 30-unit borders the middle one is 340 x
    // 60, and the total area shows that the pieces neither overlap nor leave gaps.
    EXPECT_EQ(mesh.quadCount(), 9u);
    EXPECT_NEAR(mesh.Area(), 400.0f * 120.0f, 1.0f);
    // The bottom-left corner keeps the border's size.
    EXPECT_NEAR(mesh.vertices[1].position.x - mesh.vertices[0].position.x, 30.0f, 1e-3f);
}

// A pill drawn smaller or larger than its sprite scales its caps with its
// height, both ways alike, so they stay round instead of squashed to points.
TEST_F(ImageTest, BordersThatFollowTheHeightKeepTheCapsRoundAtAnySize) {
    const auto pill = RoundedRectSprite(30);
    const float spriteHeight = pill->size().y;
    for (const float height : {spriteHeight * 0.5f, spriteHeight, spriteHeight * 2.0f}) {
        Image& image = MakeImage({400, height});
        image.SetSprite(pill);
        image.SetType(Image::Type::Sliced);
        image.SetBordersFollowHeight(true);
        UiMesh mesh;
        image.BuildMesh(mesh);
        EXPECT_NEAR(mesh.Area(), 400.0f * height, 1.0f) << height;
        const float scale = height / spriteHeight;
        // The bottom-left corner: as wide as it is tall, the border times the scale.
        const float cornerWidth = mesh.vertices[1].position.x - mesh.vertices[0].position.x;
        const float cornerHeight = mesh.vertices[2].position.y - mesh.vertices[0].position.y;
        EXPECT_NEAR(cornerWidth, 30.0f * scale, 1e-3f) << height;
        EXPECT_NEAR(cornerHeight, cornerWidth, 1e-3f) << height;
    }
}

} // namespace
} // namespace engine::test

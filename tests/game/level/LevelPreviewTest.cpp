/*
 * Renders flat squares into an image and reads single pixels back, so depth and background are
 * judged by colour alone. Both tests look at the origin from z = -6, which makes a smaller z
 * nearer to the camera. A draw holds a bare pointer to its mesh, so the model must outlive the
 * render call.
 */
#include "game/level/LevelPreview.hpp"

#include "LevelFixture.hpp"

#include <gtest/gtest.h>

namespace spritz::test {
namespace {

TEST(LevelPreview, DrawsTheMeshInFrontOfTheBackground) {
    const engine::GltfModel square = SquareModel("Plate");
    PreviewDraw draw;
    draw.mesh = &square.meshes[0];
    draw.material.tint = engine::Vec4(1.0f, 0.0f, 0.0f, 1.0f);
    PreviewCamera camera;
    camera.position = engine::Vec3(0.0f, 0.0f, -6.0f);
    const engine::Vec4 background(0.0f, 0.0f, 1.0f, 1.0f);
    const LevelImage image = RenderPreview({draw}, camera, 64, 64, background, background);
    ASSERT_EQ(image.width, 64);
    const std::uint8_t* centre = image.At(32, 32);
    EXPECT_GT(centre[0], 100); // the red square
    EXPECT_EQ(centre[2], 0);
    const std::uint8_t* corner = image.At(0, 0);
    EXPECT_EQ(corner[0], 0); // the blue background
    EXPECT_EQ(corner[2], 255);
}

TEST(LevelPreview, NearerSurfacesHideFartherOnes) {
    engine::GltfModel near = SquareModel("Near");
    const engine::GltfModel far = SquareModel("Far");
    PreviewDraw back{&far.meshes[0], engine::Mat4(1.0f), {}};
    back.material.tint = engine::Vec4(0.0f, 1.0f, 0.0f, 1.0f);
    engine::Mat4 forward(1.0f);
    // Column 3 is the translation: the front square moves to z = -1, 5 units from the camera
    // instead of 6.
    forward[3] = engine::Vec4(0.0f, 0.0f, -1.0f, 1.0f);
    PreviewDraw front{&near.meshes[0], forward, {}};
    front.material.tint = engine::Vec4(1.0f, 0.0f, 0.0f, 1.0f);
    PreviewCamera camera;
    camera.position = engine::Vec3(0.0f, 0.0f, -6.0f);
    // Both orders must give the same picture, or simply painting the last draw on top would pass.
    for (const auto& order : {std::vector<PreviewDraw>{back, front}, std::vector<PreviewDraw>{front, back}}) {
        const LevelImage image =
            RenderPreview(order, camera, 32, 32, engine::Vec4(0, 0, 0, 1), engine::Vec4(0, 0, 0, 1));
        EXPECT_GT(image.At(16, 16)[0], 100);
        EXPECT_EQ(image.At(16, 16)[1], 0);
    }
}

} // namespace
} // namespace spritz::test

/*
 * Renders small previews of flat squares and checks single pixels. The camera stands at z = -6
 * with the squares near the origin, so the image centre shows a square and the corner shows the
 * background. One test covers mesh against background, the other covers depth between two meshes.
 */
#include "engine/assets/LevelPreview.hpp"

#include "LevelFixture.hpp"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

TEST(LevelPreview, DrawsTheMeshInFrontOfTheBackground) {
    const GltfModel square = SquareModel("Plate");
    PreviewDraw draw;
    // The draw only points at the mesh, so the model has to outlive the render call.
    draw.mesh = &square.meshes[0];
    draw.material.tint = Vec4(1.0f, 0.0f, 0.0f, 1.0f);
    PreviewCamera camera;
    camera.position = Vec3(0.0f, 0.0f, -6.0f);
    const Vec4 background(0.0f, 0.0f, 1.0f, 1.0f);
    // Both background arguments get the same blue, so the corner is blue whichever of them applies
    // there.
    const LevelImage image = RenderPreview({draw}, camera, 64, 64, background, background);
    ASSERT_EQ(image.width, 64);
    const std::uint8_t* centre = image.At(32, 32);
    // Only a lower bound, which leaves room for shading; zero blue proves that the background does
    // not show through.
    EXPECT_GT(centre[0], 100); // the red square
    EXPECT_EQ(centre[2], 0);
    const std::uint8_t* corner = image.At(0, 0);
    EXPECT_EQ(corner[0], 0); // the blue background
    EXPECT_EQ(corner[2], 255);
}

TEST(LevelPreview, NearerSurfacesHideFartherOnes) {
    GltfModel near = SquareModel("Near");
    const GltfModel far = SquareModel("Far");
    PreviewDraw back{&far.meshes[0], Mat4(1.0f), {}};
    back.material.tint = Vec4(0.0f, 1.0f, 0.0f, 1.0f);
    Mat4 forward(1.0f);
    // Column 3 of the matrix is the translation: the front square moves to z = -1, which is 5
    // units from the camera instead of 6.
    forward[3] = Vec4(0.0f, 0.0f, -1.0f, 1.0f);
    PreviewDraw front{&near.meshes[0], forward, {}};
    front.material.tint = Vec4(1.0f, 0.0f, 0.0f, 1.0f);
    PreviewCamera camera;
    camera.position = Vec3(0.0f, 0.0f, -6.0f);
    // Both submission orders are drawn, since a renderer that simply painted the later draw on top
    // would pass with one of them.
    for (const auto& order : {std::vector<PreviewDraw>{back, front}, std::vector<PreviewDraw>{front, back}}) {
        const LevelImage image = RenderPreview(order, camera, 32, 32, Vec4(0, 0, 0, 1), Vec4(0, 0, 0, 1));
        EXPECT_GT(image.At(16, 16)[0], 100);
        EXPECT_EQ(image.At(16, 16)[1], 0);
    }
}

} // namespace
} // namespace engine::test

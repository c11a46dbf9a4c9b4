/*
 * Exercises a texture's pixels in main memory and its record of what still has to be uploaded,
 * without any GL. Writes change the pixels at once, but they join the pending upload only with
 * Apply, and MarkUploaded empties it. A new texture starts out wholly pending, so most upload
 * tests call MarkUploaded first to see just their own edits. The last two tests cover textures
 * whose pixels come later from a callback, which runs at the first access to them.
 */
#include "engine/render/Texture2D.hpp"
#include "tests/engine/sdk/LogCapture.hpp"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

TEST(TextureTest, PixelsAreRowsBottomUp) {
    Texture2D texture(4, 3, {0, 255, 0, 255});
    texture.SetPixel32(3, 2, {1, 2, 3, 4});
    // In a texture 4 wide, (3, 2) is index 3 + 2 * 4 = 11, the last of the 12 pixels.
    EXPECT_EQ(texture.GetPixels32()[3 + 2 * 4], (Color32{1, 2, 3, 4}));
    EXPECT_EQ(texture.GetPixel32(3, 2), (Color32{1, 2, 3, 4}));
    EXPECT_EQ(texture.GetPixel32(0, 0), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(texture.GetPixel32(9, 9), (Color32{1, 2, 3, 4})); // clamped to the corner
}

TEST(TextureTest, FirstUploadSendsEverything) {
    Texture2D texture(64, 32);
    EXPECT_EQ(texture.pendingUpload(), DirtyRects(RectInt{0, 0, 64, 32}));
    texture.MarkUploaded();
    EXPECT_TRUE(texture.pendingUpload().empty());
}

TEST(TextureTest, EditsFarApartGoUpApartAndOverlappingOnesAsOne) {
    Texture2D texture(100, 100);
    texture.MarkUploaded();
    // Six pixels serve both for the 3 by 2 and for the 2 by 3 blocks.
    const std::vector<Color32> block(6, Color32{255, 255, 255, 0});
    texture.SetPixels32(10, 20, 3, 2, block);
    texture.SetPixels32(50, 70, 2, 3, block);
    texture.SetPixels32(11, 21, 3, 2, block);
    EXPECT_TRUE(texture.pendingUpload().empty()) << "nothing goes up before Apply";
    texture.Apply();
    // The first and third block span x 10 to 14 and y 20 to 23, a box of 12 texels. That is no
    // more than their 6 + 6, so they go up as one.
    EXPECT_THAT(texture.pendingUpload().rects(),
                testing::UnorderedElementsAre(RectInt{10, 20, 4, 3}, RectInt{50, 70, 2, 3}));
    texture.MarkUploaded();
    // With no edits since the last one, a further Apply adds nothing.
    texture.Apply();
    EXPECT_TRUE(texture.pendingUpload().empty());
}

TEST(TextureTest, AppliesBeforeAnUploadAccumulate) {
    Texture2D texture(16, 16);
    texture.MarkUploaded();
    texture.SetPixel32(1, 1, {});
    texture.Apply();
    texture.SetPixel32(2, 1, {});
    texture.Apply();
    // The pixels (1, 1) and (2, 1) touch, so the two applies end up as one rectangle of 2 by 1.
    EXPECT_EQ(texture.pendingUpload(), DirtyRects(RectInt{1, 1, 2, 1}));
}

TEST(TextureTest, FullWritesUploadTheWholeTexture) {
    Texture2D texture(8, 4);
    struct Case {
        const char* what;
        void (*write)(Texture2D&);
    };
    const Case cases[] = {
        {"SetPixels32",
         [](Texture2D& t) {
             t.SetPixels32(std::vector<Color32>(32, Color32{9, 9, 9, 9}));
         }},
        {"SetPixels", [](Texture2D& t) { t.SetPixels(std::vector<Color>(32, Color::White())); }},
        {"Fill",
         [](Texture2D& t) {
             t.Fill({1, 1, 1, 1});
         }},
    };
    for (const Case& c : cases) {
        // One texture serves all the cases, so the previous upload, or the initial one, has to be
        // cleared before each write.
        texture.MarkUploaded();
        c.write(texture);
        texture.Apply();
        EXPECT_EQ(texture.pendingUpload(), DirtyRects(RectInt{0, 0, 8, 4})) << c.what;
    }
}

TEST(TextureTest, BlocksAreClippedAtTheBorderWithoutWrapping) {
    Texture2D texture(4, 4, {0, 0, 0, 0});
    texture.MarkUploaded();
    std::vector<Color32> block;
    for (std::uint8_t i = 0; i < 9; ++i) {
        // Red holds the position in the block, which tells afterwards which of its pixels landed
        // where.
        block.push_back({i, 0, 0, 255});
    }
    texture.SetPixels32(2, -1, 3, 3, block); // rows -1..1, columns 2..4
    texture.Apply();
    EXPECT_EQ(texture.pendingUpload(), DirtyRects(RectInt{2, 0, 2, 2}));
    EXPECT_EQ(texture.GetPixel32(2, 0).r, 3); // block row 1, column 0
    // The block starts at row -1, so y = 1 is its row 2. Column 1 of that row is 2 * 3 + 1 = 7.
    EXPECT_EQ(texture.GetPixel32(3, 1).r, 7);
    // Column 4 does not exist. Without clipping, (4, -1) would land on index 4 - 4 = 0 and (4, 0)
    // on index 4, the two pixels checked here.
    EXPECT_EQ(texture.GetPixels32()[0].a, 0) << "nothing wrapped to the left edge";
    EXPECT_EQ(texture.GetPixels32()[4].a, 0);
}

TEST(TextureTest, WrongSizedWritesAreRefusedAndChangeNothing) {
    Texture2D texture(4, 4, {7, 7, 7, 7});
    texture.MarkUploaded();
    // 15 pixels for 16 places, then 3 for 4: a write of the wrong length is dropped whole, not
    // applied as far as it goes.
    texture.SetPixels32(std::vector<Color32>(15));
    texture.SetPixels32(0, 0, 2, 2, std::vector<Color32>(3));
    // Reads outside are clamped to the border but writes are not, otherwise this would change (0,
    // 0).
    texture.SetPixel32(-1, 0, {});
    texture.Apply();
    EXPECT_TRUE(texture.pendingUpload().empty());
    EXPECT_EQ(texture.GetPixel32(0, 0), (Color32{7, 7, 7, 7}));
}

TEST(TextureTest, EditPixelsMarksOnlyThePromisedRectangle) {
    Texture2D texture(32, 32);
    texture.MarkUploaded();
    // The span covers the whole texture, so it is indexed from the texture's origin and not from
    // the rectangle's. Only the rectangle, clipped here from 10 by 10 to 2 by 2, is marked as
    // changed; a caller writing outside it would leave those pixels out of the upload.
    std::span<Color32> pixels = texture.EditPixels({30, 30, 10, 10});
    pixels[31 + 31 * 32] = {1, 2, 3, 4};
    texture.Apply();
    EXPECT_EQ(texture.pendingUpload(), DirtyRects(RectInt{30, 30, 2, 2}));
}

TEST(TextureTest, FloatColoursRoundHalfToEven) {
    struct Case {
        float channel;
        std::uint8_t byte;
    };
    // 0.5 goes to 0 and 1.5 to 2, the even neighbour each time. A channel of 0.5 is 127.5 and goes
    // to 128. Values outside 0 to 1 are clamped.
    const Case cases[] = {{-1.0f, 0},         {0.0f, 0},   {0.5f / 255.0f, 0},
                          {1.5f / 255.0f, 2}, {0.5f, 128}, {2.0f, 255}};
    for (const Case& c : cases) {
        EXPECT_EQ(Color32::ToByte(c.channel), c.byte) << c.channel;
    }
}

TEST(TextureTest, BilinearSampleBlendsNeighbours) {
    Texture2D texture(2, 1);
    texture.SetPixel32(0, 0, {0, 0, 0, 255});
    texture.SetPixel32(1, 0, {255, 255, 255, 255});
    EXPECT_NEAR(texture.GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-4f);
    // At either end the sample is the border pixel alone, with nothing mixed in from the opposite
    // side.
    EXPECT_NEAR(texture.GetPixelBilinear(0.0f, 0.5f).r, 0.0f, 1e-4f);
    EXPECT_NEAR(texture.GetPixelBilinear(1.0f, 0.5f).r, 1.0f, 1e-4f);
}

// Pixels still on their way are taken in by whatever first touches them,
// once, and not before: a texture nothing draws or reads never waits.
TEST(TextureTest, PixelsOnTheirWayArriveAtTheFirstTouchOnly) {
    struct Case {
        const char* what;
        std::function<void(Texture2D&)> touch;
    };
    const Case cases[] = {
        {"GetPixels32",
         [](Texture2D& t) {
             EXPECT_EQ(t.GetPixels32()[5], (Color32{5, 0, 0, 255}));
         }},
        {"GetPixel32",
         [](Texture2D& t) {
             // (1, 1) in a texture 3 wide is index 1 + 1 * 3 = 4, and the callback stores the
             // index as red.
             EXPECT_EQ(t.GetPixel32(1, 1), (Color32{4, 0, 0, 255}));
         }},
        {"GetPixels", [](Texture2D& t) { EXPECT_EQ(t.GetPixels().size(), 6u); }},
        {"SetPixel32",
         [](Texture2D& t) {
             t.SetPixel32(0, 0, {9, 9, 9, 9});
         }},
        {"EditPixels",
         [](Texture2D& t) {
             t.EditPixels(t.bounds())[2] = {7, 7, 7, 7};
         }},
        {"SetPixels32 block",
         [](Texture2D& t) {
             t.SetPixels32(0, 1, 1, 1, std::vector<Color32>{{8, 8, 8, 8}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int arrivals = 0;
        Texture2D texture(3, 2, [&arrivals] {
            ++arrivals;
            std::vector<Color32> pixels;
            for (std::uint8_t i = 0; i < 6; ++i) {
                pixels.push_back({i, 0, 0, 255});
            }
            return pixels;
        });
        EXPECT_EQ(texture.width(), 3);
        // Asking for the size or the pending upload must not count as a touch, or the texture
        // would wait for its pixels too early.
        EXPECT_EQ(texture.pendingUpload(), DirtyRects(texture.bounds()));
        EXPECT_EQ(arrivals, 0) << "nothing asked for the pixels yet";
        EXPECT_TRUE(texture.pixelsPending());
        c.touch(texture);
        EXPECT_EQ(arrivals, 1);
        EXPECT_FALSE(texture.pixelsPending());
        // A read and a write follow, since either of them could wrongly run the callback again.
        texture.GetPixels32();
        texture.SetPixel32(2, 1, {});
        EXPECT_EQ(arrivals, 1) << "taken in once";
        // None of the touches writes (1, 0), so it must still hold the arrived value. A write has
        // to take the pixels in before it changes anything, or they would later overwrite it.
        EXPECT_EQ(texture.GetPixel32(1, 0), (Color32{1, 0, 0, 255}))
            << "untouched pixels are the arrived ones";
    }
}

TEST(TextureTest, PixelsThatDoNotFitLeaveTheTextureClearAndSaySo) {
    // The texture needs 6 pixels, and gets none or one too few.
    const std::vector<std::vector<Color32>> arrivals = {{}, std::vector<Color32>(5, Color32{1, 2, 3, 4})};
    for (const auto& arrived : arrivals) {
        // A fresh capture in each round keeps the message of the first from satisfying the second.
        test_support::LogCapture log;
        Texture2D texture(
            3, 2, [arrived] { return arrived; }, "Broken");
        // This first access runs the callback and finds the mismatch. The size must still be 6, or
        // the next read would go out of range.
        ASSERT_EQ(texture.GetPixels32().size(), 6u);
        // The five pixels that did arrive are not used in part.
        EXPECT_EQ(texture.GetPixel32(2, 1), (Color32{0, 0, 0, 0}));
        EXPECT_TRUE(log.Contains("Texture 'Broken'")) << arrived.size() << " pixels";
    }
}

} // namespace
} // namespace engine

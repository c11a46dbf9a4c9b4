// The paint brush: its blend and coverage rule, the count, the wrap at the
// edges, and that it gives exactly the pixels of the plain whole-layer form.
#include "game/gameplay/PaintStamp.hpp"

#include "tests/game/gameplay/PaintStampReference.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

namespace spritz {
namespace {

constexpr engine::Color32 kDirt{255, 255, 255, 255};
constexpr engine::Color32 kOther{40, 90, 30, 255};

std::vector<engine::Color32> Target(int w, int h, engine::Color32 fill) {
    return std::vector<engine::Color32>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill);
}

TEST(PaintStamp, BlendsTheColourOverTheOldPaintByStrength) {
    // softEdge 1: strength (r2 - d2) / r2, so 1/2 at d2 = 8 for r = 4.
    engine::Texture2D layer(16, 16, {0, 0, 0, 0});
    std::vector<engine::Color32> target = Target(16, 16, kOther);
    StampPaint(layer, target, 8, 8, 4, 1.0f, {1.0f, 0.0f, 0.0f, 0.3f});
    // 0.5 x 255 = 127.5 rounds to the even 128; the colour's own alpha plays no part.
    EXPECT_EQ(layer.GetPixel32(10, 10), (engine::Color32{128, 0, 0, 128}));
    EXPECT_EQ(layer.GetPixel32(8, 8), (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(layer.GetPixel32(12, 8).a, 0); // the rim: strength 0
    StampPaint(layer, target, 8, 8, 4, 1.0f, {0.0f, 0.0f, 1.0f, 1.0f});
    // Half blue over the stored half red (128 / 255): coverage 0.5 + 0.5 x 0.502.
    EXPECT_EQ(layer.GetPixel32(10, 10), (engine::Color32{64, 0, 128, 192}));
    EXPECT_EQ(layer.GetPixel32(8, 8), (engine::Color32{0, 0, 255, 255}));
}

TEST(PaintStamp, CountsCoveredDirtOnceAndOnlyWhiteDirt) {
    engine::Texture2D layer(16, 16, {0, 0, 0, 0});
    std::vector<engine::Color32> target = Target(16, 16, kOther);
    target[8 + 8 * 16] = kDirt;
    target[9 + 8 * 16] = {255, 0, 0, 255}; // red alone is not dirt
    target[7 + 8 * 16] = {255, 255, 0, 255};
    EXPECT_EQ(StampPaint(layer, target, 8, 8, 3, 0.0f, {0.2f, 0.4f, 0.6f, 1.0f}), 1);
    EXPECT_EQ(target[8 + 8 * 16].r, 0); // out of the target: never again
    EXPECT_EQ(StampPaint(layer, target, 8, 8, 3, 0.0f, {0.9f, 0.1f, 0.1f, 1.0f}), 0);
    EXPECT_EQ(layer.GetPixel32(8, 8), engine::Color32::FromColor({0.9f, 0.1f, 0.1f, 1.0f}));
}

TEST(PaintStamp, OnlyTheCoveredCoreCounts) {
    // softEdge 1 and r = 20: strength reaches 0.99 only where d2 <= 4, 13 texels.
    engine::Texture2D layer(64, 64, {0, 0, 0, 0});
    std::vector<engine::Color32> target = Target(64, 64, kDirt);
    EXPECT_EQ(StampPaint(layer, target, 32, 32, 20, 1.0f, {1.0f, 1.0f, 1.0f, 1.0f}), 13);
    // softEdge 0: the whole disc.
    std::vector<engine::Color32> fresh = Target(64, 64, kDirt);
    int disc = 0;
    for (int dy = -5; dy <= 5; ++dy) {
        for (int dx = -5; dx <= 5; ++dx) {
            disc += dx * dx + dy * dy <= 25 ? 1 : 0;
        }
    }
    EXPECT_EQ(StampPaint(layer, fresh, 32, 32, 5, 0.0f, {1.0f, 1.0f, 1.0f, 1.0f}), disc);
}

TEST(PaintStamp, WrapsAroundTheEdgesAndUploadsOnlyWhatItTouched) {
    engine::Texture2D layer(32, 32, {0, 0, 0, 0});
    std::vector<engine::Color32> target = Target(32, 32, kOther);
    layer.MarkUploaded();
    StampPaint(layer, target, 16, 16, 3, 0.0f, {1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(layer.pendingUpload(), engine::DirtyRects(engine::RectInt{13, 13, 7, 7}));
    layer.MarkUploaded();
    StampPaint(layer, target, 0, 31, 3, 0.0f, {0.0f, 1.0f, 0.0f, 1.0f});
    // The square's four blocks at the four corners, not the layer between them.
    EXPECT_THAT(layer.pendingUpload().rects(),
                testing::UnorderedElementsAre(engine::RectInt{0, 28, 4, 4}, engine::RectInt{29, 28, 3, 4},
                                              engine::RectInt{0, 0, 4, 3}, engine::RectInt{29, 0, 3, 3}));
    EXPECT_EQ(layer.GetPixel32(31, 0).g, 255); // across both edges: the opposite corner
    EXPECT_EQ(layer.GetPixel32(29, 31).g, 255);
    EXPECT_EQ(layer.GetPixel32(0, 28).g, 255);
    EXPECT_EQ(layer.GetPixel32(16, 16).r, 255); // the first stamp is untouched
}

TEST(PaintStamp, GivesThePixelsAndCountsOfTheWholeLayerForm) {
    const struct {
        int size;
        int radius;
        float softEdge;
    } cases[] = {{40, 6, 0.0f}, {40, 9, 0.25f}, {33, 12, 1.0f}, {24, 11, 0.6f}};
    const engine::Color colours[] = {
        {0.96f, 0.33f, 0.36f, 1}, {0.3f, 0.75f, 0.45f, 1}, {0.26f, 0.6f, 0.95f, 0.5f}};
    for (const auto& c : cases) {
        engine::Texture2D fast(c.size, c.size, {0, 0, 0, 0});
        engine::Texture2D plain(c.size, c.size, {0, 0, 0, 0});
        std::vector<engine::Color32> fastTarget = Target(c.size, c.size, kDirt);
        for (std::size_t i = 0; i < fastTarget.size(); i += 3) {
            fastTarget[i] = {255, 255, 254, 255};
        }
        std::vector<engine::Color32> plainTarget = fastTarget;
        int fastCount = 0;
        int plainCount = 0;
        for (int step = 0; step < 40; ++step) {
            // Centres inside, on and past every edge.
            const int cx = (step * 7) % (c.size + 6) - 3;
            const int cy = (step * 5 + 2) % (c.size + 6) - 3;
            const engine::Color& colour = colours[step % 3];
            fastCount += StampPaint(fast, fastTarget, (cx + c.size) % c.size, (cy + c.size) % c.size,
                                    c.radius, c.softEdge, colour);
            plainCount += test::WholeLayerPaint(plain, plainTarget, (cx + c.size) % c.size,
                                                (cy + c.size) % c.size, c.radius, c.softEdge, colour);
        }
        EXPECT_GT(fastCount, 0) << c.size << " " << c.radius;
        EXPECT_EQ(fastCount, plainCount) << c.size << " " << c.radius;
        EXPECT_EQ(fastTarget, plainTarget) << c.size << " " << c.radius;
        EXPECT_EQ(fast.GetPixels32(), plain.GetPixels32()) << c.size << " " << c.radius;
    }
}

} // namespace
} // namespace spritz

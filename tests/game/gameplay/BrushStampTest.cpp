/*
 * Checks StampBrush, which wipes a disc of a mask texture and returns how many dirt pixels it
 * cleaned fully. Mask pairs the texture with the target colours that decide what counts. Expected
 * values come from hand-worked discs, from DiscPixels and, for random stamps, from the plain
 * WholeMaskStamp. A pixel whose alpha is already 0 is skipped, so the result of a stamp depends on
 * the stamps made before it on the same mask.
 */
#include "game/gameplay/BrushStamp.hpp"

#include "tests/game/gameplay/BrushStampReference.hpp"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace spritz {
namespace {

using engine::Color32;

// The alpha must not be 0, or the stamp would take the pixel for clean and skip it.
constexpr Color32 kDirty{0, 255, 0, 255};
// Only pure white in the target counts as dirt.
constexpr Color32 kDirt{255, 255, 255, 255};
constexpr Color32 kPaint{90, 40, 200, 255}; // can be cleaned, never counts
// Supplies the colour only: the alpha written comes from the distance to the centre, as the soft
// brush test shows.
const engine::Color kWater{1.0f, 1.0f, 1.0f, 0.0f};

// Texture and target have the same size and share the index x + y * width.
struct Mask {
    Mask(int w, int h, Color32 targetFill = kDirt)
        : texture(w, h, kDirty), target(static_cast<std::size_t>(w * h), targetFill) {}
    Color32 At(int x, int y) const {
        return texture.GetPixels32()[static_cast<std::size_t>(x + y * texture.width())];
    }
    int Stamp(int cx, int cy, int r, float soft) {
        return StampBrush(texture, target, cx, cy, r, soft, kWater);
    }
    int CountAlpha(std::uint8_t alpha) const {
        int n = 0;
        for (const Color32& p : texture.GetPixels32()) {
            n += p.a == alpha ? 1 : 0;
        }
        return n;
    }

    engine::Texture2D texture;
    std::vector<Color32> target;
};

// Uses whole numbers and includes the rim, as the stamp does: radius 0 gives 1 pixel and radius 3
// gives 29.
int DiscPixels(int r) {
    int n = 0;
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            n += dx * dx + dy * dy <= r * r ? 1 : 0;
        }
    }
    return n;
}

TEST(BrushStamp, HardBrushCleansAndCountsTheWholeDisc) {
    Mask mask(32, 32);
    EXPECT_EQ(mask.Stamp(16, 16, 5, 0.0f), DiscPixels(5));
    EXPECT_EQ(mask.CountAlpha(0), DiscPixels(5));
    EXPECT_EQ(mask.At(16, 16), (Color32{255, 255, 255, 0}));
    EXPECT_EQ(mask.At(21, 16), (Color32{255, 255, 255, 0})); // on the rim, d2 = r2
    EXPECT_EQ(mask.At(21, 17), kDirty);                      // just outside
}

TEST(BrushStamp, FullySoftBrushCountsOnlyTheCentre) {
    Mask mask(32, 32);
    EXPECT_EQ(mask.Stamp(16, 16, 4, 1.0f), 1);
    EXPECT_EQ(mask.At(16, 16).a, 0);
    // Elsewhere in the disc the alpha rises with d2 / r2: 1/16, 4/16, 9/16, 16/16 of 255.
    const struct {
        int dx, dy;
        // For the offset (2, 2), d2 is 8, so the alpha is 8/16 of 255, or 127.5, rounded up to
        // 128. At (4, 0) the alpha stays 255, and only the colour shows that the rim was written.
        std::uint8_t alpha;
    } ring[] = {{1, 0, 16}, {2, 0, 64}, {3, 0, 143}, {4, 0, 255}, {2, 2, 128}};
    for (const auto& p : ring) {
        EXPECT_EQ(mask.At(16 + p.dx, 16 + p.dy), (Color32{255, 255, 255, p.alpha})) << p.dx << "," << p.dy;
    }
}

TEST(BrushStamp, RingPixelRoundedToZeroIsNeverCounted) {
    // r = 23, soft = 1: the pixel next to the centre has f = 1/529, at most
    // 1/510, so it is written with alpha 0 without being counted; later hard
    // stamps skip it because it is already clean.
    Mask mask(64, 64);
    // 1/510 is half a step of an 8-bit alpha. Here 255/529 is about 0.48, which rounds to 0
    // although the factor itself is above 0.
    ASSERT_LE(BrushEdgeFactor(1, 23 * 23, 1.0f), 1.0f / 510.0f);
    ASSERT_GT(BrushEdgeFactor(1, 23 * 23, 1.0f), 0.0f);
    EXPECT_EQ(mask.Stamp(32, 32, 23, 1.0f), 1);
    EXPECT_EQ(mask.At(33, 32).a, 0);
    EXPECT_EQ(mask.At(32, 33).a, 0);
    // Radius 0 touches this one pixel. Its target is dirt and the brush is hard, so only the alpha
    // of 0 keeps it from counting.
    EXPECT_EQ(mask.Stamp(33, 32, 0, 0.0f), 0);
}

TEST(BrushStamp, StampsAtTheBorderDoNotWrap) {
    // The centres lie on, near and beyond the edges. From (22, 22) the disc still reaches the
    // corner, while from (-6, -6) it misses the mask. Without clipping, x = 20 in row 8 would be
    // index 180, the first pixel of row 9.
    const struct { int cx, cy; } centres[] = {{0, 0}, {-3, 8}, {19, 8}, {8, 19}, {22, 22}, {-6, -6}, {8, -4}};
    for (const auto& c : centres) {
        Mask mask(20, 20);
        // Clears the upload pending from creation, so the bounds below describe the stamp alone.
        mask.texture.MarkUploaded();
        const int counted = mask.Stamp(c.cx, c.cy, 5, 0.0f);
        int inside = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                const bool inDisc = (x - c.cx) * (x - c.cx) + (y - c.cy) * (y - c.cy) <= 25;
                inside += inDisc ? 1 : 0;
                EXPECT_EQ(mask.At(x, y).a == 0, inDisc) << c.cx << "," << c.cy << " at " << x << "," << y;
            }
        }
        EXPECT_EQ(counted, inside) << c.cx << "," << c.cy;
        const engine::RectInt upload = mask.texture.pendingUpload().bounds();
        EXPECT_GE(upload.x, 0);
        EXPECT_GE(upload.y, 0);
        EXPECT_LE(upload.xMax(), 20);
        EXPECT_LE(upload.yMax(), 20);
    }
}

TEST(BrushStamp, DirtCountsOnceAndOtherColoursNever) {
    Mask mask(16, 16);
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 16; ++y) {
            mask.target[static_cast<std::size_t>(x + y * 16)] = kPaint;
        }
    }
    const int first = mask.Stamp(8, 8, 3, 0.0f);
    EXPECT_EQ(first, 18); // the disc's 29 pixels less the 11 paint pixels left of x = 8
    EXPECT_EQ(mask.Stamp(8, 8, 3, 0.0f), 0);
    // Moving one pixel to the right adds one new pixel in each of the disc's 7 rows, all of them
    // dirt.
    EXPECT_EQ(mask.Stamp(9, 8, 3, 0.0f), 7); // the crescent the shifted disc adds on the right
}

TEST(BrushStamp, OnlyTheBrushSquareIsMarkedForUpload) {
    Mask mask(256, 256);
    mask.texture.MarkUploaded();
    mask.Stamp(100, 40, 6, 0.3f);
    // The square starts at 100 - 6 and 40 - 6 and is 2 * 6 + 1 = 13 wide and high.
    EXPECT_EQ(mask.texture.pendingUpload(), engine::DirtyRects(engine::RectInt{94, 34, 13, 13}));
}

TEST(BrushStamp, SameOutcomeAsTheWholeMaskStamp) {
    // The fixed seed makes a failure repeat with the same stamps.
    std::mt19937 random(11);
    Mask fast(96, 64);
    Mask plain(96, 64);
    std::uniform_int_distribution<int> target(0, 3);
    for (std::size_t i = 0; i < fast.target.size(); ++i) {
        fast.target[i] = target(random) == 0 ? kPaint : kDirt;
    }
    plain.target = fast.target;
    // Centres reach 10 pixels past each side and radii go up to 14, so some stamps are cut by the
    // border or miss the mask.
    std::uniform_int_distribution<int> x(-10, 105);
    std::uniform_int_distribution<int> y(-10, 73);
    std::uniform_int_distribution<int> r(0, 14);
    std::uniform_real_distribution<float> soft(0.0f, 1.0f);
    int fastCount = 0;
    int plainCount = 0;
    for (int stamp = 0; stamp < 300; ++stamp) {
        // Drawn into locals so that both stamps get the same values.
        const int cx = x(random);
        const int cy = y(random);
        const int radius = r(random);
        // An edge of exactly 0 would hardly ever be drawn, so every fifth stamp forces the hard
        // brush.
        const float edge = stamp % 5 == 0 ? 0.0f : soft(random);
        fastCount += fast.Stamp(cx, cy, radius, edge);
        plainCount += test::WholeMaskStamp(plain.texture, plain.target, cx, cy, radius, edge, kWater);
        // Compared after each stamp, so the test stops at the first one that differs.
        ASSERT_EQ(fastCount, plainCount) << "stamp " << stamp;
    }
    EXPECT_EQ(fast.texture.GetPixels32(), plain.texture.GetPixels32());
    // Guards against two masks that agree only because nothing was counted.
    EXPECT_GT(fastCount, 0);
}

TEST(BrushStamp, TargetOfAnotherSizeCountsNothing) {
    engine::Texture2D mask(8, 8, kDirty);
    // Filled with dirt, so the count of 0 comes from the size and not from the colour. Pixel (4,
    // 4) has index 36, past the 16 entries, and must not be looked up.
    const std::vector<Color32> smaller(16, kDirt);
    EXPECT_EQ(StampBrush(mask, smaller, 4, 4, 2, 0.0f, kWater), 0);
    EXPECT_EQ(mask.GetPixel32(4, 4).a, 0); // still cleaned
}

} // namespace
} // namespace spritz

/*
 * Checks that AlternatingCopies names the right copy and enough rectangles to bring it up to date.
 * The tests play the GPU's part: they pass each frame's changed rectangles to Next and, in the
 * random run, copy what it returns from the CPU image into one of two buffers. The buffer written
 * was last in step two frames ago, so it needs the previous frame's changes as well as the new
 * ones.
 */
#include "engine/render/AlternatingCopies.hpp"

#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace engine {
namespace {

constexpr int kSize = 48;

using Image = std::vector<std::uint8_t>;

void CopyRect(const Image& from, Image& to, const RectInt& rect) {
    for (int y = rect.y; y < rect.yMax(); ++y) {
        for (int x = rect.x; x < rect.xMax(); ++x) {
            to[static_cast<std::size_t>(x + y * kSize)] = from[static_cast<std::size_t>(x + y * kSize)];
        }
    }
}

// A square brush of random size and value somewhere on the image; what it touched.
RectInt Stamp(Image& image, std::mt19937& random) {
    std::uniform_int_distribution<int> side(1, 12);
    const int w = side(random);
    const int h = side(random);
    // The bounds are inclusive: a brush 12 wide starts at 36 at the latest and ends at 48, just
    // inside the image.
    const RectInt rect{std::uniform_int_distribution<int>(0, kSize - w)(random),
                       std::uniform_int_distribution<int>(0, kSize - h)(random), w, h};
    // Drawn as int because the standard does not allow uniform_int_distribution over 8-bit types.
    const auto value = static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 255)(random));
    for (int y = rect.y; y < rect.yMax(); ++y) {
        for (int x = rect.x; x < rect.xMax(); ++x) {
            image[static_cast<std::size_t>(x + y * kSize)] = value;
        }
    }
    return rect;
}

// The GPU's two copies, written only through what AlternatingCopies sends,
// against the CPU image after every frame of random stamps (one to three a frame).
TEST(AlternatingCopiesTest, TheDrawnCopyAlwaysMatchesTheImageAndTheOtherTheFrameBefore) {
    for (const unsigned seed : {1u, 7u, 42u}) {
        std::mt19937 random(seed);
        // Image and copies start out equal, since only later changes are ever sent.
        Image image(kSize * kSize, 200);
        Image copies[2] = {image, image};
        AlternatingCopies alternating;
        for (int frame = 0; frame < 300; ++frame) {
            const Image before = image;
            DirtyRects changed;
            const int stamps = std::uniform_int_distribution<int>(1, 3)(random);
            for (int i = 0; i < stamps; ++i) {
                changed.Add(Stamp(image, random));
            }
            // Read before Next, which moves drawn on to the copy it returns.
            const int previouslyDrawn = alternating.drawn();
            const AlternatingCopies::Write write = alternating.Next(changed);
            ASSERT_NE(write.copy, previouslyDrawn) << "the copy in flight is never written";
            for (const RectInt& rect : write.rects.rects()) {
                CopyRect(image, copies[write.copy], rect);
            }
            ASSERT_EQ(alternating.drawn(), write.copy);
            ASSERT_EQ(copies[write.copy], image) << "seed " << seed << ", frame " << frame;
            ASSERT_EQ(copies[1 - write.copy], before) << "seed " << seed << ", frame " << frame;
        }
    }
}

TEST(AlternatingCopiesTest, SendsBothFramesRectanglesAsOneOnlyWhenThatIsSmaller) {
    struct Case {
        const char* what;
        RectInt last;
        RectInt now;
        std::vector<RectInt> sent;
    };
    // The overlapping pair covers 64 + 64 = 128 texels but its union only 10 * 9 = 90, so the
    // union goes. The distant pair covers 32 against 44 * 44 = 1936, so the two stay apart.
    const Case cases[] = {
        {"overlapping: one union", {10, 10, 8, 8}, {12, 11, 8, 8}, {RectInt{10, 10, 10, 9}}},
        {"far apart: both", {0, 0, 4, 4}, {40, 40, 4, 4}, {RectInt{0, 0, 4, 4}, RectInt{40, 40, 4, 4}}},
        {"same place: once", {5, 5, 3, 3}, {5, 5, 3, 3}, {RectInt{5, 5, 3, 3}}},
    };
    for (const Case& c : cases) {
        AlternatingCopies alternating;
        // This goes to copy 1 and leaves copy 0 behind, so the next write has to carry both
        // rectangles.
        alternating.Next(DirtyRects(c.last));
        const AlternatingCopies::Write write = alternating.Next(DirtyRects(c.now));
        EXPECT_THAT(write.rects.rects(), testing::UnorderedElementsAreArray(c.sent)) << c.what;
    }
}

// With both copies alike at the start there is no earlier frame to catch up on, so only the new
// rectangle is sent.
TEST(AlternatingCopiesTest, TheFirstChangeGoesToTheSecondCopyAlone) {
    AlternatingCopies alternating;
    EXPECT_EQ(alternating.drawn(), 0);
    const AlternatingCopies::Write write = alternating.Next(DirtyRects(RectInt{3, 4, 5, 6}));
    EXPECT_EQ(write.copy, 1);
    EXPECT_EQ(write.rects, DirtyRects(RectInt{3, 4, 5, 6}));
}

} // namespace
} // namespace engine

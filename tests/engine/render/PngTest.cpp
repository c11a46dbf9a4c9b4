/*
 * Writes, reads and damages PNG data to pin down two things: pixels survive a round trip
 * unchanged, and input that is not a complete PNG is turned away with an empty result. Good files
 * are made with WritePng in a temporary folder, then read back from disk or altered first. Most
 * refusals are tried on raw bytes through DecodePng or on files through ReadPng, and some on both.
 * The last test feeds in pseudo-random damage, where either outcome is accepted as long as a
 * decoded picture is consistent.
 */
#include "engine/assets/Png.hpp"

#include "engine/render/Texture2D.hpp"
#include "tests/support/TempPath.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(PngTest, RoundTripKeepsRowsBottomUpAndAlpha) {
    const int w = 3;
    const int h = 2;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h * 4));
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // The 24 bytes run from 0 to 230 without overflowing, so no two are equal and a swapped
        // row or channel shows up. Pixel (2, 1) is number 2 + 1 * 3 = 5, so its bytes 20 to 23
        // hold 200 to 230.
        pixels[i] = static_cast<std::uint8_t>(i * 10);
    }
    const fs::path file = ::test_support::TempPath("spritz_png_roundtrip.png");
    ASSERT_TRUE(WritePng(file, w, h, pixels));
    const auto image = ReadPng(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, w);
    EXPECT_EQ(image->height, h);
    EXPECT_EQ(image->pixels, pixels);

    const auto texture = Texture2D::LoadPng(file);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetPixel32(0, 0), (Color32{0, 10, 20, 30})) << "pixel (0, 0) is the bottom-left one";
    EXPECT_EQ(texture->GetPixel32(2, 1), (Color32{200, 210, 220, 230}));
    EXPECT_EQ(texture->pendingUpload(), DirtyRects(texture->bounds()));
}

TEST(PngTest, BadInputIsRefusedWithoutCrashing) {
    const fs::path garbage = ::test_support::TempPath("spritz_not_a.png");
    // The signature is correct here, so the refusal has to come from what follows it.
    std::ofstream(garbage, std::ios::binary) << "\x89PNG\r\n\x1a\n this is not the rest of a PNG";
    EXPECT_FALSE(ReadPng(garbage));
    EXPECT_EQ(Texture2D::LoadPng(garbage), nullptr);
    EXPECT_FALSE(ReadPng(::test_support::TempPath("spritz_missing.png")));
    const std::uint8_t bytes[] = {1, 2, 3};
    EXPECT_FALSE(DecodePng(bytes));
    EXPECT_FALSE(DecodePng({}));
    // A 2 by 2 picture needs 16 bytes and gets three, so the size check must refuse it before
    // reading past the end.
    EXPECT_FALSE(WritePng(::test_support::TempPath("spritz_wrong_size.png"), 2, 2, bytes));
    // The size is right this time; the write fails because the folder does not exist and is not
    // created.
    EXPECT_FALSE(WritePng(::test_support::TempPath("no_such_folder") / "x.png", 1, 1,
                          std::vector<std::uint8_t>(4, 0)));
}

// A picture of another format named .png never reaches that format's decoder.
TEST(PngTest, PicturesOfOtherFormatsAreRefused) {
    // Each a whole small picture of its format; the lengths come from the literals, nul bytes included.
    static constexpr char kBmpHeader[] = "BM\x46\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\1\0\0\0\1\0\0\0\1\0\x18\0";
    static constexpr char kGif[] = "GIF89a\1\0\1\0\0\0\0,\0\0\0\0\1\0\1\0\0\2\2D\1\0;";
    const struct {
        const char* name;
        // A std::string built with an explicit length keeps the nul bytes that a plain C string
        // would stop at.
        std::string bytes;
    } cases[] = {
        {"svg",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)"},
        {"bmp", std::string(kBmpHeader, sizeof kBmpHeader - 1) + std::string(28, '\0')},
        {"gif", std::string(kGif, sizeof kGif - 1)},
    };
    for (const auto& [name, bytes] : cases) {
        const fs::path file = ::test_support::TempPath(std::string("spritz_really_") + name + ".png");
        std::ofstream(file, std::ios::binary) << bytes;
        EXPECT_FALSE(ReadPng(file)) << name;
        // The same bytes are tried from memory too, where there is no file name to go by.
        EXPECT_FALSE(DecodePng({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()})) << name;
    }
}

// A chunk longer than what is left of the file made libpng warn in a loop
// for ever: the level that held such a picture never finished loading.
TEST(PngTest, AChunkRunningPastTheEndIsRefusedAtOnce) {
    // The length has to be given, since the data holds nul bytes and would otherwise end at the
    // first of them.
    const std::string found(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x0b\x00\x00\x00\x09\x08"
        "\x06\x00\x00\x00\xe4\x64\xd6\x2d\x00\x00\x3b\x57\x74\x52\x4e\x53\x49\x44\x41\x54\x18\x95\x63\x74\x78"
        "\xc0\xf0\x9f\x01\x0a\xf6\x58\x19\x04\xc0\x4d\x46\x77\x02\x36\x71\x14\x93\xb1\x69\x38\xbc\x4a\x04\xa1"
        "\x98\x94\xd0\x60\x24\x25\x01\x11\x7f\x9c\x27\x4f\x29\x99\xc0\x03\x00\x44\xae\x42\x60\x82",
        97);
    EXPECT_FALSE(DecodePng({reinterpret_cast<const std::uint8_t*>(found.data()), found.size()}));

    const int w = 5;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * w * 4), 90);
    const fs::path file = ::test_support::TempPath("spritz_png_cut.png");
    ASSERT_TRUE(WritePng(file, w, w, pixels));
    // Reading the whole file first shows that the later refusal is due to the cut alone.
    ASSERT_TRUE(ReadPng(file));
    // The closing IEND chunk takes 12 bytes, so losing 5 breaks only that chunk. All pixel data is
    // still there, yet the file is refused.
    fs::resize_file(file, fs::file_size(file) - 5); // IEND cut off
    EXPECT_FALSE(ReadPng(file));
}

} // namespace
} // namespace engine

namespace engine {
namespace {

TEST(PngRobustnessTest, DamagedFilesDecodeOrFailCleanly) {
    const std::vector<std::uint8_t> pixels(16 * 16 * 4, 200);
    const fs::path file = ::test_support::TempPath("spritz_png_fuzz_seed.png");
    ASSERT_TRUE(WritePng(file, 16, 16, pixels));
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> good((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    ASSERT_GT(good.size(), 8u);
    // A small generator with a fixed start gives the same damage everywhere. The shift drops the
    // low bits, which repeat after short periods in this kind of generator.
    std::uint64_t state = 99;
    const auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::size_t>(state >> 33);
    };
    int decoded = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<std::uint8_t> bytes = good;
        // The limit is drawn again before each pass. It lies between 1 and 6, so at least one byte
        // is written in every round.
        for (int edits = 0; edits < 1 + static_cast<int>(next() % 6); ++edits) {
            bytes[next() % bytes.size()] = static_cast<std::uint8_t>(next());
        }
        if (round % 5 == 0) {
            // Every fifth round also cuts the data to between 0 and size - 1 bytes, so even empty
            // input can occur.
            bytes.resize(next() % bytes.size());
        }
        if (const auto image = DecodePng(bytes, "damaged PNG")) {
            ++decoded;
            // Damage may change the size in the header, so the check uses the size the picture
            // reports, not 16 by 16. The factors are widened first so that the product cannot
            // overflow an int.
            EXPECT_EQ(image->pixels.size(),
                      static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4);
        }
    }
    EXPECT_LT(decoded, 300) << "damage is noticed at least sometimes";
}

} // namespace
} // namespace engine

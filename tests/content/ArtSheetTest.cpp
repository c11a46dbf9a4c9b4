/*
 * Writes the art sheet from the test content, loads the image back and compares its size with the
 * layout worked out from the number of sprites and languages.
 */
#include "app/ArtSheet.hpp"

#include "content/Catalog.hpp"
#include "tests/support/TempPath.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace spritz::app {
namespace {

struct SurfaceCloser {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

TEST(ArtSheet, ShowsEverySpriteAndASampleLinePerLanguage) {
    const auto file = ::test_support::TempPath("spritz_art_sheet_test.png");
    // A sheet left by an earlier run must not pass for this one's.
    std::filesystem::remove(file);
    ASSERT_TRUE(WriteArtSheet(engine::Resources(SPRITZ_TEST_CONTENT_DIR), file));
    std::unique_ptr<SDL_Surface, SurfaceCloser> sheet(IMG_Load(file.string().c_str()));
    ASSERT_TRUE(sheet) << IMG_GetError();
    const auto sprites = static_cast<std::size_t>(std::distance(
        std::filesystem::directory_iterator(std::filesystem::path(SPRITZ_TEST_CONTENT_DIR) / "Sprite"), {}));
    EXPECT_GE(sprites, content::kSprites.size());
    // Rounds up to whole rows of eight: 17 sprites give 24 / 8 = 3 rows, 16 give 2. The width does
    // not depend on the count: 80 + 1760 = 1840.
    const std::size_t rows = (sprites + 7) / 8;
    EXPECT_EQ(sheet->w, 2 * 40 + 8 * 220);
    EXPECT_EQ(sheet->h,
              static_cast<int>(40 + 90 + rows * (220 + 28) + 40 + content::kLanguages.size() * 76 + 40));
    std::filesystem::remove(file);
}

TEST(ArtSheet, FailsCleanlyWhenTheFileCannotBeWritten) {
    EXPECT_FALSE(WriteArtSheet(engine::Resources(SPRITZ_TEST_CONTENT_DIR), "/no/such/folder/sheet.png"));
}

} // namespace
} // namespace spritz::app

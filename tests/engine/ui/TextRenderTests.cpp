#include "UiTestSupport.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiRenderer.hpp"
#include "tests/engine/render/GlTestContext.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace engine::test {
namespace {

constexpr const char* kCjkFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kLatinOnlyFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Renders one white label on black through the real GL path (SDL's
// offscreen driver: no display needed, one window for the program) and
// reads the pixels back.
class TextRenderTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        Canvas::SetScreenSizeSource({}); // the window's size, as in the game
        REQUIRE_GL();
        renderer = testing::GlTestContext::Get().renderer.get();
    }

    // The label's three character cells: how many lit pixels each holds,
    // and each cell's pixels as lit / unlit.
    struct Cells {
        int lit[3] = {0, 0, 0};
        std::vector<bool> mask[3]; // column by column within each cell
        int width = 0;
        int height = 0;
    };

    Cells RenderThreeCharacters(const std::string& text, const char* font) {
        Canvas& canvas = MakeCanvas();
        GameObject& object = scene.CreateObject("label", &canvas.transform());
        RectOf(object).Place({0.5f, 0.5f}, {960, 400});
        Text& label = object.AddComponent<Text>();
        label.SetText(text);
        label.SetFont(font);
        label.SetFontSize(330); // glyphs of about 165 pixels: edge smoothing is a small share
        label.SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
        label.SetAlignment(Text::Anchor::MiddleCenter);
        renderer->BeginFrame();
        UiRenderer ui;
        ui.Draw(*renderer, scene);
        const std::vector<Color32> pixels = renderer->ReadPixels();

        // The rendered text quad, in screen pixels, split into three columns.
        const UiRect screen = RectOf(object).ScreenRect();
        const Vec2 size = label.renderedSize() * canvas.scaleFactor();
        const int x0 = static_cast<int>(screen.center().x - size.x * 0.5f);
        const int y0 = static_cast<int>(screen.center().y - size.y * 0.5f);
        const int cellWidth = static_cast<int>(size.x / 3.0f);
        Cells cells;
        cells.width = cellWidth;
        cells.height = static_cast<int>(size.y);
        for (int c = 0; c < 3; ++c) {
            for (int x = x0 + c * cellWidth; x < x0 + (c + 1) * cellWidth; ++x) {
                for (int y = y0; y < y0 + cells.height; ++y) {
                    const Color32 p = pixels[static_cast<std::size_t>(x + y * Screen::width())];
                    const bool on = p.r > 128;
                    cells.lit[c] += on ? 1 : 0;
                    cells.mask[c].push_back(on);
                }
            }
        }
        return cells;
    }

    // Pixels that differ between two cells, at the horizontal shift (a few
    // pixels either way, for the advance) where they agree best.
    static int Difference(const Cells& cells, int a, int b) {
        int best = cells.width * cells.height;
        for (int shift = -16; shift <= 16; ++shift) {
            int different = 0;
            for (int x = 16; x < cells.width - 16; ++x) {
                for (int y = 0; y < cells.height; ++y) {
                    const auto i = static_cast<std::size_t>(x * cells.height + y);
                    const auto j = static_cast<std::size_t>((x + shift) * cells.height + y);
                    different += cells.mask[a][i] != cells.mask[b][j] ? 1 : 0;
                }
            }
            best = std::min(best, different);
        }
        return best;
    }

    Renderer* renderer = nullptr;
};

TEST_F(TextRenderTest, AJapaneseLabelDrawsItsGlyphsNotBoxes) {
    const Cells cells = RenderThreeCharacters("日本語", kCjkFont);
    const int cellArea = static_cast<int>(cells.mask[0].size());
    ASSERT_GT(cellArea, 1000);
    for (int c = 0; c < 3; ++c) {
        EXPECT_GT(cells.lit[c], cellArea / 20) << "character " << c << " has ink";
    }
    // Three different characters: three different pictures. Missing-glyph
    // boxes would all be the same.
    EXPECT_GT(Difference(cells, 0, 1), cellArea / 10);
    EXPECT_GT(Difference(cells, 1, 2), cellArea / 10);
    EXPECT_GT(Difference(cells, 0, 2), cellArea / 10);
}

TEST_F(TextRenderTest, AFontWithoutTheCharactersDrawsIdenticalBoxes) {
    // The check above has teeth: a Latin-only font shows the same box three times.
    const Cells cells = RenderThreeCharacters("日本語", kLatinOnlyFont);
    const int cellArea = static_cast<int>(cells.mask[0].size());
    EXPECT_LT(Difference(cells, 0, 1), cellArea / 25);
    EXPECT_LT(Difference(cells, 1, 2), cellArea / 25);
}

} // namespace
} // namespace engine::test

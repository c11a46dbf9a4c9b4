/*
 * Drives text labels by hand: a test builds one under a canvas, sets its text, font and size,
 * calls Prepare with a scale, and then reads the rasterisation count, rendered size, texture or
 * mesh. FontLibrary and LabelAtlas are reached through Instance(), so their state outlives a test;
 * a default font or resource folder set here is put back at the end. Fonts are opened from fixed
 * system paths, which must exist on the machine that runs the tests.
 */
#include "UiTestSupport.hpp"
#include "engine/assets/Resources.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/FontLibrary.hpp"
#include "engine/ui/LabelAtlas.hpp"
#include "engine/ui/Text.hpp"
#include "tests/support/TempPath.hpp"

#include <SDL_ttf.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace engine::test {
namespace {

constexpr const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kCjkFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

class TextTest : public UiFixture {
  protected:
    // The 600 x 200 rectangle is part of the contract: the wrapping test measures against its
    // width. Nothing is rasterised for the caller here, so a test sets its options first and then
    // calls Prepare itself.
    Text& MakeLabel(const std::string& text, const char* font) {
        GameObject& object = Element("label", MakeCanvas().gameObject(), {0.5f, 0.5f}, {600, 200});
        Text& label = object.AddComponent<Text>();
        label.SetText(text);
        label.SetFont(font);
        return label;
    }
};

TEST_F(TextTest, AnUnchangedLabelIsRasterisedOnce) {
    Text& label = MakeLabel("Level 12", kLatinFont);
    for (int frame = 0; frame < 5; ++frame) {
        label.Prepare(1.0f);
    }
    // Five calls with the same text and scale give one rasterisation. The new text adds a second,
    // which the next identical call reuses, and the change of scale from 1 to 2 adds a third.
    EXPECT_EQ(label.rasterizations(), 1u);
    label.SetText("Level 13");
    label.Prepare(1.0f);
    label.Prepare(1.0f);
    EXPECT_EQ(label.rasterizations(), 2u);
    label.Prepare(2.0f); // a new screen size: the pixels must be redone
    EXPECT_EQ(label.rasterizations(), 3u);
}

TEST_F(TextTest, LabelsShareAPageAndChangingTextDoesNotPileUpPages) {
    // The atlas is shared by the whole program, so pages filled by an earlier test would upset the
    // page count below.
    LabelAtlas::Instance().Clear();
    Canvas& canvas = MakeCanvas();
    // The return type is spelled out because a plain auto would drop the reference and try to
    // return a copy of the component. Prepare runs inside, so both labels have their pixels before
    // the textures are compared.
    auto label = [&](const char* text) -> Text& {
        GameObject& object = Element(text, canvas.gameObject(), {0.5f, 0.5f}, {600, 100});
        Text& t = object.AddComponent<Text>();
        t.SetText(text);
        t.SetFont(kLatinFont);
        t.SetFontSize(60);
        t.Prepare(1.0f);
        return t;
    };
    Text& money = label("1250");
    Text& level = label("Level 7");
    ASSERT_NE(money.mainTexture(), nullptr);
    EXPECT_EQ(money.mainTexture(), level.mainTexture()) << "one texture: one batch";
    // A countdown changes every second for a long time.
    for (int second = 0; second < 3000; ++second) {
        // The strings run from "23:59:0" to "23:59:2999" and no two are equal, so no step can
        // reuse the pixels of the one before.
        level.SetText("23:59:" + std::to_string(second));
        level.Prepare(1.0f);
    }
    EXPECT_EQ(LabelAtlas::Instance().pageCount(), 1u);
    EXPECT_EQ(money.mainTexture(), level.mainTexture());
    // The label that never changed still shows its own pixels after the pages were packed again.
    UiMesh mesh;
    money.BuildMesh(mesh);
    ASSERT_EQ(mesh.quadCount(), 1u);
    // The page is fetched after the loop, together with the mesh, so texture and coordinates
    // belong to the same state of the atlas. Vertices 0 and 3 are opposite corners of the quad;
    // their coordinates times the page size give the texel rectangle. On a page 1000 texels wide,
    // u = 0.25 would be column 250.
    const auto& page = *money.mainTexture();
    int lit = 0;
    const Vec2 uvMin = mesh.vertices[0].uv;
    const Vec2 uvMax = mesh.vertices[3].uv;
    for (int y = static_cast<int>(uvMin.y * static_cast<float>(page.height()));
         y < static_cast<int>(uvMax.y * static_cast<float>(page.height())); ++y) {
        for (int x = static_cast<int>(uvMin.x * static_cast<float>(page.width()));
             x < static_cast<int>(uvMax.x * static_cast<float>(page.width())); ++x) {
            // Counting only alpha above half leaves out the faint edge pixels, so an empty or
            // wrongly placed rectangle can't reach the threshold on smoothing alone.
            lit += page.GetPixel32(x, y).a > 128 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 200) << "the glyphs of \"1250\" are where the label reads them";
}

TEST_F(TextTest, LongTextWrapsInsideItsRectangle) {
    Text& label = MakeLabel("Clean every corner of the teapot to win the level", kLatinFont);
    label.SetFontSize(40);
    // Vertical overflow keeps the 200-high rectangle from limiting the height, so the height shows
    // how many lines there are. One line of this font at size 40 stays well under 80.
    label.SetVerticalOverflow(Text::VerticalOverflow::Overflow);
    label.Prepare(1.0f);
    const Vec2 wrapped = label.renderedSize();
    EXPECT_LE(wrapped.x, 600.0f);
    EXPECT_GT(wrapped.y, 80.0f) << "more than one line";

    label.SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    label.Prepare(1.0f);
    EXPECT_GT(label.renderedSize().x, 600.0f) << "overflow keeps one line";
}

TEST_F(TextTest, ALabelWhoseFontLacksItsCharactersIsReported) {
    std::vector<std::string> lines;
    // The sink holds a reference to the local vector, so it has to be removed before the vector
    // goes. That happens ahead of the ASSERT, which would leave the function early.
    const int sink = Log::AddSink([&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
    EXPECT_TRUE(FontLibrary::Instance().Covers(kCjkFont, "ステージクリア"));
    EXPECT_FALSE(FontLibrary::Instance().Covers(kLatinFont, "ステージクリア"));
    MakeLabel("ステージ", kLatinFont).Prepare(1.0f);
    Log::RemoveSink(sink);
    ASSERT_FALSE(lines.empty());
    // U+30B9 is "ス", the first character of the label. Only the last line logged is searched, so
    // earlier messages don't matter.
    EXPECT_NE(lines.back().find("lacks U+30B9"), std::string::npos) << lines.back();
}

TEST_F(TextTest, AMissingFontFallsBackToTheDefault) {
    FontLibrary::Instance().SetDefaultFont(kLatinFont);
    Text& label = MakeLabel("Play", "/no/such/font.ttf");
    label.Prepare(1.0f);
    EXPECT_NE(label.mainTexture(), nullptr) << "drawn in the default font";
    // Clears the shared default again; the font resource test below expects a missing font to give
    // null, which holds only with no default set.
    FontLibrary::Instance().SetDefaultFont({});
}

TEST_F(TextTest, AnAbsurdFontSizeIsCappedNotRasterisedHuge) {
    Text& label = MakeLabel("8", kLatinFont);
    label.SetFontSize(5000);
    label.SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    label.SetVerticalOverflow(Text::VerticalOverflow::Overflow);
    // Size 5000 at scale 2 would ask for 10000-pixel glyphs. The rendered size is in canvas units,
    // hence the factor 2 below to get pixels; the limit of 800 leaves room for a line being taller
    // than its nominal 512.
    label.Prepare(2.0f);
    ASSERT_NE(label.mainTexture(), nullptr);
    EXPECT_LT(label.renderedSize().y * 2.0f, 800.0f) << "drawn at the 512-pixel cap";
}

TEST_F(TextTest, AFontResourcePicksItsFaceInsideACollection) {
    // A content folder whose "Font/Korean" is face 1 of the CJK collection.
    const auto root = ::test_support::TempPath("spritz_ui_font_resources");
    std::filesystem::create_directories(root / "Font");
    // create_symlink throws when the name is already taken, while remove accepts a missing file.
    std::filesystem::remove(root / "Font/CJK.ttc");
    std::filesystem::create_symlink(kCjkFont, root / "Font/CJK.ttc");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Resources is built on the folder.
    std::ofstream(root / "resources.json")
        << R"({"aliases": {"Font/Korean": {"file": "Font/CJK.ttc", "face": 1}}})";
    FontLibrary& fonts = FontLibrary::Instance();
    fonts.SetResources(std::make_shared<Resources>(root));

    TTF_Font* korean = fonts.Open("Font/Korean", 32, FontStyle::Normal);
    ASSERT_NE(korean, nullptr);
    // The family name tells the faces of the collection apart: face 0 is the Japanese one, so
    // ignoring the index would fail here.
    EXPECT_NE(std::string(TTF_FontFaceFamilyName(korean)).find("KR"), std::string::npos)
        << TTF_FontFaceFamilyName(korean);
    EXPECT_TRUE(fonts.Covers("Font/Korean", "레벨 완료"));
    EXPECT_EQ(fonts.Open("Font/Missing", 32, FontStyle::Normal), nullptr) << "no default font set";
    // The library lets go of the resources before their folder is deleted, and later tests resolve
    // font names without them.
    fonts.SetResources(nullptr);
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace engine::test

#include "UiTestSupport.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/FontLibrary.hpp"
#include "engine/ui/Text.hpp"

#include <string>
#include <vector>

namespace engine::test {
namespace {

constexpr const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kCjkFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

class TextTest : public UiFixture {
  protected:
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
    EXPECT_EQ(label.rasterizations(), 1u);
    label.SetText("Level 13");
    label.Prepare(1.0f);
    label.Prepare(1.0f);
    EXPECT_EQ(label.rasterizations(), 2u);
    label.Prepare(2.0f); // a new screen size: the pixels must be redone
    EXPECT_EQ(label.rasterizations(), 3u);
}

TEST_F(TextTest, LongTextWrapsInsideItsRectangle) {
    Text& label = MakeLabel("Clean every corner of the teapot to win the level", kLatinFont);
    label.SetFontSize(40);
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
    const int sink = Log::AddSink([&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
    EXPECT_TRUE(FontLibrary::Instance().Covers(kCjkFont, "ステージクリア"));
    EXPECT_FALSE(FontLibrary::Instance().Covers(kLatinFont, "ステージクリア"));
    MakeLabel("ステージ", kLatinFont).Prepare(1.0f);
    Log::RemoveSink(sink);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("lacks characters"), std::string::npos) << lines.back();
}

TEST_F(TextTest, AMissingFontFallsBackToTheDefault) {
    FontLibrary::Instance().SetDefaultFont(kLatinFont);
    Text& label = MakeLabel("Play", "/no/such/font.ttf");
    label.Prepare(1.0f);
    EXPECT_NE(label.mainTexture(), nullptr) << "drawn in the default font";
    FontLibrary::Instance().SetDefaultFont({});
}

TEST_F(TextTest, AnAbsurdFontSizeIsCappedNotRasterisedHuge) {
    Text& label = MakeLabel("8", kLatinFont);
    label.SetFontSize(5000);
    label.SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    label.SetVerticalOverflow(Text::VerticalOverflow::Overflow);
    label.Prepare(2.0f);
    ASSERT_NE(label.mainTexture(), nullptr);
    EXPECT_LT(label.mainTexture()->height(), 800) << "drawn at the 512-pixel cap";
}

TEST(Utf8Test, DecodesAndReplacesMalformedBytes) {
    EXPECT_EQ(DecodeUtf8("A\xC3\xA9\xE6\x97\xA5"), (std::u32string{U'A', U'\u00E9', U'\u65E5'}));
    EXPECT_EQ(DecodeUtf8("\xFF"), std::u32string{U'\uFFFD'});
    EXPECT_EQ(DecodeUtf8("\xE6\x97"), (std::u32string{U'\uFFFD', U'\uFFFD'})) << "cut short";
}

} // namespace
} // namespace engine::test

/*
 * Checks how a label's text, font, size and style follow the game's language, first the size
 * arithmetic by itself, then whole components in a scene. A scene test wakes a manager for one
 * system language, puts a localizing component on a label authored at size 40, runs an update and
 * reads the label back. The components reach the label beside them on the same object, so a test
 * sets up the label first. Later language changes travel from the manager through an event, with
 * no further update.
 */
#include "game/services/LocalizeLabel.hpp"

#include "LocalizeTestSupport.hpp"
#include "engine/ui/Text.hpp"
#include "game/services/LocalizeFont.hpp"
#include "game/services/LocalizeText.hpp"

#include <gtest/gtest.h>
#include <string>

namespace spritz::testing {
namespace {

// One language and one replacement size, with the size a label authored at 40 ends up with. A
// changeFontSize of 0 keeps 40 as the base and another value takes its place, then the language's
// reduction comes off: CNT gives 40 - 4 = 36 with 0, and 30 - 4 = 26 with 30. CNS has no
// reduction, and EN ignores both steps.
struct SizeCase {
    const char* language;
    int changeFontSize;
    int expected;
};

TEST(LocalizeFontSize, EnglishKeepsTheAuthoredSizeAndEachOtherLanguageItsOwn) {
    // Authored size 40; reductions CNT 4, JP 6, KR 8.
    const SizeCase cases[] = {
        {"EN", 0, 40},   {"EN", 30, 40}, {"CNT", 0, 36}, {"CNT", 30, 26}, {"CNS", 0, 40},
        {"CNS", 30, 30}, {"JP", 0, 34},  {"JP", 30, 24}, {"KR", 0, 32},   {"KR", 30, 22},
        {"VN", 0, 40},   {"VN", 30, 30}, // a language the game does not offer: never reduced
    };
    for (const SizeCase& c : cases) {
        const LocalizeFontSize sizes{c.changeFontSize, 4, 6, 8};
        EXPECT_EQ(sizes.For(c.language, 40), c.expected) << c.language << " " << c.changeFontSize;
    }
}

// A label as content authors it: bold, size 40, a font of its own.
class LocalizeLabelTest : public LocalizeTest {
  protected:
    // The table goes into the content folder here, after the base class has written the fonts, so
    // that it is there before a test body wakes a manager.
    LocalizeLabelTest() { WriteTable(kSmallTable); }

    // Each call makes a new object, so a test can hold several labels that share nothing. The
    // values differ from what localizing sets, which lets a test tell a touched label from an
    // untouched one.
    engine::Text& Label() {
        engine::GameObject& object = scene.CreateObject("Label");
        auto& text = object.AddComponent<engine::Text>();
        text.SetFontSize(40);
        text.SetFontStyle(engine::FontStyle::Bold);
        text.SetFont("Font/Authored");
        text.SetText("authored");
        return text;
    }

    // The fields are filled in after the component is added, so they must be set before the update
    // that localizes the label. Further fields can be changed on the returned reference until
    // then.
    LocalizeText& Localized(const std::string& textId, int reduceCNT = 0) {
        auto& localized = Label().gameObject().AddComponent<LocalizeText>();
        localized.m_TextID = textId;
        localized.reduceFontCNT = reduceCNT;
        return localized;
    }
};

TEST_F(LocalizeLabelTest, TraditionalChineseReducesTheSizeAndDropsTheBold) {
    Manager("zh-TW");
    const LocalizeText& localized = Localized("ID_CHESS", 4);
    // The authored 40 is kept in fontSizeStart and the 4 comes off the label only, 40 - 4 = 36, so
    // a later refresh can start from 40 again.
    scene.RunUpdate();
    const engine::Text& label = *localized.myText;
    EXPECT_EQ(localized.fontSizeStart, 40);
    EXPECT_EQ(label.text(), "國際象棋");
    EXPECT_EQ(label.fontSize(), 36);
    EXPECT_EQ(label.fontStyle(), engine::FontStyle::Normal);
    EXPECT_EQ(label.font(), "Font/ChineseT");
}

TEST_F(LocalizeLabelTest, SimplifiedChineseIsNotReduced) {
    Manager("zh-CN");
    const LocalizeText& localized = Localized("ID_CHESS", 4);
    scene.RunUpdate();
    EXPECT_EQ(localized.myText->fontSize(), 40);
    EXPECT_EQ(localized.myText->text(), "国际象棋");
}

TEST_F(LocalizeLabelTest, EnglishKeepsTheStyleAndChangesTheFontOnlyWhenAsked) {
    // French is not among the table's languages, so the labels are expected in English.
    Manager("fr-FR");
    LocalizeText& changing = Localized("ID_LEVEL");
    changing.changeFontSize = 20;
    LocalizeText& keeping = Localized("ID_ROOM");
    keeping.m_ChangeENFont = false;
    scene.RunUpdate();
    EXPECT_EQ(changing.myText->text(), "Level ");
    EXPECT_EQ(changing.myText->font(), "Font/English");
    EXPECT_EQ(changing.myText->fontSize(), 40); // changeFontSize is for the other languages
    EXPECT_EQ(changing.myText->fontStyle(), engine::FontStyle::Bold);
    EXPECT_EQ(keeping.myText->text(), "Room");
    EXPECT_EQ(keeping.myText->font(), "Font/Authored");
}

TEST_F(LocalizeLabelTest, AKeyTheTableLacksShowsNull) {
    Manager("ja");
    const LocalizeText& localized = Localized("ID_NOT_THERE");
    scene.RunUpdate();
    EXPECT_EQ(localized.myText->text(), "NULL");
}

TEST_F(LocalizeLabelTest, WithoutAFontTheLabelKeepsItsOwn) {
    // The file has to go before the manager wakes. A missing font costs the label only its font:
    // the text is still translated.
    std::filesystem::remove(content / "Font/Japanese.ttf");
    Manager("ja");
    const LocalizeText& localized = Localized("ID_CHESS");
    scene.RunUpdate();
    EXPECT_EQ(localized.myText->font(), "Font/Authored");
    EXPECT_EQ(localized.myText->text(), "チェス");
}

TEST_F(LocalizeLabelTest, ALanguageChangeRefreshesEveryLabelAtOnceHiddenOnesToo) {
    LocalizeManager& manager = Manager("ja");
    LocalizeText& shown = Localized("ID_CHESS", 4);
    // Japanese takes 10 off the authored 40, hence the 30 below; the 4 given above counts for CNT
    // alone.
    shown.reduceFontJP = 10;
    LocalizeText& hidden = Localized("ID_ROOM");
    scene.RunUpdate();
    // Hidden only after the update has localized it once; a label that was never active is not
    // covered here.
    hidden.gameObject().SetActive(false);
    EXPECT_EQ(shown.myText->fontSize(), 30);
    // No update runs after this call, so the new texts below show that the refresh happens inside
    // it, by way of the event that the manager's callback triggers.
    manager.ChangeLanguage("EN");
    EXPECT_EQ(shown.myText->text(), "Chess");
    EXPECT_EQ(shown.myText->fontSize(), 40); // back to the authored size
    EXPECT_EQ(hidden.myText->text(), "Room");
}

TEST_F(LocalizeLabelTest, WithoutAManagerOrALabelNothingChangesAndNothingBreaks) {
    const LocalizeText& localized = Localized("ID_CHESS");
    scene.RunUpdate();
    EXPECT_EQ(localized.myText->text(), "authored");
    EXPECT_EQ(localized.myText->fontSize(), 40);

    Manager("ja");
    engine::GameObject& bare = scene.CreateObject("NoLabel");
    bare.AddComponent<LocalizeText>().m_TextID = "ID_CHESS";
    bare.AddComponent<LocalizeFont>();
    scene.RunUpdate();
    // The collected lines are never cleared, so two is the total for the whole test, including the
    // part before the manager existed.
    EXPECT_EQ(LocalizationWarnings().size(), 2u);
}

TEST_F(LocalizeLabelTest, LocalizeFontLeavesEnglishLabelsAlone) {
    Manager("en-US");
    engine::Text& label = Label();
    label.SetText("set by code");
    auto& font = label.gameObject().AddComponent<LocalizeFont>();
    font.changeFontSize = 20;
    scene.RunUpdate();
    EXPECT_EQ(label.font(), "Font/Authored");
    EXPECT_EQ(label.fontSize(), 40);
    EXPECT_EQ(label.fontStyle(), engine::FontStyle::Bold);
    EXPECT_EQ(label.text(), "set by code");

    // Asked outright in English: the English font and the authored size.
    label.SetFontSize(12);
    // The size was put to 12 just before, so reading 40 shows that the component goes back to the
    // size it first found, not to the current one.
    font.OnLanguageChange();
    EXPECT_EQ(label.font(), "Font/English");
    EXPECT_EQ(label.fontSize(), 40);
}

TEST_F(LocalizeLabelTest, LocalizeFontGivesOtherLanguagesTheirFontAndSizeButNotAText) {
    Manager("ko-KR");
    engine::Text& label = Label();
    label.SetText("12:00");
    auto& font = label.gameObject().AddComponent<LocalizeFont>();
    font.changeFontSize = 36;
    // The replacement 36 takes the place of the authored 40 and Korean takes 6 off, which gives
    // 30.
    font.reduceFontKR = 6;
    font.reduceFontJP = 100; // not this language
    scene.RunUpdate();
    EXPECT_EQ(label.font(), "Font/Korean");
    EXPECT_EQ(label.fontSize(), 30);
    EXPECT_EQ(label.fontStyle(), engine::FontStyle::Normal);
    EXPECT_EQ(label.text(), "12:00");
}

} // namespace
} // namespace spritz::testing

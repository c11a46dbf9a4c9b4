/*
 * Computes a label's font size for a language and applies font, style and size to the label in one
 * step.
 */
#include "game/services/LocalizeLabel.hpp"

#include "engine/ui/Text.hpp"
#include "game/services/LocalizeLanguage.hpp"

namespace spritz {

int LocalizeFontSize::For(std::string_view language, int fontSizeStart) const {
    if (language == LanguageCode::EN) {
        return fontSizeStart;
    }
    // With an authored size of 40, changeFontSize 0 and reduceFontJP 4, Japanese gets 36; with
    // changeFontSize 30 it gets 26.
    int size = changeFontSize != 0 ? changeFontSize : fontSizeStart;
    if (language == LanguageCode::CNT) {
        size -= reduceFontCNT;
    } else if (language == LanguageCode::JP) {
        size -= reduceFontJP;
    } else if (language == LanguageCode::KR) {
        size -= reduceFontKR;
    }
    return size;
}

void ApplyLanguageFont(engine::Text& label, const LocalizeFontSize& sizes, int fontSizeStart,
                       std::string_view language, const std::string& font, bool changeFontInEnglish) {
    const bool english = language == LanguageCode::EN;
    // An empty font name means none was found, so the label keeps its own. In English the caller
    // decides through changeFontInEnglish.
    if (!font.empty() && (!english || changeFontInEnglish)) {
        label.SetFont(font);
    }
    if (!english) {
        // The CJK fonts come in one weight; a synthetic bold smears their strokes.
        label.SetFontStyle(engine::FontStyle::Normal);
    }
    label.SetFontSize(sizes.For(language, fontSizeStart));
}

} // namespace spritz

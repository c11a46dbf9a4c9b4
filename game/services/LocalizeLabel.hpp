#pragma once

#include <string>
#include <string_view>

namespace engine {
class Text;
}

namespace spritz {

// The font-size rules both label components share: in English a label keeps
// its authored size; in the other languages it takes changeFontSize (when not
// 0, else the authored size), less the reduction of Traditional Chinese,
// Japanese or Korean. Simplified Chinese has no reduction.
struct LocalizeFontSize {
    int changeFontSize = 0;
    int reduceFontCNT = 0;
    int reduceFontJP = 0;
    int reduceFontKR = 0;

    int For(std::string_view language, int fontSizeStart) const;
};

// Gives a label the current language's font (when there is one) and, outside
// English, the normal style, then the size of the rules above.
void ApplyLanguageFont(engine::Text& label, const LocalizeFontSize& sizes, int fontSizeStart,
                       std::string_view language, const std::string& font, bool changeFontInEnglish);

} // namespace spritz

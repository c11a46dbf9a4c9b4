#pragma once

#include "engine/core/Component.hpp"

#include <string>

namespace engine {
class Text;
}

namespace spritz {

// Put next to a label whose text is a key of the text table: when it starts,
// the label shows the key's text in the current language, with that
// language's font and size, and again whenever the language changes. Add it
// after the label has its authored size.
class LocalizeText : public engine::Component {
  public:
    std::string m_TextID;
    int changeFontSize = 0; // size in the non-English languages; 0 keeps the authored size
    int reduceFontCNT = 0;
    int reduceFontJP = 0;
    int reduceFontKR = 0;
    int reduceFontVN = 0; // for a language the game does not offer; never applied
    int fontSizeStart = 0;
    bool m_ChangeENFont = true; // in English, also use the English font
    engine::Text* myText = nullptr;

    void OnLanguageChange();

  protected:
    void Awake() override;
    void Start() override;
};

} // namespace spritz

#pragma once

#include "engine/core/Component.hpp"

namespace engine {
class Text;
}

namespace spritz {

// Put next to a label whose text code sets: when it starts outside English,
// the label takes the current language's font, the normal style and that
// language's size. Add it after the label has its authored size.
class LocalizeFont : public engine::Component {
  public:
    int changeFontSize = 0; // size in the non-English languages; 0 keeps the authored size
    int reduceFontCNT = 0;
    int reduceFontJP = 0;
    int reduceFontKR = 0;
    int fontSizeStart = 0;
    engine::Text* myText = nullptr;

    void OnLanguageChange();

  protected:
    void Awake() override;
    void Start() override;
};

} // namespace spritz

/*
 * Copies a number of the player record into the Text on the same object, polling it from Update
 * and leaving the label as it is when the text or the record is absent.
 */
#include "game/ui/UILabel.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameAccess.hpp"
#include "game/core/PlayerInfo.hpp"

#include <string>

namespace spritz {

void UILabel::Start() {
    m_Text = gameObject().GetComponent<engine::Text>();
    // Filled here already, without waiting for the first Update.
    if (m_LabelName == LabelName::LabelMoney) {
        UpdateText();
    }
}

void UILabel::Update() {
    UpdateText();
}

void UILabel::UpdateText() {
    if (m_Text == nullptr) {
        return;
    }
    const PlayerInfo* player = CurrentPlayer();
    if (player == nullptr) {
        return;
    }
    int shown = 0;
    switch (m_LabelName) {
    case LabelName::LabelMoney:
        shown = player->m_Money;
        break;
    case LabelName::LabelUnlockPrice:
        shown = player->m_UnlockPrice;
        break;
    // These labels keep whatever text they have.
    case LabelName::LabelScore:
    case LabelName::LabelHighScore:
        return;
    }
    std::string text = std::to_string(shown);
    // Polled each frame, so the text is set only when the number has changed.
    if (text != m_Text->text()) {
        m_Text->SetText(std::move(text));
    }
}

} // namespace spritz

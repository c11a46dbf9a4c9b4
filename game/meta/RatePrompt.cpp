/*
 * Limits how often the rate prompt appears, using a stored flag and a count held both in
 * PlayerInfo and in the prefs.
 */
#include "game/meta/RatePrompt.hpp"

#include "engine/store/Prefs.hpp"
#include "game/core/KeyString.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/ui/UIAccess.hpp"

namespace spritz {

namespace {
// The opening that brings the count here is the last.
constexpr int kRatePromptOpenings = 3;
} // namespace

bool IsRatePromptPending() {
    return engine::Prefs::GetInt(KeyString::KEY_RATE_US, 0) == 0;
}

void OpenRatePrompt(PlayerInfo& player) {
    player.m_ShowRateCount += 1;
    engine::Prefs::SetInt(KeyString::KEY_SHOW_RATE_COUNT, player.m_ShowRateCount);
    // A count of 2 becomes 3 here and sets the flag, yet the prompt still opens this last time.
    if (player.m_ShowRateCount >= kRatePromptOpenings) {
        engine::Prefs::SetInt(KeyString::KEY_RATE_US, 1);
    }
    OpenPopup(PopupName::PopupRateUs, true);
}

} // namespace spritz

#pragma once

namespace spritz {

class PlayerInfo;

// "key_rate_us" still reads 0: the player has not yet been asked enough.
bool IsRatePromptPending();
// Counts one more opening of the rate prompt (stored), stores the flag that
// ends it at the third, and shows the prompt.
void OpenRatePrompt(PlayerInfo& player);

} // namespace spritz

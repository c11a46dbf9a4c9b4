#pragma once

#include <string>

namespace engine {
class Text;
} // namespace engine

namespace spritz {

// How the layers above reach the services that have no screen of their own.

// The text of a text key in the current language; the key itself without a
// text table.
std::string TextOf(const std::string& key);
// Shows the text of `key` on `label` for good: a label that localizes itself
// takes the key too, so its first showing or a change of language does not
// put its old text back.
void ShowText(engine::Text* label, const std::string& key);
// Asks the ad controller for an interstitial (it applies its own pacing).
void AskForInterstitial();

} // namespace spritz

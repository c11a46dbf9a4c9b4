#pragma once

namespace engine {
class GameObject;
}

namespace spritz {

class PlayScene;
class Theme;
class UISetting;

// The settings panel: sound, music and vibration toggles and a close button.
UISetting* BuildSettingsPanel(engine::GameObject& canvas, const Theme& theme);
// The pause panel: resume (closes it) and settings.
void BuildPausePanel(engine::GameObject& canvas, const Theme& theme);
// The rate prompt: rate (opens the store page) and later.
void BuildRatePrompt(engine::GameObject& canvas, const Theme& theme);
// Plain panels for the screens the game names but has no content for
// (main menu, confirm, leaderboard), so the host holds every name.
void BuildPlaceholderPopups(engine::GameObject& canvas, const Theme& theme);

} // namespace spritz

#pragma once

#include "engine/flow/Behaviour.hpp"

#include <string>
#include <vector>

namespace engine {
class Animator;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace spritz {

class LocalizeText;

// The heads-up display of a level: level caption, progress bar and
// percentage, up to three keys, the cool/great/perfect cheers and the hint
// that fades at the first touch.
class UIIngame : public engine::Behaviour {
  public:
    engine::Text* m_TextLevel = nullptr;
    engine::Text* m_TextProgress = nullptr;
    engine::Image* m_ProgressBar = nullptr; // filled image, 0..1
    engine::CanvasGroup* m_Tutorial = nullptr;
    LocalizeText* m_TutorialText = nullptr; // the hint's line, in the player's language
    bool m_FadingTutorial = false;
    std::vector<engine::RectTransform*> m_BlackKeys; // the three empty slots
    std::vector<engine::RectTransform*> m_Keys;      // the key icons over them
    engine::Animator* m_Cool = nullptr;
    engine::Animator* m_Great = nullptr;
    engine::Animator* m_Perfect = nullptr;

    void SetLevel(int level);
    void SetProgress(float progress);
    // 0 cool, 1 great, 2 perfect; any other value changes nothing.
    void Cheering(int type);
    // Where the next key flies: the icon it will fill, the middle one when the row is full.
    engine::RectTransform* GetKeyPos();
    void OnKeyCollected();
    // The hint's text key: how the level being played is played.
    void SetHint(const std::string& textKey);
    // Fades the hint out, once per run.
    void HideTutorial();
    void Refresh();
    // The key icons follow the player's key count (the chest spends them while the HUD shows behind).
    void ShowKeys();

  protected:
    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

  private:
    engine::Co CoHideTutorial();
};

} // namespace spritz

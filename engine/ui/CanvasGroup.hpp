#pragma once

#include "engine/core/Component.hpp"

namespace engine {

class GameObject;

// Settings for a whole subtree: its alpha multiplies every graphic below it;
// with blocksRaycasts off nothing below it is hit (the pointer goes through to
// what lies behind, or to the game); with interactable off its buttons ignore
// the pointer and show their disabled look.
class CanvasGroup : public Component {
  public:
    float alpha() const { return m_alpha; }
    // Clamped into 0..1.
    void SetAlpha(float alpha);
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }
    // Stops the groups above this one from applying to its subtree.
    void SetIgnoreParentGroups(bool ignore) { m_ignoreParentGroups = ignore; }

    // What the enabled groups on an object and its parents add up to.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const GameObject& object);

  private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

} // namespace engine

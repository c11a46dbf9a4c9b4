#pragma once

#include "engine/core/Component.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/UiRect.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Graphic;

// Listeners of a click, called in the order they were added.
class ClickEvent {
  public:
    using Listener = std::function<void()>;
    int AddListener(Listener listener);
    void Invoke() const;

  private:
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextId = 1;
};

// A control the player presses. A press and a release on the same button
// click it; sliding off before the release cancels. While pressed it tints
// its target graphic and shrinks a little; a button that is not interactable
// (itself or through a canvas group) shows its disabled tint and ignores the
// pointer.
class Button : public Component,
               public PointerEnterHandler,
               public PointerExitHandler,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
  public:
    struct Colors {
        Color normal{1.0f, 1.0f, 1.0f, 1.0f};
        Color highlighted{1.0f, 1.0f, 1.0f, 1.0f};
        Color pressed{0.82f, 0.82f, 0.82f, 1.0f};
        Color disabled{0.6f, 0.6f, 0.6f, 1.0f}; // darker, not see-through: a white caption still reads
    };

    ClickEvent& onClick() { return m_onClick; }
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    // Interactable here and in every canvas group above, and active.
    bool IsInteractable() const;

    // The graphic the tint goes to; by default the first one on this object.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    const Colors& colors() const { return m_colors; }
    void SetColors(const Colors& colors) { m_colors = colors; }
    // The scale while pressed (1 turns the squeeze off).
    float pressedScale() const { return m_pressedScale; }
    void SetPressedScale(float scale) { m_pressedScale = scale; }

    bool isPressed() const { return m_pressed; }

    // Clicks as if tapped (for keyboard, tests and scripted play); nothing
    // when not interactable.
    void Press();

    void OnPointerEnter(const PointerEventData& event) override;
    void OnPointerExit(const PointerEventData& event) override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;

  protected:
    void OnDisable() override;
    void Update() override;

  private:
    void ApplyLook(float deltaTime);

    ClickEvent m_onClick;
    bool m_interactable = true;
    bool m_pressed = false;
    bool m_hovered = false;
    Colors m_colors;
    float m_pressedScale = 0.94f;
    float m_appliedScale = 1.0f; // the part of the Transform's scale that is ours
    std::weak_ptr<Component> m_target;
};

} // namespace engine

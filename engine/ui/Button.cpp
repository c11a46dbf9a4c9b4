/*
 * Turns pointer events into two flags, clicks and a look. ApplyLook derives tint and scale from
 * m_pressed and m_hovered on each Update, asking IsInteractable anew, so a change in a group above
 * shows without any notice. Clicks reach the listeners through ClickEvent, from the pointer or
 * from Press.
 */
#include "engine/ui/Button.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

int ClickEvent::AddListener(Listener listener) {
    const int id = m_nextId++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void ClickEvent::Invoke() const {
    // A listener may add or remove listeners (a popup closing itself): walk a copy.
    const auto listeners = m_listeners;
    for (const auto& [id, listener] : listeners) {
        if (listener) {
            listener();
        }
    }
}

bool Button::IsInteractable() const {
    return m_interactable && isActiveAndEnabled() && CanvasGroup::EffectOn(gameObject()).interactable;
}

Graphic* Button::targetGraphic() const {
    // The cast holds because SetTargetGraphic stores nothing but graphics. A target that is gone
    // or destroyed gives way to the first graphic on this object, which may be null.
    if (auto target = m_target.lock(); target && !target->isDestroyed()) {
        return static_cast<Graphic*>(target.get());
    }
    return gameObject().GetComponent<Graphic>();
}

void Button::SetTargetGraphic(Graphic* graphic) {
    m_target = graphic != nullptr ? graphic->weak_from_this() : std::weak_ptr<Component>{};
}

void Button::Press() {
    if (IsInteractable()) {
        m_onClick.Invoke();
    }
}

void Button::OnPointerEnter(const PointerEventData&) {
    m_hovered = true;
}

void Button::OnPointerExit(const PointerEventData&) {
    // m_pressed stays set, so sliding back on before the release shows the pressed look again.
    m_hovered = false;
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) {
        return;
    }
    m_pressed = true;
    m_hovered = true;
    ApplyLook(1.0f); // the press shows in this very frame
}

void Button::OnPointerUp(const PointerEventData&) {
    m_pressed = false;
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) {
        m_onClick.Invoke();
    }
}

void Button::OnDisable() {
    m_pressed = false;
    m_hovered = false;
    // Easing back would need further updates, so one full step restores the size now.
    ApplyLook(1.0f);
}

void Button::Update() {
    ApplyLook(Time::UnscaledDeltaTime());
}

void Button::ApplyLook(float deltaTime) {
    const bool usable = IsInteractable();
    const bool down = m_pressed && m_hovered && usable;
    if (Graphic* target = targetGraphic()) {
        target->SetTint(!usable     ? m_colors.disabled
                        : down      ? m_colors.pressed
                        : m_hovered ? m_colors.highlighted
                                    : m_colors.normal);
    }
    // Ease towards the pressed or the rest size in about a tenth of a second.
    const float goal = down ? m_pressedScale : 1.0f;
    // The clamp makes a long frame land on the goal, not beyond it. A frame of 0.016 s gives a
    // step of 0.2, so after a release 0.94 goes to 0.952.
    const float step = std::clamp(deltaTime / 0.08f, 0.0f, 1.0f);
    float next = m_appliedScale + (goal - m_appliedScale) * step;
    if (std::abs(next - goal) < 1e-4f) {
        next = goal; // land exactly, so no drift builds up over many presses
    }
    if (next != m_appliedScale && m_appliedScale != 0.0f) {
        // Scaling by the ratio swaps the button's old factor for the new one and keeps the rest of
        // the object's scale.
        transform().SetLocalScale(transform().localScale() * (next / m_appliedScale));
        m_appliedScale = next;
    }
}

} // namespace engine

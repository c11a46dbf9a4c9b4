/*
 * Supplies what graphics share: their RectTransform, final colour and pointer eligibility, with
 * canvas group effects looked up at each call.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

void Graphic::Awake() {
    RectOf(gameObject());
}

RectTransform& Graphic::rectTransform() const {
    return RectOf(gameObject());
}

Color Graphic::DrawColor() const {
    Color c = Multiply(m_color, m_tint);
    // Groups fade only the alpha; red, green and blue stay as multiplied.
    c.a *= CanvasGroup::EffectOn(gameObject()).alpha;
    return c;
}

bool Graphic::Catches() const {
    return m_raycastTarget && isActiveAndEnabled() && CanvasGroup::EffectOn(gameObject()).blocksRaycasts;
}

} // namespace engine

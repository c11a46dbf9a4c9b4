/*
 * Resizes the image's rectangle after the frame's updates, so the width follows the current fill
 * amount.
 */
#include "game/ui/UIRoundedFill.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>

namespace spritz {

void UIRoundedFill::LateUpdate() {
    auto* image = gameObject().GetComponent<engine::Image>();
    engine::RectTransform* parent = image != nullptr ? image->rectTransform().parentRect() : nullptr;
    if (parent == nullptr) {
        return;
    }
    engine::RectTransform& rect = image->rectTransform();
    const float fill = image->fillAmount();
    const float parentWidth = parent->rect().width;
    // The caps of a pill as tall as the bar make a circle: never narrower.
    const float shortest = parent->rect().height;
    rect.SetPivot({0.0f, 0.5f});
    rect.SetAnchors({0.0f, 0.0f}, {fill, 1.0f});
    // The size delta adds to the anchored width. In a 200 by 20 parent, fill 0.5 spans 100 and
    // adds 0; fill 0.05 spans 10 and adds 10, giving 20.
    rect.SetSizeDelta({std::max(0.0f, shortest - fill * parentWidth), 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    image->SetEnabled(fill > 0.0f);
}

} // namespace spritz

/*
 * Adds up the canvas groups from an object to the root: alphas multiply, and a flag is off once
 * one enabled group turns it off.
 */
#include "engine/ui/CanvasGroup.hpp"

#include "engine/core/GameObject.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    // std::clamp lets NaN through, so non-finite values become 1 first.
    m_alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 1.0f;
}

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& object) {
    Effect effect;
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        bool stop = false;
        for (const CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!group->enabled()) {
                continue;
            }
            effect.alpha *= group->m_alpha;
            effect.interactable = effect.interactable && group->m_interactable;
            effect.blocksRaycasts = effect.blocksRaycasts && group->m_blocksRaycasts;
            // Groups on the same object still count. Alpha 0.5 under 0.4 gives 0.2, or 0.5 if the
            // lower group ignores its parents.
            stop = stop || group->m_ignoreParentGroups;
        }
        if (stop) {
            break;
        }
    }
    return effect;
}

} // namespace engine

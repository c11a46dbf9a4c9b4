/*
 * Finds a showing test ad in the active scene and reports on it without sending any input. Being
 * up and having a close point are separate answers, so a caller can tell an ad to wait for from
 * one it can close.
 */
#include "game/autoplay/AdWatcher.hpp"

#include "engine/ads/TestAdScreen.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>

namespace spritz {

AdOnScreen LookAtAd() {
    engine::Scene* scene = engine::Scene::Active();
    engine::TestAdScreen* screen =
        scene != nullptr ? scene->FindObjectOfType<engine::TestAdScreen>() : nullptr;
    if (screen == nullptr || !screen->isShowing()) {
        return {};
    }
    AdOnScreen ad{true, std::nullopt};
    const auto parts = screen->gameObject().GetComponentsInChildren<engine::RectTransform>();
    const bool playing = std::any_of(parts.begin(), parts.end(), [](const engine::RectTransform* part) {
        return part->gameObject().CompareTag(engine::TestAdScreen::kPlayingTag);
    });
    // A part tagged as playing leaves the close point empty, even when a close button is already
    // interactable.
    if (playing) {
        return ad;
    }
    for (engine::Button* button : screen->gameObject().GetComponentsInChildren<engine::Button>()) {
        if (button->gameObject().CompareTag(engine::TestAdScreen::kCloseTag) && button->IsInteractable()) {
            ad.close = engine::RectOf(button->gameObject()).ScreenRect().center();
        }
    }
    return ad;
}

} // namespace spritz

/*
 * Gives a banner an animator with a hidden state and a timed showing. The trigger "action" starts
 * the showing from any state, and the end of the clip leads back to "Hidden", where alpha is 0.
 */
#include "game/scene/CollectionBanner.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/AnimationClip.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/AnimatorController.hpp"
#include "engine/ui/CanvasGroup.hpp"

#include <memory>

namespace spritz {

namespace {

using engine::AnimatedProperty;
using engine::KeyEase;

constexpr float kIn = 0.35f;
constexpr float kSettled = 0.5f;
constexpr float kHeldUntil = 2.6f;
constexpr float kOut = 3.0f;

std::shared_ptr<const engine::AnimatorController> BannerController() {
    auto hidden = std::make_shared<engine::AnimationClip>();
    hidden->name = "Hidden";
    hidden->Track("", AnimatedProperty::Alpha, {{0.0f, 0.0f}});
    auto action = std::make_shared<engine::AnimationClip>();
    action->name = "action";
    // An ease belongs to the stretch after its key: alpha holds at 1 from 0.35 s to 2.6 s, then
    // fades out by 3 s.
    action->Track(
        "", AnimatedProperty::Alpha,
        {{0.0f, 0.0f}, {kIn, 1.0f, KeyEase::Hold}, {kHeldUntil, 1.0f, KeyEase::QuadIn}, {kOut, 0.0f}});
    // Pops from 0.3 to 1.12, settles at 1 by 0.5 s, and grows to 1.2 while fading.
    action->Track("", AnimatedProperty::Scale,
                  {{0.0f, 0.3f, KeyEase::BackOut},
                   {kIn, 1.12f, KeyEase::QuadOut},
                   {kSettled, 1.0f, KeyEase::Hold},
                   {kHeldUntil, 1.0f, KeyEase::QuadIn},
                   {kOut, 1.2f}});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Hidden", hidden)
        .AddState("action", action)
        .AnyStateOnTrigger("action", "action")
        .AfterClip("action", "Hidden");
    return controller;
}

} // namespace

engine::Animator& MakeCollectionBanner(engine::GameObject& banner) {
    // One alpha for the ribbon and its text together.
    if (banner.GetComponent<engine::CanvasGroup>() == nullptr) {
        banner.AddComponent<engine::CanvasGroup>();
    }
    // Added without looking for an existing one, so call this once per banner.
    auto& animator = banner.AddComponent<engine::Animator>();
    animator.SetController(BannerController());
    return animator;
}

} // namespace spritz

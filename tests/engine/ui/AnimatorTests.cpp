/*
 * Tests the Animator state machine through small controllers built in code: triggers and finished
 * clips change the state, and the clips write scale and alpha to the popup or a named child. The
 * fixture puts a popup with a CanvasGroup and an Animator on a canvas, and the tests advance time
 * by calling Tick directly, in frames or in one jump. A trigger is queued by SetTrigger and acted
 * on in a later Tick, so state checks come after a tick. Switching the popup off and on returns it
 * to the default state and rest pose.
 */
#include "UiTestSupport.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/CanvasGroup.hpp"

#include <memory>

namespace engine::test {
namespace {

constexpr float kShowLength = 0.35f;
constexpr float kHideLength = 0.25f;

// The popup contract: "Show" plays the opening, "Hide" the closing, whose
// last state is "End"; every activation starts from the visible default.
std::shared_ptr<AnimatorController> PopupController() {
    auto show = std::make_shared<AnimationClip>();
    show->name = "Show";
    // The fade finishes at 0.2 s while the scale goes on to 0.35 s, so the clip's length comes
    // from its longest track.
    show->Track("", AnimatedProperty::Scale, {{0, 0.6f, KeyEase::BackOut}, {kShowLength, 1}})
        .Track("", AnimatedProperty::Alpha, {{0, 0}, {0.2f, 1}});
    auto hide = std::make_shared<AnimationClip>();
    hide->name = "Hide";
    hide->Track("", AnimatedProperty::Scale, {{0, 1, KeyEase::BackIn}, {kHideLength, 0.6f}})
        .Track("", AnimatedProperty::Alpha, {{0, 1}, {kHideLength, 0}});
    auto end = std::make_shared<AnimationClip>();
    end->name = "End";
    // A single key at time 0 holds alpha at 0 for as long as the state lasts.
    end->Track("", AnimatedProperty::Alpha, {{0, 0}});
    auto controller = std::make_shared<AnimatorController>();
    // Idle has no clip, so it animates nothing. As the first state added it is also the one the
    // animator starts in.
    controller->AddState("Idle", nullptr)
        .AddState("Show", show)
        .AddState("Hide", hide)
        .AddState("End", end)
        .AnyStateOnTrigger("Show", "Show")
        .AnyStateOnTrigger("Hide", "Hide")
        .AfterClip("Show", "Idle")
        .AfterClip("Hide", "End");
    return controller;
}

class AnimatorTest : public UiFixture {
  protected:
    // The base set-up runs first because the canvas and element helpers belong to it. The group is
    // in place before the controller is set, so the alpha tracks have a target.
    void SetUp() override {
        UiFixture::SetUp();
        popup = &Element("popup", MakeCanvas().gameObject(), {0.5f, 0.5f}, {800, 600});
        group = &popup->AddComponent<CanvasGroup>();
        animator = &popup->AddComponent<Animator>();
        animator->SetController(PopupController());
    }

    // Frames of 1/60 s until `seconds` have passed.
    void Run(float seconds) {
        // The small tolerance stops rounding in the summed time from adding a frame: Run(0.1f)
        // ticks six times, not seven. A length that is not a whole number of frames is rounded up.
        for (float t = 0.0f; t < seconds - 1e-5f; t += 1.0f / 60.0f) {
            animator->Tick(1.0f / 60.0f);
        }
    }

    GameObject* popup = nullptr;
    CanvasGroup* group = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ShowThenHideReachesEndAfterTheClipLengths) {
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->SetTrigger("Show");
    // A tick of zero length takes the transition without moving time on, so the pose is exactly
    // the first keys: scale 0.6 and alpha 0.
    animator->Tick(0.0f);
    EXPECT_EQ(animator->currentStateName(), "Show");
    EXPECT_FLOAT_EQ(popup->transform().localScale().x, 0.6f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);

    // This runs 18 frames, 0.3 s of the 0.35 s clip. The six frames after it bring the total to
    // 0.4 s, past the end, and AfterClip leads back to Idle.
    Run(kShowLength - 0.05f);
    EXPECT_EQ(animator->currentStateName(), "Show") << "still opening just before the clip's end";
    Run(0.1f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(popup->transform().localScale().x, 1.0f) << "the opening ends on its last key";
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

    animator->SetTrigger("Hide");
    // There is no zero tick here, so the first frame both enters Hide and advances it. Twelve
    // frames make 0.2 s, and six more make 0.3 s, past the 0.25 s clip.
    Run(kHideLength - 0.05f);
    EXPECT_EQ(animator->currentStateName(), "Hide");
    Run(0.1f);
    EXPECT_EQ(animator->currentStateName(), "End");
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

TEST_F(AnimatorTest, OneLongFrameCrossesSeveralStates) {
    animator->SetTrigger("Show");
    // One tick of 0.36 s has to take the trigger, play the 0.35 s clip to its end and follow
    // AfterClip into Idle.
    animator->Tick(kShowLength + 0.01f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->SetTrigger("Hide");
    // The same holds for Hide: a single call goes from Idle through Hide to End, so a stalled
    // frame cannot leave the popup half closed.
    animator->Tick(5.0f);
    EXPECT_EQ(animator->currentStateName(), "End");
}

TEST_F(AnimatorTest, EveryActivationStartsAgainFromTheDefaultState) {
    animator->SetTrigger("Hide");
    Run(1.0f);
    ASSERT_EQ(animator->currentStateName(), "End");
    animator->SetTrigger("Show"); // left pending by a popup that was switched off
    // No tick follows SetTrigger, so Show is still queued here. If it survived the switch, the
    // next activation would play an opening nobody asked for.
    popup->SetActive(false);
    popup->SetActive(true);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_FALSE(animator->IsTriggerPending("Show"));
}

TEST_F(AnimatorTest, APopupClosedAndReopenedWithoutShowIsVisible) {
    animator->SetTrigger("Hide");
    Run(1.0f);
    ASSERT_EQ(animator->currentStateName(), "End");
    ASSERT_FLOAT_EQ(group->alpha(), 0.0f);
    popup->SetActive(false); // the host hides it at "End"
    popup->SetActive(true);  // and shows it again with no animation
    // Hide left alpha at 0 and scale at 0.6, and Idle has no clip to write them back. Both values
    // therefore have to be restored by the activation itself.
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(popup->transform().localScale().x, 1.0f);
}

// A card made after the controller was set (as a popup frame builds its
// card) comes back at its rest pose too, whether the popup reopens with or
// without "Show".
TEST_F(AnimatorTest, AChildMadeAfterTheControllerReopensAtItsRestPose) {
    auto shrink = std::make_shared<AnimationClip>();
    shrink->name = "Hide";
    // The track names a child that does not exist yet when SetController runs, so its rest scale
    // cannot be recorded at that moment.
    shrink->Track("Panel", AnimatedProperty::Scale, {{0, 1}, {kHideLength, 0.8f}});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", nullptr)
        .AddState("Hide", shrink)
        .AddState("End", nullptr)
        .AnyStateOnTrigger("Hide", "Hide")
        .AfterClip("Hide", "End");
    popup->SetActive(false);
    animator->SetController(controller);
    GameObject& panel = Element("Panel", *popup, {0.5f, 0.5f}, {400, 300});
    popup->SetActive(true);
    // Repeating the cycle shows that the 0.8 left by one closing is not taken as the rest scale
    // for the next.
    for (int closing = 0; closing < 3; ++closing) {
        animator->SetTrigger("Hide");
        Run(1.0f);
        ASSERT_EQ(animator->currentStateName(), "End");
        ASSERT_FLOAT_EQ(panel.transform().localScale().x, 0.8f);
        popup->SetActive(false);
        popup->SetActive(true);
        EXPECT_FLOAT_EQ(panel.transform().localScale().x, 1.0f) << "reopening " << closing;
    }
}

TEST_F(AnimatorTest, ShopTilesMoveOnTheirTriggers) {
    // "Unlock" plays once and rests in "Unlocked"; "Locked" and "Unlocked"
    // are the resting looks a refresh sends.
    auto unlock = std::make_shared<AnimationClip>();
    unlock->Track("", AnimatedProperty::Scale, {{0, 1}, {0.1f, 1.2f}, {0.3f, 1}});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Start", nullptr)
        .AddState("Locked", nullptr)
        .AddState("Unlock", unlock)
        .AddState("Unlocked", nullptr)
        .AnyStateOnTrigger("Locked", "Locked")
        .AnyStateOnTrigger("Unlocked", "Unlocked")
        .OnTrigger("Locked", "Unlock", "Unlock")
        .AfterClip("Unlock", "Unlocked");
    animator->SetController(controller);

    // The rows run in order on one animator, each starting in the state the last one left. Unlock
    // is at 0.1 s after the second row and at 0.35 s after the third, past its 0.3 s end. The
    // fourth sends Unlock from Unlocked, where no transition listens for it.
    const struct {
        const char* trigger;
        float seconds;
        const char* state;
    } steps[] = {
        {"Locked", 0.0f, "Locked"}, {"Unlock", 0.1f, "Unlock"},
        {"", 0.25f, "Unlocked"},    {"Unlock", 0.1f, "Unlocked"}, // an unlocked tile does not unlock again
        {"Locked", 0.0f, "Locked"},
    };
    for (const auto& step : steps) {
        // An empty trigger marks a row that just lets time pass.
        if (*step.trigger != '\0') {
            animator->SetTrigger(step.trigger);
        }
        animator->Tick(step.seconds);
        EXPECT_EQ(animator->currentStateName(), step.state) << step.trigger;
    }
    EXPECT_FLOAT_EQ(popup->transform().localScale().x, 1.0f);
}

TEST_F(AnimatorTest, ATriggerTheStateCannotUseIsDropped) {
    // A cheer banner: "action" plays the cheer, "idle" rests from it.
    auto cheer = std::make_shared<AnimationClip>();
    cheer->Track("", AnimatedProperty::Scale, {{0, 0}, {0.2f, 1.1f, KeyEase::QuadOut}, {1.0f, 1}});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("idle", nullptr)
        .AddState("action", cheer)
        .AnyStateOnTrigger("action", "action")
        .OnTrigger("action", "idle", "idle");
    animator->SetController(controller);

    // The banner is already in idle, and the idle trigger has a transition from action alone, so
    // this tick finds no use for it and must clear it.
    animator->SetTrigger("idle"); // the HUD resets banners that already rest
    animator->Tick(1.0f / 60.0f);
    EXPECT_FALSE(animator->IsTriggerPending("idle"));
    animator->SetTrigger("action"); // a cool move, a while later
    animator->Tick(1.0f / 60.0f);
    // The second tick matters: the first enters action, and a leftover idle trigger would take the
    // banner out again on the next one.
    animator->Tick(1.0f / 60.0f);
    EXPECT_EQ(animator->currentStateName(), "action") << "the old idle does not cancel the cheer";
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsPose) {
    animator->SetTrigger("Show");
    animator->Tick(0.1f);
    const float scale = popup->transform().localScale().x;
    animator->SetEnabled(false);
    // The scene update stands for a normal frame. The animator was stopped 0.1 s into the opening,
    // so a change of scale would show that it had still been driven.
    scene.RunUpdate();
    EXPECT_EQ(animator->currentStateName(), "Show");
    EXPECT_FLOAT_EQ(popup->transform().localScale().x, scale);
}

TEST(KeyEaseTest, EasingsStartAndEndOnTheirKeys) {
    const KeyEase all[] = {KeyEase::Linear,  KeyEase::QuadIn,   KeyEase::QuadOut, KeyEase::QuadInOut,
                           KeyEase::CubicIn, KeyEase::CubicOut, KeyEase::BackIn,  KeyEase::BackOut};
    for (KeyEase ease : all) {
        EXPECT_NEAR(ApplyKeyEase(ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(ApplyKeyEase(ease, 1.0f), 1.0f, 1e-6f);
    }
    EXPECT_GT(ApplyKeyEase(KeyEase::BackOut, 0.7f), 1.0f) << "back-out overshoots";
    EXPECT_LT(ApplyKeyEase(KeyEase::BackIn, 0.3f), 0.0f) << "back-in pulls back first";
    // Quadratic ease-out is 1 - (1 - t)^2, so half the time gives 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(ApplyKeyEase(KeyEase::QuadOut, 0.5f), 0.75f);
}

} // namespace
} // namespace engine::test

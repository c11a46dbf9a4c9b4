/*
 * Gives UI tests a canvas with a PlayScene and a UIManager inside a running engine, to which they
 * add popups of their own. The order matters: SetUp leaves the canvas inactive, the test adds its
 * popups, Wake activates the canvas, and Step then moves time and input on together. Time, input
 * and stored values are shared by the whole process, so SetUp resets them first, and a fixture
 * with its own SetUp must call this one before anything else.
 */
#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/platform/Input.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/scene/Theme.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIPopup.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace spritz::testing {

// A play canvas of hand-made popups: each gets the game's popup animator
// unless asked otherwise, so the tests run the real opening and closing.
class UiTestScene : public ::testing::Test {
  public:
    // Disabled still adds the animator with its controller but switches it off, while None adds no
    // animator at all.
    enum class Animation { Animated, None, Disabled };

  protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Prefs::Use(nullptr);
        // Must come before PlayScene is added: on an active canvas it would wake at once and find
        // no popups.
        canvas.SetActive(false);
        playScene = &canvas.AddComponent<PlayScene>();
        manager = &runtime.scene().CreateObject("UIManager").AddComponent<UIManager>();
        manager->m_CurrentCanvas = playScene;
    }
    void TearDown() override { engine::Input::Reset(); }

    UIPopup& AddPopup(PopupName name, Animation animation = Animation::Animated) {
        engine::GameObject& object = AddElement(canvas, ToString(name));
        AddElement(object, "Panel");
        object.AddComponent<engine::CanvasGroup>();
        if (animation != Animation::None) {
            auto& animator = object.AddComponent<engine::Animator>();
            animator.SetController(theme.popupAnimator());
            animator.SetEnabled(animation == Animation::Animated);
        }
        auto& popup = object.AddComponent<UIPopup>();
        popup.m_PopUpName = name;
        // Popups start hidden and appear only through the manager.
        object.SetActive(false);
        return popup;
    }
    // Wakes the canvas: PlayScene collects the popups added so far.
    void Wake() { canvas.SetActive(true); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(engine::Time::kFixedStep);
            // Runs after the frame, so input set before Step is seen by its first frame and no
            // longer counts as new in the second.
            engine::Input::BeginFrame();
        }
    }
    // Long enough for any opening or closing to end.
    void Settle() { Step(40); }
    // Press and release fall into the same frame, like a very short tap on the back key.
    void PressBack() {
        engine::Input::BeginFrame();
        engine::Input::PressKey(engine::KeyCode::Escape);
        engine::Input::ReleaseKey(engine::KeyCode::Escape);
        Step();
    }
    // Keeps the order of the scene's own list, which tests compare as well.
    std::vector<PopupName> Opening() const {
        std::vector<PopupName> names;
        for (const UIPopup* popup : playScene->m_ListPopupOpening) {
            names.push_back(popup->m_PopUpName);
        }
        return names;
    }
    // A name that was never added counts as not visible.
    bool Visible(PopupName name) const {
        const UIPopup* popup = playScene->GetPopup(name);
        return popup != nullptr && popup->gameObject().activeInHierarchy();
    }

    // Declared first because canvas is created from it. The pointers below refer to components
    // inside its scene and own nothing.
    engine::Runtime runtime;
    Theme theme{nullptr, "EN"};
    engine::GameObject& canvas = runtime.scene().CreateObject("Canvas");
    PlayScene* playScene = nullptr;
    UIManager* manager = nullptr;
};

} // namespace spritz::testing

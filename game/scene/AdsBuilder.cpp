/*
 * Builds the two popups of the ad flow and wires the ad controller to its network, clock, popups
 * and reward receivers. BuildAdPopups only adds screens to the canvas; BuildAds later creates the
 * controller on an inactive object, fills it and switches it on. The two halves meet through
 * PopupName values and the UIManager, which the callbacks look up when they run. PlayScene must
 * already hold its popup pointers when BuildAds is called, because a receiver is registered only
 * for a popup that exists by then.
 */
#include "game/scene/AdsBuilder.hpp"

#include "engine/ads/TestAdNetwork.hpp"
#include "engine/ads/TestAdScreen.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/AnimatorController.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/meta/PopupGift.hpp"
#include "game/meta/PopupOpenBox.hpp"
#include "game/meta/PopupShop.hpp"
#include "game/meta/PopupUpgradeSpray.hpp"
#include "game/scene/Theme.hpp"
#include "game/services/AdmobController.hpp"
#include "game/services/GameClock.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/PopupResult.hpp"
#include "game/ui/UIManager.hpp"

#include <string>

namespace spritz {

namespace {

constexpr const char* kKeywordSetting = "ad_request_keyword";
constexpr const char* kDefaultKeyword = "game";

// One turn a second, clockwise.
std::shared_ptr<const engine::AnimatorController> SpinLoop() {
    auto spin = std::make_shared<engine::AnimationClip>();
    spin->name = "Spin";
    spin->loop = true;
    // 0 and -360 degrees are the same pose, so the loop starts again without a visible jump.
    spin->Track("", engine::AnimatedProperty::RotationZ, {{0.0f, 0.0f}, {1.0f, -360.0f}});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Spin", spin);
    return controller;
}

void BuildMessage(engine::GameObject& canvas, const Theme& theme) {
    const PopupFrame frame =
        AddPopupFrame(canvas, "PopupMessage", PopupName::PopupMessage, {860.0f, 700.0f}, "", theme);
    AddIcon(*frame.panel, "Icon", theme.Sprite("Sprite/IconVideo"), {0.5f, 1.0f}, {0.0f, -130.0f}, 0.9f)
        .SetRaycastTarget(false);
    AddTextLabel(*frame.panel, "Message", "ID_NO_VIDEO", labels::kBody, theme)
        .rectTransform()
        .Place({0.5f, 1.0f}, {720.0f, 200.0f}, {0.0f, -310.0f});
    engine::Button& ok =
        AddPillButton(*frame.panel, "ButtonOk", ButtonColour::Green, "ID_OK", {460.0f, 150.0f}, theme);
    engine::RectOf(ok.gameObject()).SetAnchoredPosition({0.0f, -190.0f});
    // The listener captures nothing and finds the manager at the press; with no manager the press
    // does nothing.
    ok.onClick().AddListener([] {
        if (UIManager* manager = UIManager::Instance()) {
            manager->HidePopup(PopupName::PopupMessage);
        }
    });
    ok.gameObject().SetTag("Primary");
}

// No button: the ad controller takes it down, and the back key leaves it.
void BuildWaiting(engine::GameObject& canvas, const Theme& theme) {
    const PopupFrame frame =
        AddPopupFrame(canvas, "PopupWaiting", PopupName::PopupWaiting, {640.0f, 520.0f}, "", theme);
    engine::Image& spinner =
        AddIcon(*frame.panel, "Spinner", theme.Sprite("Sprite/Spinner"), {0.5f, 0.5f}, {0.0f, 60.0f});
    spinner.SetRaycastTarget(false);
    spinner.gameObject().AddComponent<engine::Animator>().SetController(SpinLoop());
    AddTextLabel(*frame.panel, "Loading", "ID_LOADING", labels::kHeading, theme)
        .rectTransform()
        .Place({0.5f, 0.5f}, {560.0f, 100.0f}, {0.0f, -110.0f});
}

// Registers a popup under one reward type as a shared pointer that shares ownership with the
// popup's existing owner. The cast brings the result of shared_from_this back to the concrete
// popup type. The popup must therefore already be owned by a shared pointer. A null popup is
// skipped, which leaves its type without a receiver from here.
template <class Popup>
void ReceivesRewards(AdmobController& ads, RewardVideoType type, Popup* popup) {
    if (popup != nullptr) {
        ads.SetReceiver(type, std::static_pointer_cast<Popup>(popup->shared_from_this()));
    }
}

// The callback keeps only the popup's name, so it can be made before any UIManager exists; if
// there is still none when it runs, it does nothing.
std::function<void()> ShowsPopup(PopupName name) {
    return [name] {
        if (UIManager* manager = UIManager::Instance()) {
            manager->ShowPopup(name, true);
        }
    };
}

} // namespace

// Canvas children draw in order, so the waiting cover, added second, lies over the message.
void BuildAdPopups(engine::GameObject& canvas, const Theme& theme) {
    BuildMessage(canvas, theme);
    BuildWaiting(canvas, theme);
}

Ads BuildAds(engine::Scene& scene, const SceneContext& ctx) {
    Ads ads;
    ads.network = std::make_shared<engine::TestAdNetwork>(engine::TestAdSettings::FromSettings(ctx.settings));

    engine::GameObject& object = scene.CreateObject("AdmobController");
    // Stays inactive until the network, clock, screens and receivers are set: rewards kept from an
    // earlier run need their receivers in place before the controller starts.
    object.SetActive(false);
    ads.controller = &object.AddComponent<AdmobController>();
    ads.controller->SetNetwork(ads.network);
    // Pacing on the game's clock, on its side that never goes back.
    ads.controller->SetClock([] {
        // The clock is looked up on each call rather than captured, and time reads as 0 while
        // there is none.
        const GameClock* clock = GameClock::Instance();
        return clock != nullptr ? clock->MonotonicSeconds() : 0.0;
    });
    ads.controller->SetRequestKeyword(ctx.settings.GetString(kKeywordSetting, kDefaultKeyword));
    // The three callbacks go in by position: show the waiting cover, hide it, show the no-video
    // message. Swapping two of them would still compile.
    ads.controller->SetScreens(AdScreens{ShowsPopup(PopupName::PopupWaiting),
                                         [] {
                                             if (UIManager* manager = UIManager::Instance()) {
                                                 manager->HidePopup(PopupName::PopupWaiting);
                                             }
                                         },
                                         ShowsPopup(PopupName::PopupMessage)});
    // Each reward type is paired with the popup that grants it. Without a PlayScene no receiver is
    // set, and the controller is still switched on below.
    if (PlayScene* playScene = PlayScene::Instance()) {
        ReceivesRewards(*ads.controller, RewardVideoType::TRIPLE_DAILY, playScene->m_PopupResult);
        ReceivesRewards(*ads.controller, RewardVideoType::UPGRADE_SPRAY, playScene->m_PopupUpgradeSpray);
        ReceivesRewards(*ads.controller, RewardVideoType::ADD_MONEY, playScene->m_PopupShop);
        ReceivesRewards(*ads.controller, RewardVideoType::SURPRISE_BOX, playScene->m_PopupGift);
        ReceivesRewards(*ads.controller, RewardVideoType::ADD_KEY, playScene->m_PopupOpenBox);
    }
    object.SetActive(true);

    engine::GameObject& view = scene.CreateObject("TestAds");
    // The view gets the same network object as the controller, so both work on one shared state;
    // the returned Ads holds it as well.
    view.AddComponent<engine::TestAdScreen>().Setup(ads.network,
                                                    engine::TestAdLook{std::string(Theme::FontOf("EN"))});
    return ads;
}

} // namespace spritz

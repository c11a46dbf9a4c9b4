/*
 * Drives a small scene of popups through the manager, the canvas host, the back key and a close
 * button, then compares two things: which popup objects are visible and which names are on the
 * open list. The two are checked apart because an animated hide takes the name off the list at
 * once, while the object stays visible until its closing has played. Popups and their components
 * are added before Wake, and Settle is called wherever an animation has to finish before the next
 * check.
 */
#include "UiTestScene.hpp"
#include "engine/ui/Button.hpp"
#include "game/meta/PopupShop.hpp"
#include "game/ui/UIButton.hpp"
#include "game/ui/UISetting.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace spritz::testing {
namespace {

using enum PopupName;

class PopupHostTest : public UiTestScene {};

TEST_F(PopupHostTest, CollectsTheDirectChildrenWithAPopupInOrder) {
    AddPopup(PopupIngame);
    AddElement(canvas, "Decoration");
    AddPopup(PopupShop);
    Wake();
    // A wrong size has to stop the test here, because the next lines index entries 0 and 1. Three
    // children were added, and the one without a popup is not counted.
    ASSERT_EQ(playScene->m_ListUIPopup.size(), 2u);
    EXPECT_EQ(playScene->m_ListUIPopup[0]->m_PopUpName, PopupIngame);
    EXPECT_EQ(playScene->m_ListUIPopup[1]->m_PopUpName, PopupShop);
    EXPECT_EQ(PlayScene::Instance(), playScene);
    EXPECT_EQ(UIManager::Instance(), manager);
    playScene->Init();
    EXPECT_EQ(playScene->m_ListUIPopup.size(), 2u) << "a second Init lists nothing twice";
}

TEST_F(PopupHostTest, ShowingTwiceOpensOnce) {
    AddPopup(PopupIngame);
    AddPopup(PopupShop);
    Wake();
    manager->ShowPopup(PopupShop);
    manager->ShowPopup(PopupIngame);
    manager->ShowPopup(PopupShop);
    // The repeated show neither adds a second entry nor moves the shop to the end: shown as shop,
    // HUD, shop, the list still reads shop, HUD.
    EXPECT_EQ(Opening(), (std::vector<PopupName>{PopupShop, PopupIngame}));
    EXPECT_TRUE(Visible(PopupShop));
}

TEST_F(PopupHostTest, UnknownNamesAndInactivePopupsAreIgnored) {
    AddPopup(PopupIngame);
    Wake();
    // No popup of this name was added, so both calls have nothing to find and must leave the list
    // empty.
    manager->ShowPopup(PopupHoliday);
    manager->HidePopup(PopupHoliday);
    manager->HidePopup(PopupIngame); // not on screen
    EXPECT_TRUE(Opening().empty());
    EXPECT_FALSE(Visible(PopupIngame));
}

struct InstantCase {
    const char* what;
    UiTestScene::Animation animation;
    PopupName name;
};

class InstantPopupTest : public PopupHostTest, public ::testing::WithParamInterface<InstantCase> {};

// There is no Settle between the calls and the checks, so a case that animated its hide would
// still be visible at the second check and fail.
TEST_P(InstantPopupTest, ShowsAndHidesAtOnce) {
    AddPopup(GetParam().name, GetParam().animation);
    Wake();
    manager->ShowPopup(GetParam().name);
    EXPECT_TRUE(Visible(GetParam().name));
    manager->HidePopup(GetParam().name);
    EXPECT_FALSE(Visible(GetParam().name));
    EXPECT_TRUE(Opening().empty());
}

// The empty first argument leaves out the suite prefix, and the lambda names each case after its
// text. GoogleTest accepts only letters, digits and underscores there, and the names must be
// unique.
INSTANTIATE_TEST_SUITE_P(, InstantPopupTest,
                         ::testing::Values(InstantCase{"NoAnimator", UiTestScene::Animation::None, PopupShop},
                                           InstantCase{"DisabledAnimator", UiTestScene::Animation::Disabled,
                                                       PopupShop},
                                           InstantCase{"MainMenuIsNeverAnimated",
                                                       UiTestScene::Animation::Animated, PopupMainMenu}),
                         [](const auto& test) { return std::string{test.param.what}; });

TEST_F(PopupHostTest, AnimatedHideLetsThePointerThroughAtOnceAndEndsInactive) {
    UIPopup& shop = AddPopup(PopupShop);
    Wake();
    manager->ShowPopup(PopupShop);
    Settle();
    // The pointer is used again after the hide and the second show, which works because hiding
    // only deactivates the object and does not destroy it.
    auto* group = shop.gameObject().GetComponent<engine::CanvasGroup>();
    EXPECT_TRUE(group->blocksRaycasts());

    manager->HidePopup(PopupShop);
    EXPECT_TRUE(Opening().empty()) << "the back key already acts on the popup below";
    EXPECT_FALSE(group->blocksRaycasts()) << "a closing popup must not swallow the next touch";
    Step(3);
    EXPECT_TRUE(Visible(PopupShop)) << "still playing its closing";
    Settle();
    EXPECT_FALSE(Visible(PopupShop));

    // Reopening has to undo what the hide did to the group, otherwise the popup would show but
    // ignore touches. It is checked without a Settle, so the change must come with the show
    // itself.
    manager->ShowPopup(PopupShop);
    EXPECT_TRUE(group->blocksRaycasts());
}

TEST_F(PopupHostTest, AnAnimatedPopupStartsFromItsOpeningPoseNotFromRest) {
    UIPopup& shop = AddPopup(PopupShop);
    Wake();
    manager->ShowPopup(PopupShop);
    // Read before any frame has run, so the show call itself must apply the first pose. Waiting
    // for the animator's next update would leave alpha at 1 for a frame.
    EXPECT_EQ(shop.gameObject().GetComponent<engine::CanvasGroup>()->alpha(), 0.0f)
        << "no frame of the popup at rest before its fade-in";
    Settle();
    EXPECT_EQ(shop.gameObject().GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
}

TEST_F(PopupHostTest, ReopenedWhileClosingStaysOpen) {
    AddPopup(PopupShop);
    Wake();
    manager->ShowPopup(PopupShop);
    Settle();
    manager->HidePopup(PopupShop);
    // Three frames leave the popup partway through its closing, so the show below meets a hide
    // that has not finished. The later Settle would expose a leftover deactivation, as the popup
    // would then vanish although it is on the open list.
    Step(3);
    manager->ShowPopup(PopupShop, false);
    Settle();
    EXPECT_TRUE(Visible(PopupShop));
    EXPECT_EQ(Opening(), (std::vector<PopupName>{PopupShop}));
}

// Uses a host of its own so that a counter can be attached to the hide. The second hide arrives
// two frames into the closing, when the object is still active but no longer open, and must not
// run the close action again.
TEST_F(PopupHostTest, HidingAClosingPopupAgainDoesNothing) {
    engine::GameObject& root = runtime.scene().CreateObject("OtherCanvas");
    // The root stays inactive until the popup has its animator and name, so the host does not
    // start on a half-built child.
    root.SetActive(false);
    auto& host = root.AddComponent<UICanvas>();
    // Counts the close actions the host runs after a hide.
    int hidden = 0;
    host.WhenHidden(PopupShop, [&hidden] { ++hidden; });
    engine::GameObject& object = AddElement(root, "Popup");
    AddElement(object, "Panel");
    object.AddComponent<engine::Animator>().SetController(theme.popupAnimator());
    object.AddComponent<UIPopup>().m_PopUpName = PopupShop;
    root.SetActive(true);
    host.Init();
    host.ShowPopup(PopupShop);
    Settle();
    host.HidePopup(PopupShop);
    Step(2);
    host.HidePopup(PopupShop);
    EXPECT_EQ(hidden, 1);
}

// One row of the back key table: the popup on top, whether the key closes it, and which popup the
// key opens instead, if any.
struct BackCase {
    const char* what;
    PopupName top;
    bool topCloses;
    std::optional<PopupName> opens;
};

class BackKeyTest : public PopupHostTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyTest, FollowsTheTableForTheTopPopup) {
    const BackCase& c = GetParam();
    AddPopup(PopupIngame);
    AddPopup(PopupSetting);
    AddPopup(PopupPause);
    // The HUD is already in the scene, and adding it again would give two popups the same name.
    if (c.top != PopupIngame) {
        AddPopup(c.top);
    }
    Wake();
    manager->ShowPopup(PopupIngame);
    // When the HUD is itself the top popup this repeats the show above, which changes nothing.
    manager->ShowPopup(c.top);
    Settle();

    PressBack();
    Settle();
    EXPECT_EQ(Visible(c.top), !c.topCloses);
    if (c.opens) {
        EXPECT_TRUE(Visible(*c.opens));
        EXPECT_EQ(Opening().back(), *c.opens);
    } else {
        // Both popups are present in the scene, so their staying hidden shows that the key opened
        // neither, not that there was nothing to open.
        EXPECT_FALSE(Visible(PopupPause));
        EXPECT_FALSE(Visible(PopupSetting));
    }
}

// In the RatePromptCloses row, for example, the HUD and then the prompt are shown, the key hides
// the prompt, and neither pause nor settings appears. An ignored row differs only in that the top
// popup stays visible.
INSTANTIATE_TEST_SUITE_P(
    , BackKeyTest,
    ::testing::Values(BackCase{"HudOpensPause", PopupIngame, false, PopupPause},
                      BackCase{"MainMenuOpensSettings", PopupMainMenu, false, PopupSetting},
                      BackCase{"ResultIgnored", PopupResult, false, std::nullopt},
                      BackCase{"ChestIgnored", PopupOpenBox, false, std::nullopt},
                      BackCase{"PreviewIgnored", PopupInventoryPreview, false, std::nullopt},
                      BackCase{"GiftIgnored", PopupGift, false, std::nullopt},
                      BackCase{"UpgradeIgnored", PopupUpgradeSpray, false, std::nullopt},
                      BackCase{"RatePromptCloses", PopupRateUs, true, std::nullopt},
                      BackCase{"HolidayCloses", PopupHoliday, true, std::nullopt},
                      BackCase{"ShopCloses", PopupShop, true, std::nullopt}),
    [](const auto& test) { return std::string{test.param.what}; });

TEST_F(PopupHostTest, BackOverTheHudOpensPauseAndAgainClosesIt) {
    AddPopup(PopupIngame);
    AddPopup(PopupPause);
    Wake();
    manager->ShowPopup(PopupIngame);
    PressBack();
    Settle();
    EXPECT_EQ(Opening(), (std::vector<PopupName>{PopupIngame, PopupPause}));
    PressBack();
    Settle();
    EXPECT_EQ(Opening(), (std::vector<PopupName>{PopupIngame}));
    EXPECT_FALSE(Visible(PopupPause));
    EXPECT_TRUE(Visible(PopupIngame));
}

TEST_F(PopupHostTest, OnSettingSwitchesTheSettingsPanelOn) {
    UIPopup& setting = AddPopup(PopupSetting);
    playScene->m_UISetting = &setting.gameObject().AddComponent<UISetting>();
    Wake();
    // Goes through the scene's own handler instead of ShowPopup. The hide that follows shows that
    // a panel opened this way is still known to the host.
    playScene->OnSetting();
    EXPECT_TRUE(Visible(PopupSetting));
    manager->HidePopup(PopupSetting);
    Settle();
    EXPECT_FALSE(Visible(PopupSetting)) << "and the host can close it";
}

TEST_F(PopupHostTest, NoBackKeyWithNothingOpen) {
    AddPopup(PopupPause);
    Wake();
    PressBack();
    EXPECT_TRUE(Opening().empty());
}

enum class ShopClose { Manager, Canvas, BackKey, CloseButton };

class ShopCloseTest : public PopupHostTest, public ::testing::WithParamInterface<ShopClose> {};

// The HUD and the result are added but never shown by the test, so they can only become visible
// through the closing of the shop. Each route in the switch must lead to that same end.
TEST_P(ShopCloseTest, ReopensTheHudAndTheResult) {
    AddPopup(PopupIngame);
    AddPopup(PopupResult);
    UIPopup& shop = AddPopup(PopupShop);
    playScene->m_PopupShop = &shop.gameObject().AddComponent<spritz::PopupShop>();
    // Ties the shop component to the canvas that closes it. The test below without a shop
    // component shows the contrast: there the HUD stays hidden.
    playScene->m_PopupShop->CloseWith(*playScene);
    engine::GameObject& close = AddElement(shop.gameObject(), "ButtonClose");
    engine::Button& button = close.AddComponent<engine::Button>();
    close.AddComponent<UIButton>().m_ButtonName = ButtonName::ButtonClose;
    Wake();
    manager->ShowPopup(PopupShop);
    Settle();

    switch (GetParam()) {
    case ShopClose::Manager:
        manager->HidePopup(PopupShop);
        break;
    case ShopClose::Canvas:
        playScene->HidePopup(PopupShop);
        break;
    case ShopClose::BackKey:
        PressBack();
        break;
    case ShopClose::CloseButton:
        button.Press();
        break;
    }
    Settle();
    EXPECT_FALSE(Visible(PopupShop));
    EXPECT_TRUE(Visible(PopupIngame));
    EXPECT_TRUE(Visible(PopupResult));
}

// No name function is given, so GoogleTest numbers the cases 0 to 3 in the order listed.
INSTANTIATE_TEST_SUITE_P(, ShopCloseTest,
                         ::testing::Values(ShopClose::Manager, ShopClose::Canvas, ShopClose::BackKey,
                                           ShopClose::CloseButton));

TEST_F(PopupHostTest, HidingTheShopWithoutItsComponentReopensNothing) {
    AddPopup(PopupIngame);
    AddPopup(PopupShop);
    Wake();
    manager->ShowPopup(PopupShop);
    manager->HidePopup(PopupShop); // no PopupShop component set: nothing to reopen
    Settle();
    EXPECT_FALSE(Visible(PopupIngame));
}

TEST_F(PopupHostTest, ADestroyedPopupLeavesBothLists) {
    UIPopup& shop = AddPopup(PopupShop);
    Wake();
    manager->ShowPopup(PopupShop);
    runtime.scene().Destroy(shop.gameObject());
    // Destroy only queues the object; the flush removes it. From here on the shop reference is
    // dangling and must not be used.
    runtime.scene().FlushDestroys();
    EXPECT_TRUE(playScene->m_ListUIPopup.empty());
    EXPECT_TRUE(Opening().empty());
    manager->ShowPopup(PopupShop); // must not reach the destroyed popup
}

} // namespace
} // namespace spritz::testing

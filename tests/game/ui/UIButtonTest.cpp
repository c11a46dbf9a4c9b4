/*
 * Checks what a tap on each kind of UIButton does to the open popups and which addresses it hands
 * to the platform, and that live labels follow the player record. The button fixture swaps the URL
 * opener for one that records, so no browser or store is started. A test wakes the canvas, adds
 * its buttons and taps them through Click, which first gives the button the frame it needs to
 * start listening. The opener and the links are static, so they are put back after each test.
 */
#include "game/ui/UIButton.hpp"

#include "UiTestScene.hpp"
#include "engine/platform/Application.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/KeyString.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/ui/UILabel.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace spritz::testing {
namespace {

using enum PopupName;

class UIButtonTest : public UiTestScene {
  protected:
    // Adds the popups while the canvas is still inactive, because PlayScene collects them when it
    // wakes. Waking is left to each test, so one added after Wake would be missed.
    void SetUp() override {
        UiTestScene::SetUp();
        engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        for (PopupName name : {PopupSetting, PopupMainMenu, PopupResult, PopupIngame, PopupShop, PopupPause,
                               PopupRateUs, PopupInventory, PopupDaily, PopupHoliday}) {
            // Without an animator there is no closing animation to wait for, so the tests can read
            // the open popups right after a tap.
            AddPopup(name, Animation::None);
        }
    }
    // The opener captures this fixture and must be dropped before the fixture is destroyed. Links
    // left in place would reach the next test.
    void TearDown() override {
        engine::Application::SetUrlOpener({});
        UIButton::SetLinks({});
        UiTestScene::TearDown();
    }
    // The role is set after the component is added but before the next frame, which is when the
    // button starts to listen. The engine button is returned because that is what a test presses.
    engine::Button& AddRoleButton(engine::GameObject& parent, ButtonName role) {
        engine::GameObject& object = AddElement(parent, "Button");
        engine::Button& button = object.AddComponent<engine::Button>();
        object.AddComponent<UIButton>().m_ButtonName = role;
        return button;
    }
    // Clicks once the button has started (it listens from its first frame).
    void Click(engine::Button& button) {
        Step();
        button.Press();
    }

    std::vector<std::string> opened;
};

// openBefore is shown in the order given, and openAfter is compared as a list, so the order of the
// open popups counts too.
struct RoleCase {
    const char* what;
    ButtonName role;
    std::vector<PopupName> openBefore;
    std::vector<PopupName> openAfter;
};

class ButtonRoleTest : public UIButtonTest, public ::testing::WithParamInterface<RoleCase> {};

// The button sits on the canvas and on no popup, so its role alone decides the outcome.
TEST_P(ButtonRoleTest, OpensAndClosesThePopupsOfItsRole) {
    const RoleCase& c = GetParam();
    Wake();
    engine::Button& button = AddRoleButton(canvas, c.role);
    for (PopupName name : c.openBefore) {
        manager->ShowPopup(name);
    }
    Click(button);
    EXPECT_EQ(Opening(), c.openAfter);
}

// Setting and Pause open on top of what is there, while Start, Retry and Shop replace it: Shop
// leaves neither of the two popups open before it. The last argument names each test after its
// what text, which must therefore be unique and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    , ButtonRoleTest,
    ::testing::Values(
        RoleCase{"Setting", ButtonName::ButtonSetting, {PopupIngame}, {PopupIngame, PopupSetting}},
        RoleCase{"Start", ButtonName::ButtonStart, {PopupMainMenu}, {PopupIngame}},
        RoleCase{"Retry", ButtonName::ButtonRetry, {PopupResult}, {PopupIngame}},
        RoleCase{"Pause", ButtonName::ButtonPause, {PopupIngame}, {PopupIngame, PopupPause}},
        RoleCase{"Shop", ButtonName::ButtonShop, {PopupIngame, PopupResult}, {PopupShop}},
        RoleCase{"Inventory", ButtonName::ButtonInventory, {}, {PopupInventory}},
        RoleCase{"Daily", ButtonName::ButtonDaily, {}, {PopupDaily}},
        RoleCase{"Holiday", ButtonName::ButtonHoliday, {}, {PopupHoliday}},
        RoleCase{"ResumeDoesNothing", ButtonName::ButtonResume, {PopupPause}, {PopupPause}},
        RoleCase{"VibrateDoesNothing", ButtonName::ButtonVibrate, {PopupSetting}, {PopupSetting}}),
    [](const auto& test) { return std::string{test.param.what}; });

// The first button lies in a row in a card in the settings popup, so the search has to climb
// several parents. It must stop at the first popup it meets and leave the pause popup open.
TEST_F(UIButtonTest, CloseHidesThePopupItBelongsTo) {
    Wake();
    manager->ShowPopup(PopupPause);
    manager->ShowPopup(PopupSetting);
    engine::GameObject& pause = playScene->GetPopup(PopupPause)->gameObject();
    engine::GameObject& card = AddElement(playScene->GetPopup(PopupSetting)->gameObject(), "Card");
    engine::GameObject& row = AddElement(card, "Row");
    engine::Button& nested = AddRoleButton(row, ButtonName::ButtonClose);
    Click(nested);
    EXPECT_EQ(Opening(), (std::vector<PopupName>{PopupPause})) << "the nearest popup above it closes";

    // Here the button is a direct child of the popup, the shortest climb.
    engine::Button& direct = AddRoleButton(pause, ButtonName::ButtonClose);
    Click(direct);
    EXPECT_TRUE(Opening().empty());

    manager->ShowPopup(PopupPause);
    // The canvas is the parent of the popups, so climbing from here meets none of them.
    engine::Button& loose = AddRoleButton(canvas, ButtonName::ButtonClose);
    Click(loose);
    EXPECT_EQ(Opening(), (std::vector<PopupName>{PopupPause})) << "a close button on no popup closes nothing";
}

struct RateCase {
    const char* what;
    std::string packageId;
    std::vector<std::string> opened;
    // The rate flag expected in the stored values afterwards: 1 only in the row whose store page
    // opens.
    int rated;
};

class RateButtonTest : public UIButtonTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateButtonTest, OpensTheStorePageOfAWellFormedPackageOnly) {
    const RateCase& c = GetParam();
    // The links are given as package id, policy address and page address. An empty one leaves its
    // button opening nothing.
    UIButton::SetLinks({c.packageId, {}, {}});
    Wake();
    manager->ShowPopup(PopupRateUs);
    engine::Button& rate = AddRoleButton(canvas, ButtonName::ButtonRate);
    Click(rate);
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(engine::Prefs::GetInt(KeyString::KEY_RATE_US, 0), c.rated);
    EXPECT_FALSE(Visible(PopupRateUs)) << "the prompt closes either way";
}

// Each refused id breaks the form in its own way: it is empty, holds a blank, has nothing between
// two dots, or carries an ampersand, which would add a second parameter to the store address.
INSTANTIATE_TEST_SUITE_P(
    , RateButtonTest,
    ::testing::Values(
        RateCase{"WellFormed", "com.example.spritz", {"market://details?id=com.example.spritz"}, 1},
        RateCase{"Missing", "", {}, 0}, RateCase{"ExtraQuery", "com.example&referrer=x", {}, 0},
        RateCase{"Spaces", "com.example spritz", {}, 0}, RateCase{"EmptyPart", "com..spritz", {}, 0}),
    [](const auto& test) { return std::string{test.param.what}; });

// The same two live buttons are tapped under three sets of links, so the links must be read at the
// tap and not when the button starts.
TEST_F(UIButtonTest, LinkButtonsOpenTheirConfiguredAddressOnly) {
    Wake();
    engine::Button& policy = AddRoleButton(canvas, ButtonName::ButtonPolicy);
    engine::Button& page = AddRoleButton(canvas, ButtonName::ButtonFacebookPage);
    Click(policy);
    Click(page);
    EXPECT_TRUE(opened.empty()) << "empty by default";

    UIButton::SetLinks({{}, "https://example.com/privacy", "https://example.com/page"});
    Click(policy);
    Click(page);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/privacy", "https://example.com/page"}));

    opened.clear();
    // Two ways to be refused: a scheme that is not for the web, and a web address with a blank in
    // it.
    UIButton::SetLinks({{}, "file:///etc/passwd", "https://example.com/a page"});
    Click(policy);
    Click(page);
    EXPECT_TRUE(opened.empty()) << "only plain web links leave the game";
}

class UILabelTest : public UiTestScene {
  protected:
    engine::Text& AddLiveLabel(LabelName name) {
        engine::GameObject& object = AddElement(canvas, "Label");
        engine::Text& text = object.AddComponent<engine::Text>();
        // A marker that tells a label nobody wrote to from one that was set to an empty text.
        text.SetText("-");
        object.AddComponent<UILabel>().m_LabelName = name;
        return text;
    }
    // Created with the fixture and so before SetUp. It can use runtime because the base class
    // members are built first.
    PlayerInfo& player = runtime.scene().CreateObject("Player").AddComponent<PlayerInfo>();
};

TEST_F(UILabelTest, MoneyAndUnlockPriceFollowTheRecordEveryFrame) {
    player.m_Money = 120;
    player.m_UnlockPrice = 500;
    Wake();
    engine::Text& money = AddLiveLabel(LabelName::LabelMoney);
    engine::Text& price = AddLiveLabel(LabelName::LabelUnlockPrice);
    engine::Text& score = AddLiveLabel(LabelName::LabelScore);
    Step();
    EXPECT_EQ(money.text(), "120");
    EXPECT_EQ(price.text(), "500");
    EXPECT_EQ(score.text(), "-") << "score labels are left alone";

    // Nothing notifies the labels; one more frame alone must bring the new values. A negative
    // amount keeps its sign.
    player.m_Money = -5;
    player.m_UnlockPrice = 750;
    Step();
    EXPECT_EQ(money.text(), "-5");
    EXPECT_EQ(price.text(), "750");
}

} // namespace
} // namespace spritz::testing

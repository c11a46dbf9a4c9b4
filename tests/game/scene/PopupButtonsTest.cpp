#include "engine/core/GameObject.hpp"
#include "engine/platform/Application.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/store/SettingsFile.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/KeyString.hpp"
#include "game/meta/PopupShop.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/UIButton.hpp"
#include "game/ui/UIPopup.hpp"
#include "tests/game/scene/PlaySceneHarness.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace spritz {
namespace {

// What a tap can change that a player would notice: which popups are open
// and what shows on them, the settings, the player's record, a link opened
// or the game quitting.
struct Snapshot {
    std::vector<PopupName> opening;
    std::vector<const void*> shown; // every active object of the canvas, and every image's sprite
    std::vector<std::string> texts;
    std::vector<int> settings;
    std::vector<int> player;
    std::size_t links = 0;
    bool quit = false;
    bool operator==(const Snapshot&) const = default;
};

class PopupWalk : public PlaySceneTest {
  protected:
    PopupWalk() {
        engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~PopupWalk() override {
        engine::Application::SetUrlOpener({});
        engine::Application::ClearQuitRequest();
    }

    // A new game with `name` opened over the HUD and settled.
    PlayScene& Open(PopupName name) {
        Restart();
        Frames(2);
        PlayScene& canvas = *PlayScene::Instance();
        canvas.ShowPopup(name, true);
        Settle(canvas);
        return canvas;
    }

    // Runs until what is shown stops changing by itself (an opening, a
    // collection filling up), so that a tap's effect is the tap's.
    void Settle(PlayScene& canvas) {
        Seconds(0.5f);
        Snapshot last = Take(canvas);
        int still = 0; // quarter seconds without a change
        for (int quarter = 0; quarter < 40 && still < 4; ++quarter) {
            Seconds(0.25f);
            Snapshot now = Take(canvas);
            still = now == last ? still + 1 : 0;
            last = std::move(now);
        }
    }

    static constexpr std::size_t kMostPaths = 12;

    // A button's place in the canvas, as names from the popup's root down.
    static std::string IdOf(const engine::GameObject& object) {
        std::string id;
        for (const engine::Transform* up = &object.transform();
             up != nullptr && up->gameObject().GetComponent<PlayScene>() == nullptr; up = up->parent()) {
            id = up->gameObject().name() + (id.empty() ? "" : "/" + id);
        }
        return id;
    }

    engine::Button* Find(PopupName name, const std::string& id) const {
        for (engine::Button* button : ButtonsOn(*PlayScene::Instance()->GetPopup(name))) {
            if (IdOf(button->gameObject()) == id) {
                return button;
            }
        }
        return nullptr;
    }

    // A new game with `name` opened and the buttons of `path` tapped in turn:
    // the buttons the player sees on `name` then.
    std::vector<engine::Button*> ButtonsAfter(PopupName name, const std::vector<std::string>& path) {
        Open(name);
        for (const std::string& id : path) {
            engine::Button* button = Find(name, id);
            EXPECT_NE(button, nullptr) << id << " is gone on the way back";
            if (button == nullptr) {
                return {};
            }
            Tap(CentreOf(button->gameObject()));
            Settle(*PlayScene::Instance());
        }
        return ButtonsOn(*PlayScene::Instance()->GetPopup(name));
    }

    static engine::Vec2 CentreOf(engine::GameObject& object) {
        const engine::UiRect area = engine::RectOf(object).ScreenRect();
        return {area.x + area.width * 0.5f, area.y + area.height * 0.5f};
    }

    // Whether a tap on the middle of `object` reaches it (nothing drawn over it catches the tap).
    static bool OnTop(engine::GameObject& object) {
        const engine::Graphic* top = engine::EventSystem::Current()->RaycastTop(CentreOf(object));
        return top != nullptr && IsInside(top->gameObject(), object);
    }

    // The buttons a player can see and reach on `popup`, in hierarchy order.
    static std::vector<engine::Button*> ButtonsOn(UIPopup& popup) {
        std::vector<engine::Button*> buttons;
        for (engine::Button* button : popup.gameObject().GetComponentsInChildren<engine::Button>()) {
            if (button->gameObject().activeInHierarchy() && button->IsInteractable() &&
                OnTop(button->gameObject())) {
                buttons.push_back(button);
            }
        }
        return buttons;
    }

    // The popup a button belongs to: its nearest ancestor with a UIPopup.
    static UIPopup* OwnerOf(engine::GameObject& object) {
        for (engine::Transform* up = object.transform().parent(); up != nullptr; up = up->parent()) {
            if (auto* popup = up->gameObject().GetComponent<UIPopup>()) {
                return popup;
            }
        }
        return nullptr;
    }

    static bool IsInside(const engine::GameObject& object, const engine::GameObject& root) {
        for (const engine::Transform* up = &object.transform(); up != nullptr; up = up->parent()) {
            if (&up->gameObject() == &root) {
                return true;
            }
        }
        return false;
    }

    Snapshot Take(PlayScene& canvas) const {
        Snapshot snapshot;
        for (const UIPopup* popup : canvas.m_ListUIPopup) {
            if (popup->gameObject().activeInHierarchy() && !popup->isHiding()) {
                snapshot.opening.push_back(popup->m_PopUpName);
            }
        }
        for (const engine::Transform* child :
             canvas.gameObject().GetComponentsInChildren<engine::Transform>()) {
            snapshot.shown.push_back(&child->gameObject());
        }
        for (const engine::Image* image : canvas.gameObject().GetComponentsInChildren<engine::Image>()) {
            snapshot.shown.push_back(image->sprite().get());
        }
        for (const engine::Text* text : canvas.gameObject().GetComponentsInChildren<engine::Text>()) {
            snapshot.texts.push_back(text->text());
        }
        for (std::string_view key :
             {KeyString::KEY_SETTING_SOUND, KeyString::KEY_SETTING_MUSIC, KeyString::KEY_SETTING_VIBRATE}) {
            snapshot.settings.push_back(engine::Prefs::GetInt(key, 1));
        }
        const PlayerInfo& record = player();
        snapshot.player = {record.m_PlayerLevel, record.m_Money, record.m_Key, record.m_CurrentTool};
        snapshot.links = opened.size();
        snapshot.quit = engine::Application::quitRequested();
        return snapshot;
    }

    std::vector<std::string> opened;
};

class PopupButtons : public PopupWalk, public ::testing::WithParamInterface<PopupName> {};

// Every button of every popup does something a player sees: a close button
// closes the popup it belongs to, any other button changes what is open or
// shown, a setting, the player's record, opens a link or quits. Buttons that
// appear after a tap (the result's card once its collection panel is
// tapped away) are walked too.
TEST_P(PopupButtons, EveryButtonDoesWhatItsRoleSays) {
    const PopupName name = GetParam();
    std::vector<std::vector<std::string>> paths{{}}; // taps that lead to more buttons
    std::vector<std::string> walked;
    for (std::size_t next = 0; next < paths.size() && next < kMostPaths; ++next) {
        const std::vector<std::string> path = paths[next];
        std::vector<std::string> fresh;
        for (engine::Button* button : ButtonsAfter(name, path)) {
            const std::string id = IdOf(button->gameObject());
            if (std::find(walked.begin(), walked.end(), id) == walked.end()) {
                walked.push_back(id);
                fresh.push_back(id);
            }
        }
        for (const std::string& id : fresh) {
            ButtonsAfter(name, path);
            PlayScene& canvas = *PlayScene::Instance();
            engine::Button* button = Find(name, id);
            ASSERT_NE(button, nullptr) << id;
            engine::GameObject& object = button->gameObject();
            UIPopup* owner = OwnerOf(object);
            const auto* role = object.GetComponent<UIButton>();
            const Snapshot before = Take(canvas);
            Tap(CentreOf(object));
            Seconds(1.0f);
            if (role != nullptr && role->m_ButtonName == ButtonName::ButtonClose) {
                ASSERT_NE(owner, nullptr) << id;
                EXPECT_FALSE(owner->gameObject().activeInHierarchy()) << id << " leaves its popup open";
            } else {
                EXPECT_FALSE(Take(canvas) == before) << id << " does nothing";
            }
            if (canvas.GetPopup(name)->gameObject().activeInHierarchy()) {
                std::vector<std::string> longer = path;
                longer.push_back(id);
                paths.push_back(std::move(longer));
            }
        }
    }
    if (name != PopupName::PopupWaiting) {
        EXPECT_FALSE(walked.empty()) << "a popup a player cannot leave by a tap";
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryPopup, PopupButtons,
    ::testing::Values(PopupName::PopupSetting, PopupName::PopupMainMenu, PopupName::PopupResult,
                      PopupName::PopupIngame, PopupName::PopupShop, PopupName::PopupConfirm,
                      PopupName::PopupPause, PopupName::PopupMessage, PopupName::PopupWaiting,
                      PopupName::PopupRateUs, PopupName::PopupLeaderboard, PopupName::PopupOpenBox,
                      PopupName::PopupInventory, PopupName::PopupInventoryPreview, PopupName::PopupDaily,
                      PopupName::PopupGift, PopupName::PopupUpgradeSpray, PopupName::PopupHoliday),
    [](const ::testing::TestParamInfo<PopupName>& param) { return std::string(ToString(param.param)); });

// The shop and the collections open over the result and close back to it:
// the result's card comes back at its full size every time.
TEST_F(PopupWalk, TheResultCardComesBackAtItsRestPose) {
    Open(PopupName::PopupResult);
    PlayScene& canvas = *PlayScene::Instance();
    // The collection panel first, tapped away once it may be.
    engine::Button* black = Find(PopupName::PopupResult, "PopupResult/Black");
    ASSERT_NE(black, nullptr) << "level 1 fills its collection first";
    Tap(CentreOf(black->gameObject()));
    Settle(canvas);
    engine::GameObject& card = *canvas.GetPopup(PopupName::PopupResult)->gameObject().FindChild("Panel");
    const std::vector<std::pair<const char*, PopupName>> visits = {
        {"ButtonShop", PopupName::PopupShop},
        {"ButtonInventory", PopupName::PopupInventory},
        {"ButtonShop", PopupName::PopupShop}};
    for (const auto& [button, screen] : visits) {
        engine::Button* open =
            Find(PopupName::PopupResult, std::string("PopupResult/Panel/Content/") + button);
        ASSERT_NE(open, nullptr) << button;
        Tap(CentreOf(open->gameObject()));
        Settle(canvas);
        engine::Button* back = Find(screen, std::string(ToString(screen)) + "/Panel/ButtonClose");
        ASSERT_NE(back, nullptr) << ToString(screen);
        Tap(CentreOf(back->gameObject()));
        Settle(canvas);
        ASSERT_TRUE(canvas.IsOpen(PopupName::PopupResult)) << "back from " << ToString(screen);
        EXPECT_FLOAT_EQ(card.transform().localScale().x, 1.0f) << "back from " << ToString(screen);
        EXPECT_FLOAT_EQ(card.transform().localScale().y, 1.0f) << "back from " << ToString(screen);
    }
}

// A privacy policy button with no address would do nothing: it shows only
// when the deployment settings name one, and the card ends under the toggles without it.
TEST_F(PopupWalk, PrivacyPolicyShowsOnlyWithAnAddress) {
    struct Case {
        std::string settings;
        bool shown;
    };
    float heightWithout = 0.0f;
    for (const Case& c :
         {Case{"{}", false}, Case{R"({"policy_url": "https://example.com/privacy"})", true}}) {
        context.settings = engine::SettingsFile::Parse(c.settings, "test settings");
        PlayScene& canvas = Open(PopupName::PopupSetting);
        engine::GameObject& card = *canvas.GetPopup(PopupName::PopupSetting)->gameObject().FindChild("Panel");
        engine::Button* policy = Find(PopupName::PopupSetting, "PopupSetting/Panel/ButtonPolicy");
        EXPECT_EQ(policy != nullptr, c.shown) << c.settings;
        const float height = engine::RectOf(card).sizeDelta().y;
        if (!c.shown) {
            heightWithout = height;
            continue;
        }
        Tap(CentreOf(policy->gameObject()));
        EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/privacy"});
        EXPECT_GT(height, heightWithout) << "the card makes room for the button";
        const engine::UiRect row = engine::RectOf(*card.FindChild("RowVibrate")).ScreenRect();
        const engine::UiRect button = engine::RectOf(policy->gameObject()).ScreenRect();
        EXPECT_LT(button.y + button.height, row.y) << "under the last toggle";
    }
}

} // namespace
} // namespace spritz

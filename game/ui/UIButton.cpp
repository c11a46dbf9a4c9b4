/*
 * Turns a click on a UI button into the action its m_ButtonName selects. Start subscribes to the
 * engine button; OnClick handles sound, music, rating, quitting and web links itself and passes
 * the other roles to ShowAndHide. That closes the popup the button sits on, or hides and shows
 * popups from a table. Link addresses come from one UILinks shared by all buttons, so SetLinks has
 * to run before a click needs them.
 */
#include "game/ui/UIButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/Application.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/store/SettingsFile.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/KeyString.hpp"
#include "game/services/SoundManager.hpp"
#include "game/ui/UICanvas.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIPopup.hpp"

#include <algorithm>
#include <memory>
#include <vector>

namespace spritz {

namespace {

// Built on first use and returned by mutable reference, so SetLinks replaces the same object that
// later clicks read.
UILinks& Links() {
    static UILinks links;
    return links;
}

// A store package id: dot-separated words of letters, digits and '_'.
bool IsPackageId(std::string_view id) {
    constexpr std::size_t kLongest = 255;
    // The empty test comes first because front() and back() need at least one character. With the
    // ".." test no word between dots can be empty: "a.b" passes, "a..b" and ".a" do not. A single
    // word without a dot passes too.
    if (id.empty() || id.size() > kLongest || id.front() == '.' || id.back() == '.' ||
        id.find("..") != std::string_view::npos) {
        return false;
    }
    // Plain ASCII ranges keep the result independent of the locale, and characters such as '&' or
    // '/' are refused, so the id stays one query value in the address StorePageUrl builds.
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '.';
    });
}

void OpenLink(const std::string& url, std::string_view what) {
    if (url.empty()) {
        engine::Log::Info("UIButton: no {} address is configured", what);
        return;
    }
    engine::Application::OpenURL(url);
}

// Logs the missing canvas itself, so callers only have to skip their action on null.
UICanvas* CurrentCanvas() {
    UIManager* manager = UIManager::Instance();
    UICanvas* canvas = manager != nullptr ? manager->m_CurrentCanvas : nullptr;
    if (canvas == nullptr) {
        engine::Log::Error("UIButton: no popup canvas to act on");
    }
    return canvas;
}

} // namespace

UILinks UILinks::FromSettings(const engine::SettingsFile& settings) {
    // The values are matched by position: package id, policy address, Facebook page address.
    // Swapping two would still compile, as all are read as strings.
    return {settings.GetString("package_id"), settings.GetString("policy_url"),
            settings.GetString("facebook_page_url")};
}

void UIButton::SetLinks(UILinks links) {
    Links() = std::move(links);
}

const UILinks& UIButton::links() {
    return Links();
}

std::string UIButton::StorePageUrl() {
    const std::string& id = Links().packageId;
    if (!IsPackageId(id)) {
        if (!id.empty()) {
            engine::Log::Warning("UIButton: the package id setting is not a store package id; no store page");
        }
        return {};
    }
    return "market://details?id=" + id;
}

void UIButton::Start() {
    auto* button = gameObject().GetComponent<engine::Button>();
    if (button == nullptr) {
        engine::Log::Warning("UIButton: '{}' has no button to listen to", gameObject().name());
        return;
    }
    // Weak: the button may outlive this component.
    std::weak_ptr<Component> self = weak_from_this();
    button->onClick().AddListener([self] {
        // The lock keeps the component alive while OnClick runs. The isDestroyed test covers a
        // component that is already destroyed but still held by another owner.
        if (auto live = self.lock(); live && !live->isDestroyed()) {
            static_cast<UIButton*>(live.get())->OnClick();
        }
    });
}

// Picks the icon anew on each enable, because the sound or music setting may have changed while
// this button was hidden. Other roles keep their image.
void UIButton::OnEnable() {
    if (m_ButtonName != ButtonName::ButtonSound && m_ButtonName != ButtonName::ButtonMusic) {
        return;
    }
    SoundManager* sound = SoundManager::Instance();
    auto* image = gameObject().GetComponent<engine::Image>();
    if (sound == nullptr || image == nullptr) {
        return;
    }
    if (m_ButtonName == ButtonName::ButtonSound) {
        sound->SetSprite(
            SoundManager::IsSoundOn() ? SoundManager::kSpriteSoundOn : SoundManager::kSpriteSoundOff, image);
    } else {
        sound->SetSprite(
            SoundManager::IsMusicOn() ? SoundManager::kSpriteMusicOn : SoundManager::kSpriteMusicOff, image);
    }
}

void UIButton::OnClick() {
    switch (m_ButtonName) {
    case ButtonName::ButtonSound:
    case ButtonName::ButtonMusic: {
        SoundManager* sound = SoundManager::Instance();
        if (sound == nullptr) {
            return;
        }
        auto* image = gameObject().GetComponent<engine::Image>();
        if (m_ButtonName == ButtonName::ButtonSound) {
            sound->SoundClick(image);
        } else {
            sound->MusicClick(image);
        }
        return;
    }
    case ButtonName::ButtonRate: {
        const std::string url = StorePageUrl();
        if (url.empty()) {
            engine::Log::Warning("UIButton: no store page configured (package_id); the prompt closes");
        } else if (engine::Application::OpenURL(url)) {
            // Only a page that opened counts as rated; otherwise the prompt may come again.
            engine::Prefs::SetInt(KeyString::KEY_RATE_US, 1);
        }
        // Reached whether or not the page opened, so the prompt closes in each case and only the
        // stored flag differs.
        if (UICanvas* canvas = CurrentCanvas()) {
            canvas->HidePopup(PopupName::PopupRateUs);
        }
        return;
    }
    case ButtonName::ButtonQuit:
        engine::Application::Quit();
        return;
    case ButtonName::ButtonPolicy:
        OpenLink(Links().policyUrl, "privacy policy");
        return;
    case ButtonName::ButtonFacebookPage:
        OpenLink(Links().facebookPageUrl, "Facebook page");
        return;
    default:
        break;
    }
    ShowAndHide();
}

void UIButton::ShowAndHide() {
    using enum PopupName;
    // One row of the click table: the popups to hide and then to show for a role.
    struct Move {
        ButtonName role;
        std::vector<PopupName> hide;
        std::vector<PopupName> show;
    };
    // Built once, on the first call. ButtonShop, for example, hides PopupIngame and PopupResult
    // and then shows PopupShop. A new role that only switches popups needs just a row here, as
    // OnClick's default case leads to this table.
    static const std::vector<Move> kMoves = {
        {ButtonName::ButtonSetting, {}, {PopupSetting}},
        {ButtonName::ButtonStart, {PopupMainMenu}, {PopupIngame}},
        {ButtonName::ButtonRetry, {PopupResult}, {PopupIngame}},
        {ButtonName::ButtonPause, {}, {PopupPause}},
        {ButtonName::ButtonShop, {PopupIngame, PopupResult}, {PopupShop}},
        {ButtonName::ButtonInventory, {}, {PopupInventory}},
        {ButtonName::ButtonDaily, {}, {PopupDaily}},
        {ButtonName::ButtonHoliday, {}, {PopupHoliday}},
    };
    // Handled apart from the table, because the popup to hide depends on where the button sits and
    // not on its role.
    if (m_ButtonName == ButtonName::ButtonClose) {
        // The popup it belongs to: a close button sits on the card, which
        // grows and shrinks with the popup, not on the popup's root.
        UIPopup* popup = nullptr;
        // The climb begins at the parent and stops at the first UIPopup, so with nested popups the
        // innermost one closes.
        for (engine::Transform* up = transform().parent(); up != nullptr && popup == nullptr;
             up = up->parent()) {
            popup = up->gameObject().GetComponent<UIPopup>();
        }
        if (popup == nullptr) {
            engine::Log::Warning("UIButton: close button '{}' is not on a popup; nothing closes",
                                 gameObject().name());
            return;
        }
        if (UICanvas* canvas = CurrentCanvas()) {
            canvas->HidePopup(popup->m_PopUpName);
        }
        return;
    }
    const auto move = std::find_if(kMoves.begin(), kMoves.end(),
                                   [this](const Move& entry) { return entry.role == m_ButtonName; });
    if (move == kMoves.end()) {
        return; // a role without a click action
    }
    // Looked up only after a row was found, so a role without a click action does not log a
    // missing canvas.
    UICanvas* canvas = CurrentCanvas();
    if (canvas == nullptr) {
        return;
    }
    for (PopupName name : move->hide) {
        canvas->HidePopup(name);
    }
    for (PopupName name : move->show) {
        canvas->ShowPopup(name, true);
    }
}

} // namespace spritz

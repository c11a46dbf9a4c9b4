#pragma once

#include "engine/core/Component.hpp"
#include "game/core/PopupName.hpp"

#include <string>

namespace engine {
class SettingsFile;
}

namespace spritz {

// The addresses the link buttons open: deployment settings, empty by default
// (an empty or malformed one opens nothing).
struct UILinks {
    std::string packageId;       // "package_id": the store page of the rate button
    std::string policyUrl;       // "policy_url"
    std::string facebookPageUrl; // "facebook_page_url"

    static UILinks FromSettings(const engine::SettingsFile& settings);
};

// A button with a generic role: put it next to an engine::Button and its
// click does what the role says.
class UIButton : public engine::Component {
  public:
    ButtonName m_ButtonName = ButtonName::ButtonClose;

    void OnClick();

    static void SetLinks(UILinks links);
    static const UILinks& links();
    // The store page of the game, or empty when the package id is missing or malformed.
    static std::string StorePageUrl();

  protected:
    void Start() override;
    void OnEnable() override;

  private:
    // The roles that open and close popups through the current canvas.
    void ShowAndHide();
};

} // namespace spritz

/*
 * Turns a popup's enum value into its name by table lookup.
 */
#include "game/core/PopupName.hpp"

#include <array>

namespace spritz {

const char* ToString(PopupName name) {
    // Entries follow the enum's values: PopupShop = 4 reads index 4, the fifth name.
    static constexpr std::array<const char*, 18> kNames = {
        "PopupSetting",     "PopupMainMenu",     "PopupResult",    "PopupIngame",           "PopupShop",
        "PopupConfirm",     "PopupPause",        "PopupMessage",   "PopupWaiting",          "PopupRateUs",
        "PopupLeaderboard", "PopupOpenBox",      "PopupInventory", "PopupInventoryPreview", "PopupDaily",
        "PopupGift",        "PopupUpgradeSpray", "PopupHoliday"};
    // A negative value wraps to a huge index, so the single upper-bound test rejects it too.
    const auto index = static_cast<std::size_t>(name);
    return index < kNames.size() ? kNames[index] : "?";
}

} // namespace spritz

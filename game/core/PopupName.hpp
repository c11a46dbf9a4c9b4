#pragma once

namespace spritz {

// Every screen of the game is a popup under the play canvas; this names them.
enum class PopupName {
    PopupSetting = 0,
    PopupMainMenu = 1, // never animated
    PopupResult = 2,
    PopupIngame = 3,
    PopupShop = 4,
    PopupConfirm = 5, // no code opens it
    PopupPause = 6,
    PopupMessage = 7,
    PopupWaiting = 8,
    PopupRateUs = 9,
    PopupLeaderboard = 10, // no code opens it
    PopupOpenBox = 11,
    PopupInventory = 12,
    PopupInventoryPreview = 13,
    PopupDaily = 14,
    PopupGift = 15,
    PopupUpgradeSpray = 16,
    PopupHoliday = 17,
};

// What a generic button does when clicked (UIButton).
enum class ButtonName {
    ButtonSound = 0,
    ButtonMusic = 1,
    ButtonVibrate = 2,
    ButtonSetting = 3,
    ButtonClose = 4,
    ButtonStart = 5,
    ButtonRetry = 6,
    ButtonLeaderboard = 7,
    ButtonRemoveAds = 8,
    ButtonRestorePurchase = 9,
    ButtonHome = 10,
    ButtonPause = 11,
    ButtonShop = 12,
    ButtonMainMenu = 13,
    ButtonResume = 14,
    ButtonShare = 15,
    ButtonRate = 16,
    ButtonQuit = 17,
    ButtonPolicy = 18,
    ButtonRewardCoin = 19,
    ButtonFacebook = 20,
    ButtonFacebookLogout = 21,
    ButtonFacebookPage = 22,
    ButtonInventory = 23,
    ButtonDaily = 24,
    ButtonHoliday = 25,
};

// The number a live label shows (UILabel).
enum class LabelName {
    LabelScore = 0,
    LabelHighScore = 1,
    LabelMoney = 2,
    LabelUnlockPrice = 3,
};

// Carried by the popup host and the manager; no rule reads it.
enum class UIState {
    Intro = 0,
    Play = 1,
};

// The name as written in code ("PopupShop"), for log lines; "?" outside the list.
const char* ToString(PopupName name);

} // namespace spritz

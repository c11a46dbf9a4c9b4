/*
 * Builds a play scene in code, with no scene file to load. The constructor picks the store, then
 * adds the level controller, the canvas and the services, and steps the runtime once so that
 * components start against finished links. The controller and the canvas are each put together
 * while inactive and switched on last. Tests drive the scene with Step and reach its parts through
 * public pointers borrowed from the scene in `runtime`. Prefs and Time are shared by the whole
 * process, so the constructor resets both and the destructor detaches the store.
 */
#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/meta/DailyManager.hpp"
#include "game/meta/HolidayManager.hpp"
#include "game/meta/InventoryPreview.hpp"
#include "game/meta/PopupGift.hpp"
#include "game/meta/PopupInventory.hpp"
#include "game/meta/PopupInventoryPreview.hpp"
#include "game/meta/PopupOpenBox.hpp"
#include "game/scene/CoinBuilder.hpp"
#include "game/scene/GameLinks.hpp"
#include "game/services/AdmobController.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/PopupResult.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIPopup.hpp"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace spritz::testing {

// A small play scene around the result popup: a level controller with
// `levels` empty levels, the popup host with the result, chest, gift, rate,
// inventory, preview and daily popups, the daily and holiday managers and the
// ad controller. The store starts empty (in memory, or the file `storeFile`
// as an earlier run left it) with `stored` written before the player record
// loads. Build it, then Step.
class ResultScene {
  public:
    // The order is fixed: the store is chosen first, the stored values go in next, and only then
    // is the player record created, so it can load them. The Step at the end is part of
    // construction, so a test starts with one frame already run.
    explicit ResultScene(std::initializer_list<std::pair<std::string, int>> stored = {}, int levels = 200,
                         const std::filesystem::path& storeFile = {}) {
        engine::Prefs::Use(nullptr);
        // An empty path keeps the in-memory store. With a path, two scenes built one after the
        // other over the same file act as a game that is closed and started again.
        if (!storeFile.empty()) {
            engine::Prefs::Use(
                std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::Open(storeFile)));
        }
        engine::Time::Reset();
        // Written over what the file already holds: a key found in both ends up with the value
        // from `stored`, and a key listed twice keeps its last value.
        for (const auto& [key, value] : stored) {
            engine::Prefs::SetInt(key, value);
        }
        BuildLevelController(levels);
        BuildCanvas();
        // This object stays active while it is filled, so it comes last, when the level controller
        // and the canvas are already in place.
        engine::GameObject& services = scene().CreateObject("Services");
        daily = &services.AddComponent<DailyManager>();
        holiday = &services.AddComponent<HolidayManager>();
        services.AddComponent<AdmobController>();
        Step(); // every Start, the stored level loaded
    }
    // A copy would carry pointers into the scene of the first object, so copying is ruled out.
    ResultScene(const ResultScene&) = delete;
    ResultScene& operator=(const ResultScene&) = delete;
    // This body runs before the members are destroyed, so the store is already detached when
    // `runtime` takes the scene down.
    ~ResultScene() { engine::Prefs::Use(nullptr); }

    engine::Scene& scene() { return runtime.scene(); }
    // Each frame advances by the same fixed step, whatever the real time between calls. Zero or a
    // negative count runs nothing.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(engine::Time::kFixedStep);
        }
    }
    // Rounds to the nearest frame at 60 frames a second: 0.5 s gives 30.5, cut to 30 frames, and
    // 0.008 s gives 0.98, cut to none. The 60 has to agree with Time::kFixedStep.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    bool IsOpen(PopupName name) const { return playScene->IsOpen(name); }
    // Goes through the UI manager, while IsOpen asks the play scene; BuildCanvas ties the two
    // together through m_CurrentCanvas.
    void ShowResult() { ui->ShowPopup(PopupName::PopupResult, false); }
    // Reads the store and not the player record, so a test can tell whether a change was saved. A
    // missing key reads as 0, just like a stored 0.
    int StoredMoney() const { return engine::Prefs::GetInt("key_money", 0); }

    engine::Runtime runtime;
    GameManager* manager = nullptr;
    PlayerInfo* player = nullptr;
    UIManager* ui = nullptr;
    PlayScene* playScene = nullptr;
    PopupResult* result = nullptr;
    PopupOpenBox* chest = nullptr;
    PopupGift* gift = nullptr;
    PopupInventory* inventory = nullptr;
    PopupInventoryPreview* previewPopup = nullptr;
    InventoryPreview* preview = nullptr;
    DailyManager* daily = nullptr;
    HolidayManager* holiday = nullptr;

  private:
    void BuildLevelController(int levels) {
        engine::GameObject& object = scene().CreateObject("GameManager");
        // Kept inactive so that the components do not wake before the links and the level list
        // below are set; the last line of this method switches the object on.
        object.SetActive(false);
        player = &object.AddComponent<PlayerInfo>();
        manager = &object.AddComponent<GameManager>();
        manager->m_PlayerInfo = player;
        manager->m_Links = MakeGameManagerLinks();
        // Names count from 1 while the index counts from 0, so the default 200 levels run from
        // "Level1" to "Level200". A template only holds a function that makes its object when
        // called, so a long list adds no objects to the scene here.
        for (int i = 0; i < levels; ++i) {
            manager->m_LevelObjects.push_back(
                LevelTemplate{"Level" + std::to_string(i + 1), [](engine::Scene& s) -> engine::GameObject& {
                                  return s.CreateObject("LevelObject");
                              }});
        }
        manager->m_MoneyCollectPrefab = MoneyCollectFactory(nullptr);
        object.SetActive(true);
    }

    // Returns the popup root already inactive, so the caller can add components and links at
    // leisure, and switching on the canvas later opens no popup.
    engine::GameObject& AddPopup(engine::GameObject& canvas, const char* objectName, PopupName name) {
        engine::GameObject& object = scene().CreateObject(objectName, &canvas.transform());
        engine::RectOf(object);
        object.AddComponent<UIPopup>().m_PopUpName = name;
        object.SetActive(false);
        return object;
    }

    engine::GameObject& Child(engine::GameObject& parent, const char* name) {
        engine::GameObject& object = scene().CreateObject(name, &parent.transform());
        engine::RectOf(object);
        return object;
    }

    // Needs `playScene` to be set, because the last line links the popup into it.
    void BuildResult(engine::GameObject& canvas) {
        engine::GameObject& root = AddPopup(canvas, "PopupResult", PopupName::PopupResult);
        result = &root.AddComponent<PopupResult>();
        result->m_Links = MakePopupResultLinks();
        result->m_TextLevel = &Child(root, "TextLevel").AddComponent<engine::Text>();
        // The position in m_Keys matches the digit in the name, so m_Keys[0] is "Key0".
        for (const char* name : {"Key0", "Key1", "Key2"}) {
            result->m_Keys.push_back(&Child(root, name));
        }
        result->m_Normal = &Child(root, "Normal");
        result->m_GroupNormal = &result->m_Normal->AddComponent<engine::CanvasGroup>();
        result->m_Buttons.push_back(&Child(*result->m_Normal, "ButtonShop"));
        result->m_NewCollection = &Child(root, "NewCollection");
        result->m_ProgressImageBase = &Child(*result->m_NewCollection, "Plain").AddComponent<engine::Image>();
        result->m_ProgressImage = &Child(*result->m_NewCollection, "Filled").AddComponent<engine::Image>();
        result->m_ProgressName = &Child(*result->m_NewCollection, "Name").AddComponent<engine::Text>();
        result->m_ProgressText = &Child(*result->m_NewCollection, "Percent").AddComponent<engine::Text>();
        result->m_DailyCompleted = &Child(root, "DailyCompleted");
        result->m_ButtonClaimX3 = &Child(*result->m_DailyCompleted, "ButtonClaimX3");
        result->m_ButtonClaim = &Child(*result->m_DailyCompleted, "ButtonClaim");
        result->m_Icon100 = &Child(*result->m_DailyCompleted, "Icon100").transform();
        result->m_Purple = &Child(root, "Purple");
        result->m_Black = &Child(root, "Black");
        result->m_TapToContinue = &Child(*result->m_Black, "TapToContinue");
        result->m_ButtonSetting = &Child(root, "ButtonSetting");
        result->m_Key = &Child(root, "Keys");
        result->m_Diamond = &Child(root, "Diamond");
        // Measured from the centre, this point lies inside the 1080 by 1920 canvas, whose halves
        // are 540 and 960.
        engine::RectOf(*result->m_Diamond).SetAnchoredPosition(engine::Vec2{300.0f, 800.0f});
        playScene->m_PopupResult = result;
    }

    void BuildCanvas() {
        engine::GameObject& canvas = scene().CreateObject("Canvas");
        // Inactive until the last line, so the UI manager, the play scene and the popups wake with
        // the links between them complete.
        canvas.SetActive(false);
        engine::RectOf(canvas).SetSizeDelta(engine::Vec2{1080.0f, 1920.0f});
        ui = &canvas.AddComponent<UIManager>();
        playScene = &canvas.AddComponent<PlayScene>();
        ui->m_CurrentCanvas = playScene;
        AddPopup(canvas, "PopupIngame", PopupName::PopupIngame);
        BuildResult(canvas);
        engine::GameObject& chestRoot = AddPopup(canvas, "PopupOpenBox", PopupName::PopupOpenBox);
        chest = &chestRoot.AddComponent<PopupOpenBox>();
        chest->m_IconMoney = &Child(chestRoot, "IconMoney").transform();
        playScene->m_PopupOpenBox = chest;
        // Both fields point at one transform, so the chest and the play scene agree on where the
        // money icon is.
        playScene->m_MoneyIcon = chest->m_IconMoney;
        gift = &AddPopup(canvas, "PopupGift", PopupName::PopupGift).AddComponent<PopupGift>();
        playScene->m_PopupGift = gift;
        // These three carry nothing but a UIPopup with its name, which is enough to ask whether
        // they are open.
        AddPopup(canvas, "PopupRateUs", PopupName::PopupRateUs);
        AddPopup(canvas, "PopupDaily", PopupName::PopupDaily);
        AddPopup(canvas, "PopupHoliday", PopupName::PopupHoliday);
        inventory =
            &AddPopup(canvas, "PopupInventory", PopupName::PopupInventory).AddComponent<PopupInventory>();
        inventory->m_MainCamera = &scene().CreateObject("MainCamera");
        playScene->m_PopupInventory = inventory;
        engine::GameObject& previewRoot =
            AddPopup(canvas, "PopupInventoryPreview", PopupName::PopupInventoryPreview);
        previewPopup = &previewRoot.AddComponent<PopupInventoryPreview>();
        previewPopup->m_ImageMoney = &Child(previewRoot, "ImageMoney");
        previewPopup->m_ButtonClose = &Child(previewRoot, "ButtonClose");
        playScene->m_PopupInventoryPreview = previewPopup;
        engine::GameObject& previewObject = Child(previewRoot, "InventoryPreview");
        // Inactive in its own right, so opening the popup around it does not by itself switch the
        // preview on.
        previewObject.SetActive(false);
        preview = &previewObject.AddComponent<InventoryPreview>();
        preview->m_Popup = previewPopup;
        // The popup and its preview share one close button, so a change to it through either is
        // seen by both.
        preview->m_ButtonClose = previewPopup->m_ButtonClose;
        inventory->m_InventoryPreview = preview;
        canvas.SetActive(true);
    }
};

} // namespace spritz::testing

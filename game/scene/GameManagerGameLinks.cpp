/*
 * Answers the game manager's questions about the level and its collections, and passes its
 * requests on to the HUD, the popups and the sound. The object keeps no state of its own: level
 * questions are read from the components on the level object, collection questions from the daily
 * or holiday manager that the mode selects. A question without an answer gives an empty optional,
 * false or an empty list.
 */
#include "engine/core/GameObject.hpp"
#include "game/gameplay/BonusLevel.hpp"
#include "game/gameplay/WaterSplash.hpp"
#include "game/gameplay/WaterSplash_ColorMode.hpp"
#include "game/meta/DailyManager.hpp"
#include "game/meta/HolidayManager.hpp"
#include "game/meta/MetaAccess.hpp"
#include "game/meta/PopupInventory.hpp"
#include "game/scene/GameLinks.hpp"
#include "game/services/SoundManager.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/UIAccess.hpp"
#include "game/ui/UIIngame.hpp"
#include "game/ui/UIPopup.hpp"

#include <algorithm>

namespace spritz {
namespace {

// Collects pointers into the configs without copying a level, so they hold only while the
// manager's list is neither resized nor destroyed. Entry i belongs to collection i; an empty
// collection keeps its place.
template <typename Config>
std::vector<const std::vector<LevelTemplate>*> LevelListsOf(const std::vector<Config>& collections) {
    std::vector<const std::vector<LevelTemplate>*> lists;
    lists.reserve(collections.size());
    for (const Config& collection : collections) {
        lists.push_back(&collection.m_LevelObjects);
    }
    return lists;
}

class SceneLinks final : public GameManagerLinks {
  public:
    std::optional<bool> IsColorLevel(engine::GameObject& level) override {
        // A paint level keeps the background the level before left.
        if (level.GetComponent<WaterSplash_ColorMode>() != nullptr) {
            return std::nullopt;
        }
        // A level without a WaterSplash gives the same empty answer as a paint level.
        const auto* splash = level.GetComponent<WaterSplash>();
        return splash != nullptr ? std::optional<bool>(splash->m_IsColorLevel) : std::nullopt;
    }
    // The result tells whether a WaterSplash was there to take the call, not whether the level has
    // ended.
    bool FinishLevel(engine::GameObject& level) override {
        auto* splash = level.GetComponent<WaterSplash>();
        if (splash == nullptr) {
            return false;
        }
        splash->OnCheat();
        return true;
    }
    // The list is a copy, so the level may change its own while the caller loops; the pointers in
    // it own nothing.
    std::vector<engine::GameObject*> InnerObjects(engine::GameObject& level) override {
        const auto* splash = level.GetComponent<WaterSplash>();
        return splash != nullptr ? splash->m_ObjectList : std::vector<engine::GameObject*>{};
    }

    // Empty means that the mode has no collections or its manager is absent. A manager with no
    // collections gives a filled optional holding an empty list.
    std::optional<std::vector<const std::vector<LevelTemplate>*>> CollectionLevels(GAME_MODE mode) override {
        if (mode == GAME_MODE::Daily) {
            if (const DailyManager* daily = DailyManager::Instance()) {
                return LevelListsOf(daily->m_DailyLevelConfig);
            }
        } else if (mode == GAME_MODE::Holiday) {
            if (const HolidayManager* holiday = HolidayManager::Instance()) {
                return LevelListsOf(holiday->m_HolidayLevelConfig);
            }
        }
        return std::nullopt;
    }
    std::optional<CollectionPlace> CurrentCollectionPlace(GAME_MODE mode) override {
        if (mode == GAME_MODE::Daily) {
            if (const DailyManager* daily = DailyManager::Instance()) {
                return CollectionPlace{daily->m_CurrentDaily, daily->m_CurrentDailyLevel};
            }
        } else if (mode == GAME_MODE::Holiday) {
            if (const HolidayManager* holiday = HolidayManager::Instance()) {
                return CollectionPlace{holiday->m_CurrentHoliday, holiday->m_CurrentHolidayevel};
            }
        }
        return std::nullopt;
    }
    // Adds one without looking at the collection's length, so the caller has to handle the step
    // past its last level.
    void StepCollectionLevel(GAME_MODE mode) override {
        if (mode == GAME_MODE::Daily) {
            if (DailyManager* daily = DailyManager::Instance()) {
                daily->m_CurrentDailyLevel += 1;
            }
        } else if (mode == GAME_MODE::Holiday) {
            if (HolidayManager* holiday = HolidayManager::Instance()) {
                holiday->m_CurrentHolidayevel += 1;
            }
        }
    }

    // The inventory answers with a number and a negative one means no, so 0 counts as a completed
    // group.
    bool IsNewGroupCompleted() override {
        const PopupInventory* inventory = CurrentInventory();
        return inventory != nullptr && inventory->IsNewGroupCompleted() >= 0;
    }

    void SetHudLevel(int level) override {
        if (UIIngame* hud = CurrentHud()) {
            hud->SetLevel(level);
        }
    }
    // The bonus check comes first: a level with both BonusLevel and WaterSplash_ColorMode asks the
    // player to collect, not to paint.
    void SetHudHint(engine::GameObject& level) override {
        if (UIIngame* hud = CurrentHud()) {
            hud->SetHint(level.GetComponent<BonusLevel>() != nullptr              ? "ID_HOLD_TO_COLLECT"
                         : level.GetComponent<WaterSplash_ColorMode>() != nullptr ? "ID_HOLD_TO_PAINT"
                                                                                  : "ID_HOLD_TO_SPRAY");
        }
    }
    void SetHudProgress(float progress) override {
        if (UIIngame* hud = CurrentHud()) {
            hud->SetProgress(progress);
        }
    }
    void ShowPopup(PopupName name) override { OpenPopup(name, true); }
    // The HUD is a UIPopup too, named PopupIngame in BuildHud, so it is skipped; otherwise the HUD
    // itself would count as a screen over play. A popup that is already hiding no longer counts
    // either.
    bool IsScreenOverPlay() override {
        const PlayScene* play = PlayScene::Instance();
        return play != nullptr && std::any_of(play->m_ListPopupOpening.begin(),
                                              play->m_ListPopupOpening.end(), [](const UIPopup* popup) {
                                                  return popup->m_PopUpName != PopupName::PopupIngame &&
                                                         !popup->isHiding();
                                              });
    }
    void PlayWinSound() override {
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlaySoundFx(SoundName::Win);
        }
    }
};

} // namespace

std::shared_ptr<GameManagerLinks> MakeGameManagerLinks() {
    return std::make_shared<SceneLinks>();
}

} // namespace spritz

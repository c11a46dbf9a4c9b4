/*
 * Answers the result popup's questions about collections and passes its commands on to the
 * managers that own them. The game mode picks the source: a normal level belongs to one of the
 * inventory's groups, a daily or holiday level to the collection its manager has current. The
 * links object has no data members, so all state stays in the managers and a manager that appears
 * or goes away is noticed at the next call.
 */
#include "game/core/GameAccess.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/meta/DailyManager.hpp"
#include "game/meta/HolidayManager.hpp"
#include "game/meta/MetaAccess.hpp"
#include "game/meta/PopupInventory.hpp"
#include "game/meta/PopupInventoryPreview.hpp"
#include "game/meta/RatePrompt.hpp"
#include "game/scene/GameLinks.hpp"
#include "game/services/LocalizeManager.hpp"

// The result popup's links to the scene's collections. Each call finds the
// manager anew and answers "none" when it is absent.
namespace spritz {
namespace {

// A daily or holiday manager's collection being played.
template <typename Manager>
ResultCollection TimedCollection(const Manager& manager, int id) {
    // The manager's progress is taken as not yet counting the level just won, so it is the start
    // of the fill and one item more is its end: at 40 with 20 per item, the result runs from 40 to
    // 60. GroupOfLevel works from the other end.
    const double value = manager.GetProgress();
    return {id, manager.GetCollectionNameById(id), value, value + manager.GetPercentPerItem()};
}

class SceneLinks final : public PopupResultLinks {
  public:
    // The two checks are independent: a missing daily manager does not keep the holiday one from
    // being checked.
    void CheckTimedCollections() override {
        if (DailyManager* daily = DailyManager::Instance()) {
            daily->CheckDaily();
        }
        if (HolidayManager* holiday = HolidayManager::Instance()) {
            holiday->CheckHoliday();
        }
    }

    std::optional<ResultCollection> LevelCollection(GAME_MODE mode) override {
        // A case whose manager is absent breaks out to the shared empty answer below. There is no
        // default case, so a compiler can point out a mode that is added later and not handled.
        switch (mode) {
        case GAME_MODE::Normal:
            return GroupOfLevel();
        case GAME_MODE::Daily:
            if (const DailyManager* daily = DailyManager::Instance()) {
                return TimedCollection(*daily, daily->m_CurrentDaily);
            }
            break;
        case GAME_MODE::Holiday:
            if (const HolidayManager* holiday = HolidayManager::Instance()) {
                return TimedCollection(*holiday, holiday->m_CurrentHoliday);
            }
            break;
        }
        return std::nullopt;
    }

    std::optional<int> NewlyCompletedGroup() override {
        const PopupInventory* inventory = CurrentInventory();
        const int group = inventory != nullptr ? inventory->IsNewGroupCompleted() : -1;
        // Any negative number means no group, whether it comes from the inventory or from its
        // absence. Group 0 is a real group, hence the test for zero or more.
        return group >= 0 ? std::optional<int>(group) : std::nullopt;
    }

    bool IsCollectionCompleted(GAME_MODE mode) override {
        if (mode == GAME_MODE::Daily) {
            const DailyManager* daily = DailyManager::Instance();
            return daily != nullptr && daily->IsCompleted();
        }
        if (mode == GAME_MODE::Holiday) {
            const HolidayManager* holiday = HolidayManager::Instance();
            return holiday != nullptr && holiday->IsCompleted();
        }
        // Normal levels end here: their groups are reported through NewlyCompletedGroup instead.
        return false;
    }

    void OnCollectionCompleted(GAME_MODE mode) override {
        if (mode == GAME_MODE::Daily) {
            if (DailyManager* daily = DailyManager::Instance()) {
                daily->OnDailyCompleted();
            }
        } else if (mode == GAME_MODE::Holiday) {
            if (HolidayManager* holiday = HolidayManager::Instance()) {
                holiday->OnHolidayCompleted();
            }
        }
    }

    // Gives no id in normal mode, unlike LevelCollection, which can report the player's group
    // there.
    std::optional<int> CurrentCollection(GAME_MODE mode) override {
        if (mode == GAME_MODE::Daily) {
            if (const DailyManager* daily = DailyManager::Instance()) {
                return daily->m_CurrentDaily;
            }
        } else if (mode == GAME_MODE::Holiday) {
            if (const HolidayManager* holiday = HolidayManager::Instance()) {
                return holiday->m_CurrentHoliday;
            }
        }
        return std::nullopt;
    }

    void OnDailyRewardClaimed(int money) override {
        if (DailyManager* daily = DailyManager::Instance()) {
            daily->ClaimReward(money);
        }
    }

    void OpenCollectionPreview(int id, int closeType, PreviewKind kind) override {
        // The namespace must be spelled out: the bare name would find this member first and call
        // itself without end. The two rate prompt calls below need it for the same reason.
        spritz::OpenCollectionPreview(id, closeType, kind);
    }

    bool IsRatePromptPending() override { return spritz::IsRatePromptPending(); }
    void OpenRatePrompt(PlayerInfo& player) override { spritz::OpenRatePrompt(player); }

  private:
    // The group of the player's current collection, when the level just won is in it.
    static std::optional<ResultCollection> GroupOfLevel() {
        const PlayerInfo* player = CurrentPlayer();
        const PopupInventory* inventory = CurrentInventory();
        // Without a player both numbers are 0, and the membership test below decides on those.
        const int group = player != nullptr ? player->m_CurrentCollection : 0;
        const int level = player != nullptr ? player->m_PlayerLevel : 0;
        if (inventory == nullptr || !inventory->IsInCollection(group, level)) {
            return std::nullopt;
        }
        const LocalizeManager* text = LocalizeManager::Instance();
        // The inventory's progress is taken as already counting the level just won, so the start
        // is one item's share lower: an end of 60 with 20 per item gives 40 to 60. A missing text
        // manager costs only the name.
        const double end = inventory->GetItemProgress(group);
        return ResultCollection{group, text != nullptr ? text->GetGroupNameByID(group) : std::string{},
                                end - inventory->GetPercentPerItem(group), end};
    }
};

} // namespace

// Callers get the interface alone, which lets the class stay private to this file.
std::shared_ptr<PopupResultLinks> MakePopupResultLinks() {
    return std::make_shared<SceneLinks>();
}

} // namespace spritz

#pragma once

#include "engine/core/Component.hpp"

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace spritz {

// The player record: everything the game remembers between runs, mirrored
// from the key-value store (engine::Prefs). Every operation writes through at
// once, so a run that ends anywhere resumes from the stored values. The level
// controller loads it once at creation; others reach it through the
// controller's m_PlayerInfo.
class PlayerInfo : public engine::Component {
  public:
    int m_PlayerLevel = 0; // current normal level, 1-based
    int m_Money = 0;       // no upper or lower clamp
    int m_Key = 0;         // never above 3
    int m_CurrentTool = 0; // equipped tool id
    // Group that level progress fills; id + 1 once group id is unlocked.
    int m_CurrentCollection = 0;
    std::vector<int> m_ToolUnlocked;  // one flag per tool id, 1 = unlocked
    std::vector<int> m_GroupUnlocked; // one flag per group id, 1 = unlocked
    int m_UnlockPrice = 0;            // money price of the shop's random unlock
    int m_SprayLevel = 0;             // 0 = not upgraded
    int m_ShowRateCount = 0;          // times the rate prompt was opened

    // Reads the record, unlocks tool 0 and pays what an earlier run still owed
    // (OwedMoney). Runs once; a later call is ignored.
    void Load();
    // Writes level, money, keys and the equipped tool.
    void Save();

    // The in-memory flag of a tool or group; an id outside the lists reads 0.
    int IsToolUnlocked(int id) const;
    // Balances (money, keys, unlocks, the spray level) change with an entry in
    // the store's ledger that names what paid or spent: reason is that name
    // ("coin", "key", "chest", "shop", "gift", ...).
    void UnlockTool(int id, std::string_view reason = "unnamed");
    int IsGroupUnlocked(int id) const;
    // Unlocks the group and moves level progress on past it (never back).
    void UnlockGroup(int id);
    // Subtracts num; a negative num adds.
    // `alongside`: keys stored in the same transaction as the new balance
    // (what the payment settles), so no run ends between the two.
    void ConsumeMoney(int num, std::string_view reason = "unnamed",
                      std::initializer_list<std::pair<std::string_view, int>> alongside = {});
    // Subtracts num, keeping at most 3 keys; a negative num adds.
    void ConsumeKey(int num, std::string_view reason = "unnamed");
    // Locked shop tools and locked box tools, ascending, as stored.
    std::vector<int> GetLockedTools() const;
    std::vector<int> GetLockedBoxTools() const;
    void EquipTool(int id);
    void UpgradeSpray();

    // The kinds of tool ids: shop tools are sold by the shop's random unlock,
    // box tools are given by the key chest and the surprise gift.
    static bool IsBoxTool(int id);
    // The shop's random unlock can be paid now: money reaches the price and
    // a shop tool is still locked (read fresh from the store).
    bool CanUnlockRandomTool() const;
    // The next random unlock costs kUnlockPriceStep more (stored).
    void RaiseUnlockPrice();
    static constexpr int kUnlockPriceStep = 100;

    bool loaded() const { return m_Loaded; }

  private:
    bool m_Loaded = false;
};

} // namespace spritz

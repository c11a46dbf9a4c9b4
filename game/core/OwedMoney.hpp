#pragma once

#include <string_view>

namespace spritz {

class PlayerInfo;

// Money a reward has granted and its coins have not yet brought home, kept in
// the store from the moment the reward is earned. Each landing coin takes its
// share off; whatever a run left owed (killed or quit while coins flew, or
// before they set off) is paid when the next run loads the player record.
class OwedMoney {
  public:
    static constexpr std::string_view kKey = "key_money_owed";

    static int Amount();
    // A reward earned: its money is owed until its coins land.
    static void Add(int amount);
    // A reward kept under `heldKey` until claimed is claimed as `amount`: the
    // key is cleared and the amount owed in one write, so a run that ends
    // then neither loses it nor pays it twice.
    static void ClaimFrom(std::string_view heldKey, int amount);
    // Coins worth `amount` land: paid into the record and taken off what is
    // owed in one transaction, so a run that ends then neither loses them
    // nor pays them again at the next start.
    static void Pay(PlayerInfo& player, int amount, std::string_view reason);
    // Pays everything still owed into the record at once.
    static void PayAll(PlayerInfo& player);
};

} // namespace spritz

/*
 * Keeps a single stored counter of money owed, with no copy in memory: it is reread through Amount
 * before each change. Add and ClaimFrom raise it; Pay and PayAll lower it.
 */
#include "game/core/OwedMoney.hpp"

#include "engine/core/Log.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/PlayerInfo.hpp"

#include <algorithm>

namespace spritz {

int OwedMoney::Amount() {
    const int owed = engine::Prefs::GetInt(kKey, 0);
    if (owed < 0) {
        engine::Log::Warning("player: stored {} = {} is negative; nothing is owed", kKey, owed);
        return 0;
    }
    return owed;
}

void OwedMoney::Add(int amount) {
    if (amount > 0) {
        engine::Prefs::SetInt(kKey, Amount() + amount);
    }
}

void OwedMoney::ClaimFrom(std::string_view heldKey, int amount) {
    engine::Prefs::SetInts({{heldKey, 0}, {kKey, Amount() + std::max(amount, 0)}});
}

void OwedMoney::Pay(PlayerInfo& player, int amount, std::string_view reason) {
    const int owed = Amount();
    if (owed > 0 && amount > 0) {
        // ConsumeMoney subtracts, so the negated amount adds. With 20 owed, 5 landing leaves 15
        // owed; 30 landing is still paid in full and leaves 0.
        player.ConsumeMoney(-amount, reason, {{kKey, std::max(owed - amount, 0)}});
    } else {
        player.ConsumeMoney(-amount, reason);
    }
}

void OwedMoney::PayAll(PlayerInfo& player) {
    const int owed = Amount();
    if (owed <= 0) {
        return;
    }
    engine::Log::Info("player: {} money earned in an earlier run was still on its way; paid now", owed);
    // The player's balance must already be loaded, since ConsumeMoney stores a total computed from
    // it.
    player.ConsumeMoney(-owed, "owed", {{kKey, 0}});
}

} // namespace spritz

#pragma once

#include "game/services/RewardVideoType.hpp"

#include <string_view>
#include <vector>

namespace spritz {

// The rewards earned and not yet handed to their screen, kept in the store
// (under kKey, types in decimal joined by commas) from the moment they are
// earned: a run that ends before the payment pays them in the next.
class OwedRewards {
  public:
    static constexpr std::string_view kKey = "key_reward_owed";

    // A damaged entry is logged and left out.
    static std::vector<RewardVideoType> Load();
    static void Add(RewardVideoType type);
    // One entry of this type, if there is one.
    static void Remove(RewardVideoType type);
};

} // namespace spritz

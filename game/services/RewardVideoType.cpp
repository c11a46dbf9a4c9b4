/*
 * Turns a reward type into its fixed name with a switch; the returned views point at string
 * literals, so they stay valid for the whole run.
 */
#include "game/services/RewardVideoType.hpp"

namespace spritz {

std::string_view NameOf(RewardVideoType type) {
    switch (type) {
    case RewardVideoType::NONE:
        return "NONE";
    case RewardVideoType::ADD_KEY:
        return "ADD_KEY";
    case RewardVideoType::BONUS_LEVEL:
        return "BONUS_LEVEL";
    case RewardVideoType::TRIPLE_DAILY:
        return "TRIPLE_DAILY";
    case RewardVideoType::SURPRISE_BOX:
        return "SURPRISE_BOX";
    case RewardVideoType::UPGRADE_SPRAY:
        return "UPGRADE_SPRAY";
    case RewardVideoType::ADD_MONEY:
        return "ADD_MONEY";
    }
    return "NONE";
}

} // namespace spritz

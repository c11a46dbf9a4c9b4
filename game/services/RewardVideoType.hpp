#pragma once

#include <cstdint>
#include <string_view>

namespace spritz {

// What a rewarded video is watched for.
enum class RewardVideoType : std::int32_t {
    NONE = 0,
    ADD_KEY = 1,
    BONUS_LEVEL = 2,
    TRIPLE_DAILY = 3,
    SURPRISE_BOX = 4,
    UPGRADE_SPRAY = 5,
    ADD_MONEY = 6
};

// The member's name, as the analytics event carries it ("TRIPLE_DAILY").
std::string_view NameOf(RewardVideoType type);

} // namespace spritz

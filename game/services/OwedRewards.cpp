/*
 * Keeps a list of earned reward types as one preference string. Add and Remove each load the list,
 * change it and write it all back, so an entry that Load rejects leaves the store with the next
 * write.
 */
#include "game/services/OwedRewards.hpp"

#include "engine/core/Log.hpp"
#include "engine/store/Prefs.hpp"

#include <algorithm>
#include <charconv>
#include <string>

namespace spritz {

namespace {

constexpr int kFirstType = static_cast<int>(RewardVideoType::ADD_KEY);
// NONE lies below the range, so a stored 0 is rejected; a type added after ADD_MONEY needs this
// bound moved.
constexpr int kLastType = static_cast<int>(RewardVideoType::ADD_MONEY);

void Store(const std::vector<RewardVideoType>& owed) {
    std::string text;
    for (RewardVideoType type : owed) {
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(static_cast<int>(type));
    }
    engine::Prefs::SetString(OwedRewards::kKey, text);
}

} // namespace

std::vector<RewardVideoType> OwedRewards::Load() {
    const std::string text = engine::Prefs::GetString(kKey, "");
    std::vector<RewardVideoType> owed;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view entry = rest.substr(0, comma);
        // For "1,6" the first pass takes "1" and leaves "6"; the second finds no comma, takes "6"
        // and empties the rest.
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        int value = 0;
        const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), value);
        // The end check refuses trailing characters: "3x" parses as 3 but stops before the x.
        if (error != std::errc{} || end != entry.data() + entry.size() || value < kFirstType ||
            value > kLastType) {
            engine::Log::Warning("Ads: owed reward \"{}\" in {} is not a reward type; left out", entry, kKey);
            continue;
        }
        owed.push_back(static_cast<RewardVideoType>(value));
    }
    return owed;
}

void OwedRewards::Add(RewardVideoType type) {
    std::vector<RewardVideoType> owed = Load();
    owed.push_back(type);
    Store(owed);
}

void OwedRewards::Remove(RewardVideoType type) {
    std::vector<RewardVideoType> owed = Load();
    // Equal entries are separate rewards, so only the first match goes.
    if (const auto found = std::find(owed.begin(), owed.end(), type); found != owed.end()) {
        owed.erase(found);
        Store(owed);
    }
}

} // namespace spritz

#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace spritz {

// How far the player is through a timed collection (daily or holiday): both
// store the 1-based level to play next in the current one.

// Levels of collection `id`; 0 for an id the list does not hold.
template <typename Collection>
int CollectionLevelCount(const std::vector<Collection>& collections, int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= collections.size()) {
        return 0;
    }
    return static_cast<int>(collections[static_cast<std::size_t>(id)].m_LevelObjects.size());
}

// The share of `levelCount` levels won before `nextLevel`, at most 1; an
// empty collection counts as done.
inline float CollectionProgress(int nextLevel, int levelCount) {
    if (levelCount <= 0) {
        return 1.0f;
    }
    return std::min(static_cast<float>(nextLevel - 1) / static_cast<float>(levelCount), 1.0f);
}

// The share one level adds to a collection of `levelCount` levels.
inline float CollectionShareOfOneLevel(int levelCount) {
    return levelCount <= 0 ? 1.0f : std::min(1.0f / static_cast<float>(levelCount), 1.0f);
}

} // namespace spritz

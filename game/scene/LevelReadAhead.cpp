/*
 * Each update lets PrepareNextLevel() take in a finished read without waiting.
 */
#include "game/scene/LevelReadAhead.hpp"

#include "game/scene/LevelSource.hpp"

namespace spritz {

void LevelReadAhead::Update() {
    PrepareNextLevel();
}

} // namespace spritz

// Everything the row of game/ui allows, and what no library owns.
#include "UIManager.hpp"
#include "content/Catalog.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/level/LevelCatalog.hpp"
#include "game/services/SoundManager.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/web/Anything.hpp"

#include <vector>

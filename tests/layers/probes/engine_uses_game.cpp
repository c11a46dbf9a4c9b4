#include "engine/ui/Canvas.hpp"
#include "game/core/PlayerInfo.hpp"

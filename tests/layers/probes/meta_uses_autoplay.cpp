#include "game/autoplay/AutoplayBot.hpp"
#include "game/meta/PopupShop.hpp"

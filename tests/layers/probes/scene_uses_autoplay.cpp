#include "game/autoplay/AutoplayBot.hpp"

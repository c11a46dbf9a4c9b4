#include "engine/sdk/../../game/core/PopupName.hpp"

#include "engine/render/Camera.hpp"

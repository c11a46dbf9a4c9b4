#pragma once

#include <string_view>

namespace spritz {

// The text of a shader file of game/level/shaders ("Surface.frag"), built
// into the program; empty when there is no such file.
std::string_view LevelShaderSource(std::string_view fileName);

} // namespace spritz

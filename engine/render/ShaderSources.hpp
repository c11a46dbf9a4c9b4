#pragma once

#include <string_view>

namespace engine {

// The text of a shader file of engine/render/shaders ("Mesh.vert"),
// built into the program; empty when there is no such file.
std::string_view ShaderSource(std::string_view fileName);

} // namespace engine

#pragma once

#include "engine/render/Color.hpp"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a sampler shows when a material gives it no texture.
enum class TextureDefault : std::uint8_t { White, Clear };

// The values a shader's properties take when a material leaves them unset.
// A property the shader declares no default for reads 0 (a float), white (a
// colour) or a white texture.
struct ShaderDefaults {
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, TextureDefault, std::less<>> textures;
    // Samplers that read only the alpha of their texture, from .r: the GPU
    // keeps textures bound to them at one byte a texel.
    std::set<std::string, std::less<>> alphaOnly;

    float Float(std::string_view property) const;
    Color ColorOf(std::string_view property) const;
    TextureDefault Texture(std::string_view property) const;
};

// A part of a shader a material may leave off: `define` is defined for the
// fragment source when the material sets the texture `property`, or its float
// `property` (else the shader's default) is above 0. A renderer builds one
// program per set of switches in use, so a material pays only for the parts
// it turns on (a software rasteriser runs both sides of every branch).
struct ShaderSwitch {
    std::string define;
    std::string property;
};

// A shader as materials name it: its GLSL sources, its defaults and its switches.
struct ShaderDefinition {
    std::string name;
    std::string vertex;
    std::string fragment;
    ShaderDefaults defaults;
    std::vector<ShaderSwitch> switches;
};

// Every shader a renderer can draw with: the engine's own ("Unlit",
// "Background", "Particle", "Sprite") and those a game
// registers at start-up.
// A renderer builds the shaders registered when it is created, and one
// registered later at its first use. Used from the main thread, as the
// renderer is.
class ShaderLibrary {
  public:
    // Replaces a shader of the same name (for renderers created afterwards).
    static void Register(ShaderDefinition shader);
    // Null when no shader of that name is registered.
    static const ShaderDefinition* Find(std::string_view name);
    static std::vector<std::string> Names();
};

} // namespace engine

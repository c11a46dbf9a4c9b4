/*
 * Keeps one process-wide map from shader name to definition, which registering, lookup and listing
 * all go through. The engine's own shaders are in it before the first caller sees it, so
 * registering one of their names replaces that entry.
 */
#include "engine/render/ShaderLibrary.hpp"

#include "engine/render/ShaderSources.hpp"

#include <array>

namespace engine {
namespace {

struct EngineShader {
    const char* name;
    const char* vertex;
    const char* fragment;
};

constexpr std::array<EngineShader, 4> kEngineShaders{{
    {"Unlit", "Mesh.vert", "Unlit.frag"},
    {"Background", "Background.vert", "Background.frag"},
    {"Particle", "Particle.vert", "Particle.frag"},
    {"Sprite", "Sprite.vert", "Sprite.frag"},
}};

// Built on the first call, so it is ready even for a registration made during static
// initialisation. Nothing is erased from it, so pointers handed out by Find stay valid; replacing
// a shader changes the definition they point at.
std::map<std::string, ShaderDefinition, std::less<>>& Shaders() {
    static std::map<std::string, ShaderDefinition, std::less<>> shaders = [] {
        std::map<std::string, ShaderDefinition, std::less<>> own;
        for (const EngineShader& shader : kEngineShaders) {
            // The two empty braces mean no defaults and no switches.
            own[shader.name] = {shader.name,
                                std::string(ShaderSource(shader.vertex)),
                                std::string(ShaderSource(shader.fragment)),
                                {},
                                {}};
        }
        return own;
    }();
    return shaders;
}

} // namespace

float ShaderDefaults::Float(std::string_view property) const {
    const auto it = floats.find(property);
    return it != floats.end() ? it->second : 0.0f;
}

Color ShaderDefaults::ColorOf(std::string_view property) const {
    const auto it = colors.find(property);
    return it != colors.end() ? it->second : Color::White();
}

TextureDefault ShaderDefaults::Texture(std::string_view property) const {
    const auto it = textures.find(property);
    return it != textures.end() ? it->second : TextureDefault::White;
}

void ShaderLibrary::Register(ShaderDefinition shader) {
    // The key needs its own copy, because the definition holding the name is moved into the map by
    // the same call.
    std::string name = shader.name;
    Shaders().insert_or_assign(std::move(name), std::move(shader));
}

const ShaderDefinition* ShaderLibrary::Find(std::string_view name) {
    const auto it = Shaders().find(name);
    return it != Shaders().end() ? &it->second : nullptr;
}

std::vector<std::string> ShaderLibrary::Names() {
    std::vector<std::string> names;
    for (const auto& [name, shader] : Shaders()) {
        names.push_back(name);
    }
    return names;
}

} // namespace engine

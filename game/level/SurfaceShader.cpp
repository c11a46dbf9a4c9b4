#include "game/level/SurfaceShader.hpp"

#include "engine/render/ShaderLibrary.hpp"
#include "engine/render/ShaderSources.hpp"
#include "game/level/LevelShaderSources.hpp"

namespace spritz {

void RegisterSurfaceShader() {
    engine::ShaderDefinition shader;
    shader.name = "Surface";
    shader.vertex = engine::ShaderSource("Mesh.vert");
    shader.fragment = LevelShaderSource("Surface.frag");
    // Unpainted dirt looks like mud.
    shader.defaults.colors["_DirtColor"] = engine::Color(0.45f, 0.36f, 0.25f, 1.0f);
    // No mask: nothing left to clean; no paint layer: nothing painted.
    shader.defaults.textures["_MaskTex"] = engine::TextureDefault::Clear;
    shader.defaults.textures["_ColorTex"] = engine::TextureDefault::Clear;
    shader.defaults.alphaOnly.insert("_MaskTex");
    // Most levels are plain and unpainted: they skip the metal, glass and paint work.
    shader.switches = {{"METALLIC", "_Metallic"}, {"CRYSTAL", "_Crystal"}, {"PAINT", "_ColorTex"}};
    engine::ShaderLibrary::Register(std::move(shader));
}

} // namespace spritz

#pragma once

#include "engine/render/Color.hpp"
#include "engine/render/Texture2D.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// How a material's colour meets what is already drawn.
enum class BlendMode : std::uint8_t { Opaque, Alpha, Additive };

// A shader name plus named float, colour and texture properties. The
// renderer binds each property to the shader uniform of the same name
// ("_MainTex", "_Color", "_Width", ...); a property the shader does not
// declare is simply not used, and one the material leaves unset takes the
// default its shader declares (see ShaderLibrary). A float "_Cull" of 0 draws both faces (open
// shapes); by default back faces are culled. Copying a material makes an
// independent instance (textures stay shared).
class Material {
  public:
    explicit Material(std::string shaderName = "Unlit");

    const std::string& shaderName() const { return m_shader; }
    void SetShader(std::string shaderName) { m_shader = std::move(shaderName); }
    BlendMode blendMode() const { return m_blend; }
    void SetBlendMode(BlendMode mode) { m_blend = mode; }
    // Drawn from low to high; opaque geometry first by default.
    int renderQueue() const { return m_queue; }
    void SetRenderQueue(int queue) { m_queue = queue; }

    void SetFloat(std::string_view name, float value);
    // 0 when the property is not set.
    float GetFloat(std::string_view name) const;
    void SetColor(std::string_view name, const Color& value);
    // White when the property is not set.
    Color GetColor(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture);
    // Null when the property is not set.
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    // "_Color" and "_MainTex", the properties almost every shader reads.
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& value) { SetColor("_Color", value); }
    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture2D> texture) { SetTexture("_MainTex", std::move(texture)); }

    using FloatMap = std::map<std::string, float, std::less<>>;
    using ColorMap = std::map<std::string, Color, std::less<>>;
    using TextureMap = std::map<std::string, std::shared_ptr<Texture2D>, std::less<>>;
    const FloatMap& floats() const { return m_floats; }
    const ColorMap& colors() const { return m_colors; }
    const TextureMap& textures() const { return m_textures; }

  private:
    std::string m_shader;
    BlendMode m_blend = BlendMode::Opaque;
    int m_queue = 2000;
    FloatMap m_floats;
    ColorMap m_colors;
    TextureMap m_textures;
};

} // namespace engine

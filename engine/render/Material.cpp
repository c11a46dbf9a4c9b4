/*
 * Stores a material's properties in three maps by type, so a float and a colour may share a name
 * without replacing each other. Reading an unset property gives a default and adds no entry.
 */
#include "engine/render/Material.hpp"

namespace engine {
namespace {

template <typename Map, typename Value>
void Put(Map& map, std::string_view name, Value&& value) {
    // The maps compare with std::less<>, so the lookup takes the string_view as it is. A
    // std::string is built only when a name is first stored.
    if (auto it = map.find(name); it != map.end()) {
        it->second = std::forward<Value>(value);
    } else {
        map.emplace(std::string(name), std::forward<Value>(value));
    }
}

} // namespace

Material::Material(std::string shaderName) : m_shader(std::move(shaderName)) {}

void Material::SetFloat(std::string_view name, float value) {
    Put(m_floats, name, value);
}

float Material::GetFloat(std::string_view name) const {
    const auto it = m_floats.find(name);
    return it == m_floats.end() ? 0.0f : it->second;
}

void Material::SetColor(std::string_view name, const Color& value) {
    Put(m_colors, name, value);
}

Color Material::GetColor(std::string_view name) const {
    const auto it = m_colors.find(name);
    return it == m_colors.end() ? Color::White() : it->second;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture) {
    // A null texture is stored too: HasProperty is then true while GetTexture still returns null.
    Put(m_textures, name, std::move(texture));
}

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view name) const {
    const auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second;
}

bool Material::HasProperty(std::string_view name) const {
    return m_floats.contains(name) || m_colors.contains(name) || m_textures.contains(name);
}

} // namespace engine

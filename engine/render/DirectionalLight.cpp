/*
 * Takes the light's direction from its object's transform at each call.
 */
#include "engine/render/DirectionalLight.hpp"

#include "engine/core/Transform.hpp"

namespace engine {

Vec3 DirectionalLight::direction() const {
    return transform().forward();
}

} // namespace engine

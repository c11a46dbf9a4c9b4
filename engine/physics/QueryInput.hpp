#pragma once

#include "engine/core/Ray.hpp"

#include <string_view>

namespace engine {

// Checks the arguments of a physics query and brings the ray's direction to
// unit length. Bad input (zero or non-finite direction, non-finite origin,
// negative or NaN distance or radius) gets one log line naming the query and
// the query finds nothing.
bool CheckQuery(std::string_view query, Ray& ray, float radius, float maxDistance);

} // namespace engine

/*
 * Screens a query's arguments before any search: the first failed test logs and returns false with
 * the ray untouched, and only accepted input has its direction rescaled in place.
 */
#include "engine/physics/QueryInput.hpp"

#include "engine/core/Log.hpp"

#include <cmath>

namespace engine {
namespace {

bool IsFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

bool CheckQuery(std::string_view query, Ray& ray, float radius, float maxDistance) {
    const float length = glm::length(ray.direction);
    // `!(length > 0)` also refuses NaN, for which every ordered comparison is false; the tests
    // below use the same form.
    if (!IsFinite(ray.origin) || !IsFinite(ray.direction) || !(length > 0.0f)) {
        Log::Warning("Physics.{}: bad ray (origin {} {} {}, direction {} {} {}); nothing hit", query,
                     ray.origin.x, ray.origin.y, ray.origin.z, ray.direction.x, ray.direction.y,
                     ray.direction.z);
        return false;
    }
    // Infinity passes as the unlimited distance, whereas the radius must be finite.
    if (!(maxDistance >= 0.0f)) {
        Log::Warning("Physics.{}: bad max distance {}; nothing hit", query, maxDistance);
        return false;
    }
    if (!(radius >= 0.0f) || !std::isfinite(radius)) {
        Log::Warning("Physics.{}: bad radius {}; nothing hit", query, radius);
        return false;
    }
    ray.direction /= length;
    return true;
}

} // namespace engine

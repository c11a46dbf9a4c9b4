#pragma once

#include "engine/core/Mesh.hpp"

#include <memory>

namespace engine {

// A flat rectangle in the xy plane centred on the origin, facing -z (a
// default camera behind it sees its front), uv (0, 0) at the bottom left.
std::shared_ptr<Mesh> MakeQuad(float width = 1.0f, float height = 1.0f);

// A sphere of `radius` with u around (from +x) and v from the south pole up.
std::shared_ptr<Mesh> MakeSphere(float radius = 0.5f, int segments = 32, int rings = 16);

} // namespace engine

#pragma once

#include "engine/flow/ObjectPool.hpp"

namespace spritz {

// The pooled name of the star burst a freed key leaves behind.
inline constexpr const char* kEffectStarPool = "EffectStar";

// Builds one "EffectStar": a short burst of gold stars that goes back to the
// pool once it has faded.
engine::GameObject& MakeEffectStar(engine::Scene& scene);

// Registers MakeEffectStar under kEffectStarPool.
void RegisterEffectStar(engine::ObjectPool& pool);

} // namespace spritz

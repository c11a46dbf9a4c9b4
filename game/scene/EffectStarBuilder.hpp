#pragma once

#include "engine/flow/ObjectPool.hpp"
#include "game/core/PoolNames.hpp"

namespace spritz {

// Builds one "EffectStar": a short burst of gold stars that goes back to the
// pool once it has faded.
engine::GameObject& MakeEffectStar(engine::Scene& scene);

// Registers MakeEffectStar under kEffectStarPool.
void RegisterEffectStar(engine::ObjectPool& pool);

} // namespace spritz

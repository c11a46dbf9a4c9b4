#pragma once

#include "engine/flow/ObjectPool.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/core/PoolNames.hpp"

namespace spritz {

// Gives `object` the particles of a short burst of gold stars, still: each
// Play bursts anew (the renderer's demo celebrates with them too).
engine::ParticleSystem& AddStarBurst(engine::GameObject& object);

// Builds one "EffectStar": a star burst that goes back to the pool once it
// has faded.
engine::GameObject& MakeEffectStar(engine::Scene& scene);

// Registers MakeEffectStar under kEffectStarPool.
void RegisterEffectStar(engine::ObjectPool& pool);

} // namespace spritz

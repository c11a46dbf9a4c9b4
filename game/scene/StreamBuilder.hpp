#pragma once

#include "game/scene/SceneContext.hpp"

namespace engine {
class GameObject;
class Scene;
class Transform;
} // namespace engine

namespace spritz {

struct LevelCatalog;

class WaterParticles;
class WaterSpray;

// The parts of the water stream the level controller holds.
struct WaterStream {
    engine::Transform* water = nullptr;  // the stream object, inactive until the spray hits
    WaterSpray* spray = nullptr;         // the spray sound and the aim circle
    WaterParticles* particles = nullptr; // nozzle models, jet and splashes
};

// Builds the water stream: an inactive object whose +z points at the hit point
// 1.4 units ahead, with one nozzle model per tool id (tip at the origin), the
// jet, the large and the small splash at the hit point and the spray levels
// of the catalogue; and, on an object of its own that stays active, the spray
// loop (playing silently from the start) with the WaterSpray that shows
// `aimCircle` (may be null). A catalogue that cannot be read is logged: the
// stream then has no nozzle and one built-in spray level.
WaterStream BuildWaterStream(engine::Scene& scene, const SceneContext& ctx, engine::GameObject* aimCircle);
// The same from a catalogue already read.
WaterStream BuildWaterStream(engine::Scene& scene, const SceneContext& ctx, const LevelCatalog& catalog,
                             engine::GameObject* aimCircle);

} // namespace spritz

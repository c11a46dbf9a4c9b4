#pragma once

#include "game/scene/SceneContext.hpp"

#include <memory>

namespace engine {
class AudioClip;
class GameObject;
class Scene;
class Transform;
} // namespace engine

namespace spritz {

struct LevelCatalog;

class NozzleView;
class WaterParticles;
class WaterSpray;

// The parts of the water stream the level controller holds.
struct WaterStream {
    engine::Transform* water = nullptr;  // the stream object, inactive until the spray hits
    WaterSpray* spray = nullptr;         // the spray sound and the aim circle
    WaterParticles* particles = nullptr; // nozzle models, jet and splashes
    NozzleView* view = nullptr;          // where the nozzle shows: in sight, under the HUD
};

// Builds the water stream: an inactive object whose +z points at the hit point
// 1.4 units ahead, with one nozzle model per tool id (tip at the origin), the
// jet, the large and the small splash at the hit point and the spray levels
// of the catalogue; and, on an object of its own that stays active, the spray
// loop (playing silently from the start) with the WaterSpray that shows
// `aimCircle` (may be null). A catalogue that cannot be read is logged: the
// stream then has no nozzle and one built-in spray level.
// With SprayLoop::HandedIn the loop's clip comes later, from whoever decodes
// it with the other clips (StartSprayLoop).
enum class SprayLoop { Loaded, HandedIn };
WaterStream BuildWaterStream(engine::Scene& scene, const SceneContext& ctx, engine::GameObject* aimCircle,
                             SprayLoop loop = SprayLoop::Loaded);
// The same from a catalogue already read.
WaterStream BuildWaterStream(engine::Scene& scene, const SceneContext& ctx, const LevelCatalog& catalog,
                             engine::GameObject* aimCircle, SprayLoop loop = SprayLoop::Loaded);

// Gives the spray loop its clip and starts it, silent until the stream first comes on.
void StartSprayLoop(WaterSpray& spray, std::shared_ptr<engine::AudioClip> clip);

} // namespace spritz

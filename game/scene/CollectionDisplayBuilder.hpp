#pragma once

#include <memory>

namespace engine {
class Resources;
class Scene;
} // namespace engine

namespace spritz {

struct LevelCatalog;

class InventoryPreview;

// Gives the collection preview its 3D displays: each collection's clean
// objects as the catalogue arranges them, on a turntable away from the play
// area, made the first time the collection is shown with the sound each
// display plays (from `resources`), and the camera that looks at them
// while the preview is up.
void SetUpCollectionDisplays(InventoryPreview& preview, engine::Scene& scene, const LevelCatalog& catalog,
                             std::shared_ptr<const engine::Resources> resources);

} // namespace spritz

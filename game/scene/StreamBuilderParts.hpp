#pragma once

// The pieces BuildWaterStream puts together: the nozzle models and the look
// of the water. The shop's tool preview shows the same nozzle models.

#include "engine/render/Color.hpp"

#include <vector>

namespace engine {
class GameObject;
class MeshRenderer;
class ParticleSystem;
class Scene;
class Transform;
} // namespace engine

namespace spritz {
struct LevelCatalog;
} // namespace spritz

namespace spritz::stream {

// SetGunTransform keeps the hit point this far ahead of the stream object.
inline constexpr float kReach = 1.4f;
// Every nozzle model is scaled to this length, its mouth at the origin.
inline constexpr float kNozzleLength = 0.55f;
// The jet's core under white water: its texture as it is.
inline constexpr engine::Color kStreamCoreColor = engine::Color::White();

// Tool `id`'s nozzle from the catalogue under `parent`, inactive, pointing
// along +z with its mouth at the parent's origin. A model that cannot be
// read is logged and leaves an empty object, so tool ids keep their index.
engine::GameObject& BuildNozzle(engine::Scene& scene, engine::Transform& parent, const LevelCatalog& catalog,
                                int id);
// On `holder` (an object that is on at start): reads the model of the tool
// the player has equipped at the first frame; the others are read when first shown.
void PreloadEquippedNozzle(engine::GameObject& holder, const std::vector<engine::GameObject*>& nozzles);

// The solid core of the jet, from the mouth to the hit point.
engine::MeshRenderer& BuildStreamCore(engine::Scene& scene, engine::Transform& parent);
// The jet: drops from the mouth along +z that end at the hit point.
engine::ParticleSystem& BuildJet(engine::Scene& scene, engine::Transform& parent);
// Big drops thrown back off the surface at the hit point.
engine::ParticleSystem& BuildSplashBig(engine::Scene& scene, engine::Transform& parent);
// Fine spray and mist at the hit point.
engine::ParticleSystem& BuildSplashSmall(engine::Scene& scene, engine::Transform& parent);

} // namespace spritz::stream

#pragma once

#include "engine/core/Math.hpp"
#include "game/gameplay/WaterSplashLinks.hpp"

#include <optional>

namespace spritz {

struct SplashPlane;

// What every level component plays by: the cheers of a move, where the HUD's
// key slot lies in the world, and how a won level is stored.

// The cheer a progress report earns (0 cool, 1 great, 2 perfect; the move's
// stage becomes cheer + 1), or none. `gain` is the move's progress so far,
// `stage` its stage (0 started, 1 cool given, 2 great given). At most one
// cheer per report: a move climbs one stage at a time.
std::optional<int> MoveCheer(float gain, int stage);

// The world point on `plane` under the HUD's key slot, or none without a HUD,
// camera or crossing. Writes the slot's screen point to the debug log when asked.
std::optional<engine::Vec3> KeySlotPoint(WaterSplashLinks& links, const SplashPlane& plane,
                                         bool logScreenPoint);

// Whether an interface element is selected (a pressed button, say): the
// level leaves the pointer to it.
bool InterfaceSelected();
// Whether the pointer went down this frame on the level, not on the interface,
// while no press is held (`touching`).
bool PressAccepted(bool touching);
// The screen offset of the aim from the finger: larger while pressed, so the
// stream hits above it, and smaller after a release.
engine::Vec3 PressedTouchDelta();
engine::Vec3 ReleasedTouchDelta();

// Stores the level just won by the mode it was played in: the next normal
// level, the next level of the daily collection, or the holiday's own step.
void StoreLevelWon(WaterSplashLinks& links);

} // namespace spritz

#pragma once

#include <memory>

namespace engine {
struct SkeletonData;
struct Sprite;
} // namespace engine

namespace spritz {

// The chest box's skeleton from its parts sheet (lid over base): "idle4"
// bobs and breathes, "open phase1" shakes the box and throws the lid off,
// "idle2" rests opened. Null without the sheet.
std::shared_ptr<const engine::SkeletonData> ChestBoxSkeleton(std::shared_ptr<const engine::Sprite> sheet);

} // namespace spritz

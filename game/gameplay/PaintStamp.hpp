#pragma once

#include "engine/render/Color.hpp"
#include "engine/render/Texture2D.hpp"

#include <span>

namespace spritz {

// A paint stroke counts a texel once it is covered at least this strongly.
inline constexpr float kPaintCoveredStrength = 0.99f;

// Strength of the paint at squared distance d2 from the centre of a brush of
// squared radius r2 whose outer `softEdge` share (of r2) is soft: 1 in the
// hard core, falling linearly in d2 to 0 at the rim.
float PaintStrength(int d2, int r2, float softEdge);

// One paint texel blended with `color` at strength s: the colour over the old
// one, and coverage s over the old coverage (the colour's own alpha is not used).
engine::Color BlendPaint(const engine::Color& old, const engine::Color& color, float s);

// Blends a round brush of `radius` texels centred on (cx, cy) into the paint
// `layer`, wrapping around its edges. Only the disc's texels are touched, and
// only its rectangle (per side of a wrap) is marked for upload. Counts the
// target texels (laid out like the layer) that are dirt and that the brush
// covered at least kPaintCoveredStrength, and takes each out of the target
// (its red byte set to 0), so a texel counts once over all stamps. A target
// of another size counts nothing.
int StampPaint(engine::Texture2D& layer, std::span<engine::Color32> target, int cx, int cy, int radius,
               float softEdge, const engine::Color& color);

} // namespace spritz

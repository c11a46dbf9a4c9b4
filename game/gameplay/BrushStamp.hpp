#pragma once

#include "engine/render/Color.hpp"
#include "engine/render/Texture2D.hpp"

#include <span>

namespace spritz {

// The target texels that count as dirt: red, green and blue all 255.
inline bool IsDirtPixel(const engine::Color32& target) {
    return target.r == 255 && target.g == 255 && target.b == 255;
}

// Alpha of a brush pixel at squared distance d2 from the centre of a brush
// of squared radius r2 whose outer `softEdge` share (of r2) is soft: 0 in the
// hard core, rising linearly in d2 to 1 at the rim.
float BrushEdgeFactor(int d2, int r2, float softEdge);

// Stamps a round brush of `radius` mask pixels centred on (cx, cy) into
// `mask`: every pixel of the disc that still holds some dirt (alpha above 0)
// takes the colour's red, green and blue and the edge factor as alpha. Only
// the brush's square inside the mask is touched and marked for upload. Counts
// the pixels the hard core cleared that are dirt in `target` (laid out like
// the mask); pixels already clean are skipped, so a dirt pixel counts once
// over all stamps. A target of another size counts nothing.
int StampBrush(engine::Texture2D& mask, std::span<const engine::Color32> target, int cx, int cy, int radius,
               float softEdge, const engine::Color& color);

} // namespace spritz

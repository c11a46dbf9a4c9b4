#pragma once

namespace engine {

// Easing curves of tweens. Every curve maps 0 to 0 and 1 to 1; the back
// curves leave 0..1 on the way (the standard overshoot of 1.70158).
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack, OutBack };

// The eased progress for a linear progress t in 0..1 (clamped).
float Evaluate(Ease ease, float t);

} // namespace engine

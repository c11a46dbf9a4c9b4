/*
 * Turns a screen size into pixels per canvas unit, either a constant or a blend of the width and
 * height ratios to the reference resolution.
 */
#include "engine/ui/CanvasScaler.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasScaler::SetReferenceResolution(Vec2 resolution) {
    // The negated comparisons refuse NaN too; ScaleFactor divides by both sides.
    if (!(resolution.x > 0.0f) || !(resolution.y > 0.0f)) {
        Log::Warning("CanvasScaler: reference resolution {}x{} is not a size; keeping {}x{}", resolution.x,
                     resolution.y, m_referenceResolution.x, m_referenceResolution.y);
        return;
    }
    m_referenceResolution = resolution;
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    m_match = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.0f;
}

void CanvasScaler::SetConstantScale(float scale) {
    m_constantScale = scale > 0.0f && std::isfinite(scale) ? scale : 1.0f;
}

float CanvasScaler::MatchFor(Vec2 screenSize) const {
    if (m_screenMatch == ScreenMatch::MatchWidthOrHeight) {
        return m_match;
    }
    // Compares the aspect ratios without dividing: 1200x1920 against 1080x1920 is wider, so the
    // height decides.
    const bool wider = screenSize.x * m_referenceResolution.y > screenSize.y * m_referenceResolution.x;
    return wider ? 1.0f : 0.0f;
}

float CanvasScaler::ScaleFactor(Vec2 screenSize) const {
    if (m_mode == Mode::ConstantPixelSize) {
        return m_constantScale;
    }
    if (!(screenSize.x > 0.0f) || !(screenSize.y > 0.0f)) {
        return 1.0f; // a minimised window: nothing is visible, keep the numbers sane
    }
    // A 2160x1920 screen against 1080x1920 gives logarithms 1 and 0; match 0.5 blends them to 0.5,
    // a factor of about 1.41.
    const float byWidth = std::log2(screenSize.x / m_referenceResolution.x);
    const float byHeight = std::log2(screenSize.y / m_referenceResolution.y);
    return std::exp2(byWidth + (byHeight - byWidth) * MatchFor(screenSize));
}

} // namespace engine

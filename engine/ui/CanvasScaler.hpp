#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

// How many screen pixels one canvas unit covers. With ScaleWithScreenSize the
// canvas keeps the reference resolution's units: matchWidthOrHeight 0 fits the
// width, 1 the height, values in between blend the two (logarithmically, so
// 0.5 gives the geometric mean of the two ratios).
class CanvasScaler : public Component {
  public:
    enum class Mode { ConstantPixelSize, ScaleWithScreenSize };
    // How ScaleWithScreenSize picks the match: the fixed matchWidthOrHeight,
    // or by the screen's shape (Expand): the width on screens at least as
    // tall as the reference, the height on wider ones, so the whole
    // reference resolution is on screen whatever its shape.
    enum class ScreenMatch { MatchWidthOrHeight, Expand };

    static constexpr Vec2 kReferenceResolution{1080.0f, 1920.0f};

    Mode mode() const { return m_mode; }
    void SetMode(Mode mode) { m_mode = mode; }
    Vec2 referenceResolution() const { return m_referenceResolution; }
    // Non-positive sizes are refused with a log line.
    void SetReferenceResolution(Vec2 resolution);
    float matchWidthOrHeight() const { return m_match; }
    // Clamped into 0..1.
    void SetMatchWidthOrHeight(float match);
    ScreenMatch screenMatch() const { return m_screenMatch; }
    void SetScreenMatch(ScreenMatch screenMatch) { m_screenMatch = screenMatch; }
    // The match used on a screen of this size.
    float MatchFor(Vec2 screenSize) const;
    float constantScale() const { return m_constantScale; }
    void SetConstantScale(float scale);

    float ScaleFactor(Vec2 screenSize) const;

  private:
    Mode m_mode = Mode::ScaleWithScreenSize;
    Vec2 m_referenceResolution = kReferenceResolution;
    float m_match = 0.0f;
    ScreenMatch m_screenMatch = ScreenMatch::MatchWidthOrHeight;
    float m_constantScale = 1.0f;
};

} // namespace engine

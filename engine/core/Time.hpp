#pragma once

#include <cstdint>

namespace engine {

// Frame time of the main loop. The loop advances it once per frame; the
// headless backend always steps kFixedStep so a run is repeatable.
class Time {
  public:
    static constexpr float kFixedStep = 1.0f / 60.0f;

    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeSinceStart();
    static float UnscaledTimeSinceStart();
    static std::int64_t FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);
    // True while the loop steps kFixedStep whatever a frame costs (headless,
    // a script, a frame count): such a run must come out the same frame for
    // frame however fast the machine is, so work it would otherwise spread
    // over frames is finished within the frame that asks for it.
    static bool FixedStep();
    static void SetFixedStep(bool fixed);

    // Called by the loop at the start of a frame with the real frame length.
    static void BeginFrame(float unscaledDelta);
    static void Reset();
};

} // namespace engine

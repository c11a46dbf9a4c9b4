#include "engine/core/Time.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Clock {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    std::int64_t frames = 0;
    float scale = 1.0f;
    bool fixedStep = false;
};

Clock& State() {
    static Clock clock;
    return clock;
}

} // namespace

float Time::DeltaTime() {
    return State().delta;
}
float Time::UnscaledDeltaTime() {
    return State().unscaledDelta;
}
float Time::TimeSinceStart() {
    return static_cast<float>(State().time);
}
float Time::UnscaledTimeSinceStart() {
    return static_cast<float>(State().unscaledTime);
}
std::int64_t Time::FrameCount() {
    return State().frames;
}
float Time::TimeScale() {
    return State().scale;
}
void Time::SetTimeScale(float scale) {
    State().scale = std::max(0.0f, scale);
}

bool Time::FixedStep() {
    return State().fixedStep;
}
void Time::SetFixedStep(bool fixed) {
    State().fixedStep = fixed;
}

void Time::BeginFrame(float unscaledDelta) {
    Clock& c = State();
    // A stall (debugger, window drag) must not turn into one giant step.
    // A broken clock reading (NaN) would poison every later time: no step.
    c.unscaledDelta = std::isnan(unscaledDelta) ? 0.0f : std::clamp(unscaledDelta, 0.0f, 0.25f);
    c.delta = c.unscaledDelta * c.scale;
    c.time += c.delta;
    c.unscaledTime += c.unscaledDelta;
    ++c.frames;
}

void Time::Reset() {
    State() = Clock{};
}

} // namespace engine

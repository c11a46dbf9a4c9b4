#pragma once

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"

#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine::testing {

// Collects the log lines at warning level and above while it lives.
class LogCapture {
  public:
    LogCapture() {
        m_id = Log::AddSink([this](LogLevel level, std::string_view line) {
            if (level >= LogLevel::Warning) {
                lines.emplace_back(line);
            }
        });
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() { Log::RemoveSink(m_id); }

    bool Contains(std::string_view text) const {
        for (const auto& line : lines) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> lines;

  private:
    int m_id = 0;
};

// A fresh runtime on a clock at zero, stepped at the headless 1/60 s.
class FlowTest : public ::testing::Test {
  protected:
    FlowTest() {
        Time::Reset();
        Log::SetStderr(false);
    }
    ~FlowTest() override {
        Time::Reset();
        Log::SetStderr(true);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Step(Time::kFixedStep);
        }
    }

    Scene& scene() { return runtime.scene(); }

    // A flag that outlives the runtime, for frames destroyed at teardown.
    bool& Flag() { return m_flags.emplace_back(false); }

  private:
    std::deque<bool> m_flags;

  protected:
    Runtime runtime;
};

// Sets a flag when a sequence's frame is destroyed: a local of the sequence.
struct FrameProbe {
    explicit FrameProbe(bool& destroyed) : m_destroyed(&destroyed) {}
    FrameProbe(const FrameProbe&) = delete;
    FrameProbe& operator=(const FrameProbe&) = delete;
    ~FrameProbe() { *m_destroyed = true; }

  private:
    bool* m_destroyed;
};

} // namespace engine::testing

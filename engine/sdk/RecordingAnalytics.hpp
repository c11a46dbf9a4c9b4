#pragma once

#include "engine/sdk/Analytics.hpp"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// For tests: while alive, every accepted analytics event is also kept here in
// the order it was sent. One at a time; it removes itself when it goes.
class RecordingAnalytics {
  public:
    RecordingAnalytics() : m_recorder(std::make_shared<Recorder>()) { Analytics::SetRecorder(m_recorder); }
    RecordingAnalytics(const RecordingAnalytics&) = delete;
    RecordingAnalytics& operator=(const RecordingAnalytics&) = delete;
    ~RecordingAnalytics() { Analytics::SetRecorder(nullptr); }

    std::vector<AnalyticsEvent> events() const {
        std::lock_guard lock(m_recorder->mutex);
        return m_recorder->events;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const AnalyticsEvent& event : events()) {
            found.push_back(event.name);
        }
        return found;
    }
    void Clear() {
        std::lock_guard lock(m_recorder->mutex);
        m_recorder->events.clear();
    }

  private:
    struct Recorder : AnalyticsSink {
        void Send(const AnalyticsEvent& event) override {
            std::lock_guard lock(mutex);
            events.push_back(event);
        }
        mutable std::mutex mutex;
        std::vector<AnalyticsEvent> events;
    };
    std::shared_ptr<Recorder> m_recorder;
};

} // namespace engine

#pragma once

#include "engine/core/Log.hpp"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace test_support {

// Every log line written while it lives, from any thread.
class LogCapture {
  public:
    LogCapture() {
        m_id = engine::Log::AddSink([this](engine::LogLevel, std::string_view line) {
            std::lock_guard lock(m_mutex);
            m_lines.emplace_back(line);
        });
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() { engine::Log::RemoveSink(m_id); }

    std::vector<std::string> lines() const {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    bool Contains(std::string_view text) const {
        const auto all = lines();
        return std::any_of(all.begin(), all.end(),
                           [text](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    std::size_t CountExactly(std::string_view text) const {
        const auto all = lines();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), text));
    }

  private:
    int m_id = 0;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

} // namespace test_support

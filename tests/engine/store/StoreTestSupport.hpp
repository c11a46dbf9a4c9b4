/*
 * Lets a test look at what the engine logged: a capture registers itself as a log sink for its
 * lifetime and keeps lines of Warning level or higher, which are then read whole or searched by
 * substring.
 */
#pragma once

#include "engine/core/Log.hpp"
#include "tests/support/TempFolder.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace engine::testing {

using TempFolder = ::test_support::TempFolder;

// Collects the log lines written while it lives.
class LogCapture {
  public:
    LogCapture() {
        m_id = Log::AddSink([this](LogLevel level, std::string_view line) {
            if (level >= LogLevel::Warning) {
                m_lines.emplace_back(line);
            }
        });
    }
    // The sink holds this object's address, so a copy would remove the same sink id twice.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() { Log::RemoveSink(m_id); }

    const std::vector<std::string>& lines() const { return m_lines; }
    bool Contains(std::string_view text) const {
        for (const auto& line : m_lines) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

  private:
    int m_id = 0;
    std::vector<std::string> m_lines;
};

} // namespace engine::testing

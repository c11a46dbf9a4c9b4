#pragma once

#include "engine/core/Math.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Writes the input of a run (a player's or a bot's) as an InputScript, so the
// run can be replayed: a bug report, a screenshot of a precise moment, a
// test. Capture each frame once its input has been fed.
class InputRecorder {
  public:
    void Capture(int frame);

    std::string Text() const;
    // False, with a log line, when the file cannot be written.
    bool Save(const std::filesystem::path& file) const;

  private:
    std::vector<std::string> m_lines;
    Vec2 m_last{0.0f};
};

} // namespace engine

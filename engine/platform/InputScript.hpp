#pragma once

#include "engine/core/Math.hpp"
#include "engine/platform/Input.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Input replayed from a text file, one event per line, at a frame number or
// a time in seconds (converted at the fixed step of 1/60 s):
//
//   # a comment
//   at 10 press 270 480          pointer down at pixel (270, 480), origin bottom left
//   at 12 move 50% 60%           positions may be shares of the screen
//   at 0.5s release 300 500
//   at 40 back                   the back key (Escape), released a frame later
//   at 45 key left down          left, right, up, down, escape, space, return, f5, f9
//   at 60 drag 10% 20% to 90% 20% over 30   press, move each frame, release (at most 3600 frames)
//   at 200 quit
//
// A line that cannot be read is logged with its number and skipped; past a
// million events the rest of the script is skipped.
class InputScript {
  public:
    enum class Action { Press, Move, Release, KeyDown, KeyUp, Quit };

    struct Position {
        Vec2 value{0.0f};
        bool xShare = false; // value.x is a share (0..1) of the screen width
        bool yShare = false;
        Vec2 Resolve() const;
    };

    struct Event {
        int frame = 0;
        Action action = Action::Press;
        Position position;
        KeyCode key = KeyCode::None;
    };

    static InputScript Parse(std::string_view text, std::string_view sourceName = "script");
    // Empty, with a log line, when the file cannot be read.
    static std::optional<InputScript> Load(const std::filesystem::path& file);

    // Feeds the events of `frame` into Input (call after Input::BeginFrame).
    // Returns true when the script asks to quit at this frame.
    bool Apply(int frame) const;

    const std::vector<Event>& events() const { return m_events; }
    // The frame of the last event (-1 for an empty script).
    int lastFrame() const;
    int errorCount() const { return m_errors; }

  private:
    std::vector<Event> m_events; // sorted by frame, stable
    int m_errors = 0;
};

} // namespace engine

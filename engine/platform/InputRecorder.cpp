/*
 * Turns each frame's pointer and Escape changes into script lines, kept in memory until Save
 * writes them out. Capture reads the edges of the current frame, so it must run once per frame,
 * before the next BeginFrame clears them.
 */
#include "engine/platform/InputRecorder.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Input.hpp"

#include <fmt/format.h>
#include <fstream>

namespace engine {
namespace {

std::string Line(int frame, std::string_view action, Vec2 p) {
    // Shortest text that reads back as the same float: a replay aims exactly where the run did.
    return fmt::format("at {} {} {} {}", frame, action, p.x, p.y);
}

} // namespace

void InputRecorder::Capture(int frame) {
    const Vec2 position = Input::PointerPosition();
    // Press is written before release, so a tap within one frame replays in that order.
    if (Input::GetPointerDown()) {
        m_lines.push_back(Line(frame, "press", position));
    } else if (Input::GetPointer() && position != m_last) {
        m_lines.push_back(Line(frame, "move", position));
    }
    if (Input::GetPointerUp()) {
        m_lines.push_back(Line(frame, "release", position));
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        m_lines.push_back(fmt::format("at {} key escape down", frame));
    }
    if (Input::GetKeyUp(KeyCode::Escape)) {
        m_lines.push_back(fmt::format("at {} key escape up", frame));
    }
    // Kept each frame, so a held pointer that stays still adds no lines.
    m_last = position;
}

std::string InputRecorder::Text() const {
    std::string text = "# recorded input: one event per line, replay with --script\n";
    for (const std::string& line : m_lines) {
        text += line;
        text += '\n';
    }
    return text;
}

bool InputRecorder::Save(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::trunc);
    out << Text();
    // A file that failed to open also fails here, so one check covers opening and writing.
    if (!out.flush()) {
        Log::Error("Cannot write the recorded input to {}", file.string());
        return false;
    }
    Log::Info("Recorded input ({} events) saved to {}", m_lines.size(), file.string());
    return true;
}

} // namespace engine

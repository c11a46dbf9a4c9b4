/*
 * Reads a text script of timed input and replays it into Input, frame by frame. Parse cuts the
 * text into lines and words, ParseLine turns each line into one or more events, and the events are
 * then sorted by frame. Apply relies on that order to find a frame's events by binary search. A
 * bad line is logged, counted and skipped, so the rest of the script still plays. Positions may be
 * shares of the screen and become pixels only at replay.
 */
#include "engine/platform/InputScript.hpp"

#include "engine/core/CharConv.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Screen.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

constexpr int kMaxFrame = 60 * 60 * 60 * 24; // a day of frames
// A drag is a gesture, and a script a session: each bounded so that no
// script can make the replay hold memory or take time without end.
constexpr int kMaxDragFrames = 60 * 60;
constexpr std::size_t kMaxEvents = 1'000'000;

// The words are views into the caller's text, which must outlive them. A carriage return counts as
// a space, so files with Windows line ends read the same.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            ++i;
        }
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

std::optional<float> Number(std::string_view word) {
    float value = 0.0f;
    const auto [end, error] = FromChars(word.data(), word.data() + word.size(), value);
    // The whole word must be a number: "12x" fails because reading stops before its end. Infinity
    // and NaN are refused too, which keeps them out of later comparisons and casts.
    if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// "12" is frame 12; "0.5s" is the frame at half a second.
std::optional<int> Frame(std::string_view word) {
    const bool seconds = word.ends_with('s');
    const auto value = Number(seconds ? word.substr(0, word.size() - 1) : word);
    if (!value || *value < 0.0f) {
        return std::nullopt;
    }
    // Seconds are rounded to the nearest frame: at 1/60 s a step, "0.5s" is frame 30. A plain
    // number is not rounded, so "12.5" is refused below.
    const float frame = seconds ? std::round(*value / Time::kFixedStep) : *value;
    // The range is checked before the cast, since converting a float too large for an int is
    // undefined.
    if (frame != std::floor(frame) || frame > static_cast<float>(kMaxFrame)) {
        return std::nullopt;
    }
    return static_cast<int>(frame);
}

// One coordinate: pixels, or a share of the screen with a "%" suffix.
std::optional<float> Coordinate(std::string_view word, bool& share) {
    // "50%" gives 0.5 with `share` set, and "50" gives 50 with it clear. Each axis has its own
    // flag, so a position may mix the two.
    share = word.ends_with('%');
    const auto value = Number(share ? word.substr(0, word.size() - 1) : word);
    if (!value) {
        return std::nullopt;
    }
    return share ? *value / 100.0f : *value;
}

std::optional<InputScript::Position> PositionAt(const std::vector<std::string_view>& words, std::size_t at) {
    // Both words must exist before either is read; callers pass a fixed index without checking the
    // length.
    if (at + 1 >= words.size()) {
        return std::nullopt;
    }
    InputScript::Position p;
    const auto x = Coordinate(words[at], p.xShare);
    const auto y = Coordinate(words[at + 1], p.yShare);
    if (!x || !y) {
        return std::nullopt;
    }
    p.value = {*x, *y};
    return p;
}

// Names match exactly, in lower case; "escape" and "back" are the same key.
std::optional<KeyCode> KeyNamed(std::string_view name) {
    struct Named {
        std::string_view name;
        KeyCode key;
    };
    constexpr Named kKeys[] = {{"escape", KeyCode::Escape},  {"back", KeyCode::Escape},
                               {"left", KeyCode::LeftArrow}, {"right", KeyCode::RightArrow},
                               {"up", KeyCode::UpArrow},     {"down", KeyCode::DownArrow},
                               {"space", KeyCode::Space},    {"return", KeyCode::Return},
                               {"f5", KeyCode::F5},          {"f9", KeyCode::F9}};
    for (const Named& k : kKeys) {
        if (k.name == name) {
            return k.key;
        }
    }
    return std::nullopt;
}

// The events of one line, or nothing when the line is malformed.
std::optional<std::vector<InputScript::Event>> ParseLine(const std::vector<std::string_view>& w) {
    using Action = InputScript::Action;
    if (w.size() < 3 || w[0] != "at") {
        return std::nullopt;
    }
    const auto frame = Frame(w[1]);
    if (!frame) {
        return std::nullopt;
    }
    const std::string_view verb = w[2];
    std::vector<InputScript::Event> out;
    if (verb == "press" || verb == "move" || verb == "release") {
        const auto p = PositionAt(w, 3);
        // Exactly five words: at, frame, verb, x and y. Extra words make the line malformed.
        if (!p || w.size() != 5) {
            return std::nullopt;
        }
        const Action a = verb == "press" ? Action::Press : verb == "move" ? Action::Move : Action::Release;
        out.push_back({*frame, a, *p, KeyCode::None});
    } else if (verb == "back" && w.size() == 3) {
        // The release comes one frame later, so the key is seen as held for a frame.
        out.push_back({*frame, Action::KeyDown, {}, KeyCode::Escape});
        out.push_back({*frame + 1, Action::KeyUp, {}, KeyCode::Escape});
    } else if (verb == "key" && w.size() == 5) {
        const auto key = KeyNamed(w[3]);
        if (!key || (w[4] != "down" && w[4] != "up")) {
            return std::nullopt;
        }
        out.push_back({*frame, w[4] == "down" ? Action::KeyDown : Action::KeyUp, {}, *key});
    } else if (verb == "quit" && w.size() == 3) {
        out.push_back({*frame, Action::Quit, {}, KeyCode::None});
    } else if (verb == "drag" && w.size() == 10 && w[5] == "to" && w[8] == "over") {
        const auto from = PositionAt(w, 3);
        const auto to = PositionAt(w, 6);
        const auto steps = Frame(w[9]);
        // Each axis must use the same unit at both ends, because the values are blended directly:
        // going from 10% to 300 pixels has no meaningful halfway point.
        if (!from || !to || !steps || *steps < 1 || *steps > kMaxDragFrames || from->xShare != to->xShare ||
            from->yShare != to->yShare) {
            return std::nullopt;
        }
        out.push_back({*frame, Action::Press, *from, KeyCode::None});
        // A drag at frame 10 from x 0 to 100 over 4 presses at 10, moves to 25, 50 and 75 at
        // frames 11 to 13, and releases at 100 on frame 14. Over 1 frame there is no move, only
        // the release at the end point.
        for (int i = 1; i <= *steps; ++i) {
            InputScript::Position p = *from;
            p.value = glm::mix(from->value, to->value, static_cast<float>(i) / static_cast<float>(*steps));
            out.push_back({*frame + i, i == *steps ? Action::Release : Action::Move, p, KeyCode::None});
        }
    } else {
        return std::nullopt;
    }
    return out;
}

} // namespace

// The screen size is read at each call, so a share follows the current size: 0.5 of a width of
// 1080 is 540.
Vec2 InputScript::Position::Resolve() const {
    return {xShare ? value.x * static_cast<float>(Screen::width()) : value.x,
            yShare ? value.y * static_cast<float>(Screen::height()) : value.y};
}

InputScript InputScript::Parse(std::string_view text, std::string_view sourceName) {
    InputScript script;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        // With no newline left, find gives the largest possible value and min turns it into the
        // text's length. `start` then passes the end and the loop stops, so a last line without a
        // newline is still read.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) {
            continue;
        }
        if (auto events = ParseLine(words)) {
            // Checked before inserting, so a line's events go in whole or not at all, and a drag
            // is never cut off before its release.
            if (script.m_events.size() + events->size() > kMaxEvents) {
                ++script.m_errors;
                Log::Warning("{}:{}: the script holds more than {} events; the rest is skipped", sourceName,
                             lineNumber, kMaxEvents);
                break;
            }
            script.m_events.insert(script.m_events.end(), events->begin(), events->end());
        } else {
            ++script.m_errors;
            Log::Warning("{}:{}: cannot read this input line; skipped", sourceName, lineNumber);
        }
    }
    // Lines may come in any order, and a drag's events can reach past the lines after it. The sort
    // is stable so that events of one frame keep the script's order, such as a press before its
    // release.
    std::stable_sort(script.m_events.begin(), script.m_events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file) {
    // A folder opens as a stream that reads nothing: it would replay no input
    // and say nothing.
    std::error_code error;
    // With the error code this does not throw. A missing path gives false and is reported by the
    // failed open below.
    if (std::filesystem::is_directory(file, error)) {
        Log::Error("Cannot read the input script {}: it is a folder, not a file", file.string());
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Cannot read the input script {}", file.string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        Log::Error("Cannot read the input script {}: reading failed", file.string());
        return std::nullopt;
    }
    // An empty file gives a script without events, not a failure.
    return Parse(text.str(), file.filename().string());
}

bool InputScript::Apply(int frame) const {
    // Finds the first event at or after `frame`; those of the same frame follow it directly. No
    // place is kept between calls, so events of a frame that is never asked for are not played.
    const auto first = std::lower_bound(m_events.begin(), m_events.end(), frame,
                                        [](const Event& e, int f) { return e.frame < f; });
    bool quit = false;
    for (auto it = first; it != m_events.end() && it->frame == frame; ++it) {
        switch (it->action) {
        case Action::Press:
            // No pointer id is given, so scripts act as the mouse pointer.
            Input::PressPointer(it->position.Resolve());
            break;
        case Action::Move:
            Input::MovePointer(it->position.Resolve());
            break;
        case Action::Release:
            Input::ReleasePointer(it->position.Resolve());
            break;
        case Action::KeyDown:
            Input::PressKey(it->key);
            break;
        case Action::KeyUp:
            Input::ReleaseKey(it->key);
            break;
        case Action::Quit:
            // Only noted, so the frame's remaining events still reach Input; stopping the loop is
            // left to the caller.
            quit = true;
            break;
        }
    }
    return quit;
}

int InputScript::lastFrame() const {
    // The events are sorted, so the last one has the highest frame. -1 means an empty script, as
    // frame 0 is a valid answer.
    return m_events.empty() ? -1 : m_events.back().frame;
}

} // namespace engine

#pragma once

#include "engine/platform/WindowSize.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace spritz::app {

// Everything the command line can ask of the game.
struct Options {
    bool headless = false;
    std::optional<std::int64_t> frames; // run this many frames, then exit
    std::uint64_t seed = 1;
    std::string dataDir;                // empty: the platform's user data folder
    bool demo = false;                  // the renderer's demo scene instead of the game
    std::string screenshot;             // save a frame as this PNG
    std::optional<int> screenshotFrame; // that frame (default: the last)
    std::string script;                 // input to replay, see engine/platform/InputScript.hpp
    std::string contentDir;             // empty: found next to the program (see engine::Resources)
    std::string recordInput;            // write the run's input to this file as a script
    int autoplay = 0;                   // a bot plays this many levels, then the game exits
    std::string report;                 // the bot's balancing report (CSV, and an SVG beside it)
    std::string level;                  // play this level folder instead of the catalogue's levels
    std::string language;               // a language code ("EN", "JP", ...); empty: the system's language
    std::optional<engine::WindowSize> window; // the window's size; empty: the remembered one
    // Review tools: write the sheet and exit.
    std::string artSheet;
    std::string contactSheet;
    bool uiDemo = false;    // the interface toolkit's demo popup instead of the game
    bool developer = false; // developer shortcuts: finish the level, capture it
    bool fps = false;       // the frame-time overlay
    std::string frameLog;   // a line per windowed frame: its time, draw calls, uploads, screen
    std::string clock;      // "YYYY-MM-DD HH:MM:SS": the local time to start at; empty: the device's
};

// Parses argv. Returns the exit code to end with at once (help, bad
// arguments), or nothing to go on and run.
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

} // namespace spritz::app

#pragma once

#include "engine/assets/Resources.hpp"
#include "engine/store/SettingsFile.hpp"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace spritz {

// What the program hands to the builders of the play scene.
struct SceneContext {
    engine::Resources resources{
        std::filesystem::path{}};      // content: levels/, Sprite/, Sound/, Font/, localization
    std::filesystem::path dataDir;     // player's data: store, log, analytics lines; empty = none
    engine::SettingsFile settings;     // deployment settings (ad units, keys, URLs)
    std::string language;              // --lang code ("EN", "JP", ...); empty = system locale
    bool developer = false;            // developer shortcuts: capture, cheat
    bool headless = false;             // no window, GL or audio device
    bool showFrameTime = false;        // --fps: the frame-time overlay
    std::filesystem::path levelFolder; // --level: every normal level is this folder's, reloaded on change
    // --clock: the local time the game starts at; empty = the device's clock
    // (a headless run starts there and runs on simulated time).
    std::optional<std::chrono::system_clock::time_point> clockStart;
};

} // namespace spritz

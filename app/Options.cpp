/*
 * Turns the command line into an Options value in two stages. CLI11 first fills the fields and
 * checks simple ranges and memberships; then the code after the parse handles what needs the
 * game's own parsers or depends on two options at once. Two options, the screenshot target and the
 * window size, pass through local strings because their text must be split before it fits the
 * fields.
 */
#include "app/Options.hpp"

#include "app/Demo.hpp"
#include "content/Catalog.hpp"
#include "engine/core/Log.hpp"
#include "game/services/LocalDateTime.hpp"

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace spritz::app {

// An empty result means go on; a number means stop with that exit code. Options may be partly
// filled in when a number comes back.
std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
    CLI::App cli{"Spritz - spray the dirt off, one object at a time."};
    cli.set_version_flag("--version", "spritz " SPRITZ_VERSION, "Print the game's version and exit");
    cli.add_flag("--headless", options.headless, "Run without window, GL or sound, in fixed 1/60 s steps");
    // The field is optional, so an explicit 0 stays distinct from the option not being given.
    cli.add_option("--frames", options.frames, "Run this many frames, then exit")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", options.seed, "Seed of the random generator (a run with the same seed repeats)");
    cli.add_option("--data-dir", options.dataDir, "Folder for the player record and logs")->type_name("DIR");
    cli.add_flag("--demo", options.demo, "Show the renderer's demo scene (a jar being cleaned)");
    // CLI11 holds a reference to this string and writes to it during the parse, so it has to live
    // at least until then.
    std::string screenshot;
    cli.add_option("--screenshot", screenshot, "Save a frame as PNG: FILE or FILE@FRAME (default: the last)")
        ->type_name("FILE[@FRAME]");
    cli.add_option("--script", options.script,
                   "Replay input from a file (press, move, release, back at frames)")
        ->type_name("FILE");
    cli.add_option("--content-dir", options.contentDir, "Read the content from this folder")
        ->type_name("DIR");
    // Built from the catalogue's own list, so a language added there is accepted here too. The
    // match is exact, including upper and lower case.
    std::vector<std::string> languages;
    for (const auto& language : content::kLanguages) {
        languages.emplace_back(language.code);
    }
    cli.add_option("--lang", options.language, "Show the texts in this language instead of the system's")
        ->check(CLI::IsMember(languages));
    cli.add_option("--art-sheet", options.artSheet,
                   "Write every sprite and a sample line per language to this PNG, then exit")
        ->type_name("FILE");
    cli.add_option("--contact-sheet", options.contactSheet,
                   "Write every level object, dirty and clean, to this PNG, then exit")
        ->type_name("FILE");
    cli.add_flag("--ui-demo", options.uiDemo, "Show the interface toolkit's demo popup");
    cli.add_option("--record-input", options.recordInput,
                   "Write the run's input (a player's or the bot's) to this file, to replay with --script")
        ->type_name("FILE");
    // Zero is accepted and equals the default, which means no bot.
    cli.add_option("--autoplay", options.autoplay,
                   "A bot plays this many levels with a player's inputs, prints a line per level, then exits")
        ->check(CLI::NonNegativeNumber);
    cli.add_option(
           "--report", options.report,
           "With --autoplay: write a row per level (CSV) to this file and a picture of the run beside it "
           "(.svg)")
        ->type_name("FILE");
    cli.add_option(
           "--level", options.level,
           "Play the level in this folder (level.json and its files) at every level, reloading it when "
           "its files change")
        ->type_name("DIR");
    cli.add_flag("--developer", options.developer,
                 "Developer shortcuts: F5 finishes the level, F9 captures levels");
    cli.add_flag("--fps", options.fps, "Show the frame time and frame rate");
    cli.add_option(
           "--frame-log", options.frameLog,
           "Write a line per windowed frame to this file: its milliseconds, draw calls, textures sent, "
           "and the popup on top")
        ->type_name("FILE");
    cli.add_option(
           "--clock", options.clock,
           "Start the game's clock at this local time, \"YYYY-MM-DD HH:MM:SS\"; it runs on from there")
        ->type_name("TIME");
    std::string window;
    cli.add_option("--window", window,
                   "Open the window at WIDTHxHEIGHT (default: its size when last closed, else 540x960); "
                   "screenshots and --headless runs take this screen size; F11 or Alt+Enter: full screen")
        ->type_name("WIDTHxHEIGHT");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help and version requests arrive here as well: exit() prints their text and returns 0,
        // while real errors give a nonzero code.
        return cli.exit(error);
    }
    // For example, "shot.png@40" becomes the file "shot.png" and frame 40, and a plain "shot.png"
    // leaves the frame empty.
    if (!screenshot.empty() &&
        !spritz::demo::ParseScreenshotTarget(screenshot, options.screenshot, options.screenshotFrame)) {
        engine::Log::Error("--screenshot wants FILE or FILE@FRAME, not '{}'", screenshot);
        return 2;
    }
    // This also refuses --report combined with an explicit --autoplay 0.
    if (!options.report.empty() && options.autoplay == 0) {
        engine::Log::Error("--report is written by the bot: it needs --autoplay N");
        return 2;
    }
    // The time is parsed here just to reject bad text early; the field keeps the string.
    if (!options.clock.empty() && !ParseLocalDateTime(options.clock)) {
        engine::Log::Error("--clock wants \"YYYY-MM-DD HH:MM:SS\", not '{}'", options.clock);
        return 2;
    }
    // Without the option, options.window stays empty, which stands for the remembered size. A
    // given size that cannot be parsed must therefore end the run, or it would pass for no choice
    // at all.
    if (!window.empty()) {
        options.window = engine::WindowSize::Parse(window);
        if (!options.window) {
            engine::Log::Error("--window wants WIDTHxHEIGHT, each side {} to {} (such as 540x960), not '{}'",
                               engine::WindowSize::kSmallest, engine::WindowSize::kLargest, window);
            return 2;
        }
    }
    return std::nullopt;
}

} // namespace spritz::app

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What the game asks of the operating system: frame rate, quitting, links
// and the user's languages.
class Application {
  public:
    // Frames per second the loop aims at; 0 or less means "as the display
    // refreshes" (vsync alone).
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Asks the loop to end after the current frame.
    static void Quit();
    static bool quitRequested();
    static void ClearQuitRequest();

    // Opens an external link in the system's browser or store. Only http,
    // https, mailto and market links without spaces or control characters
    // are passed on, and never through a shell; false (with a log line) for
    // anything else or when the system refuses.
    static bool OpenURL(std::string_view url);
    static bool IsOpenableUrl(std::string_view url);
    // Who actually opens a link: SDL by default; the headless backend and
    // tests put a recorder here. An empty function restores the default.
    using UrlOpener = std::function<bool(const std::string&)>;
    static void SetUrlOpener(UrlOpener opener);

    // The user's languages, most preferred first, as "en-US", "ja", "zh-TW"
    // (language, then region when known). Never empty: "en" when the
    // system tells nothing.
    static std::vector<std::string> systemLanguages();
    // Overrides the system's list (a command-line choice, a test); an empty
    // list goes back to asking the system.
    static void SetSystemLanguages(std::vector<std::string> languages);
};

} // namespace engine

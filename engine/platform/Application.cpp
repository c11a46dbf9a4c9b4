/*
 * Keeps application-wide settings and requests in one shared state behind static methods. The
 * frame rate and the quit request are only stored; acting on them is up to the code that reads
 * them back. Links and languages go to SDL unless a replacement was set. The state has no lock, so
 * calls must not race across threads.
 */
#include "engine/platform/Application.hpp"

#include "engine/core/Log.hpp"

#include <SDL_locale.h>
#include <SDL_misc.h>
#include <algorithm>
#include <array>
#include <cctype>

namespace engine {
namespace {

struct AppState {
    int targetFrameRate = -1;
    bool quit = false;
    Application::UrlOpener opener;
    std::vector<std::string> languages;
};

// Created on the first call, so it also works from the initialisers of other static objects.
AppState& State() {
    static AppState state;
    return state;
}

bool OpenWithSystem(const std::string& url) {
    // SDL starts the desktop's opener directly with the link as one argument.
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("Could not open a link: {}", SDL_GetError());
        return false;
    }
    return true;
}

bool StartsWithScheme(std::string_view url, std::string_view scheme) {
    if (url.size() <= scheme.size()) {
        return false;
    }
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) {
            return false;
        }
    }
    return true;
}

std::vector<std::string> AskSystem() {
    std::vector<std::string> found;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) {
        return found;
    }
    // The list ends at an entry without a language. Language `en` with country `US` gives `en-US`.
    for (const SDL_Locale* l = locales; l->language != nullptr; ++l) {
        std::string tag = l->language;
        if (l->country != nullptr && *l->country != '\0') {
            tag += '-';
            tag += l->country;
        }
        found.push_back(std::move(tag));
    }
    // The tags are copies, so they outlive the list freed here.
    SDL_free(locales);
    return found;
}

} // namespace

int Application::targetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}

void Application::Quit() {
    State().quit = true;
}
bool Application::quitRequested() {
    return State().quit;
}
void Application::ClearQuitRequest() {
    State().quit = false;
}

bool Application::IsOpenableUrl(std::string_view url) {
    constexpr std::array<std::string_view, 4> kSchemes{"https://", "http://", "mailto:", "market://"};
    const bool knownScheme = std::any_of(kSchemes.begin(), kSchemes.end(),
                                         [&](std::string_view s) { return StartsWithScheme(url, s); });
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Refuses control characters, spaces and DEL. Without the cast, bytes above 0x7f could be
        // negative where char is signed and would be refused too.
        return u <= 0x20 || u == 0x7f;
    });
    return knownScheme && clean;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        // Logs only the length, which keeps the link's text out of the log.
        Log::Warning("Refused to open a link that is not a plain web or store link ({} characters)",
                     url.size());
        return false;
    }
    const std::string link(url);
    return State().opener ? State().opener(link) : OpenWithSystem(link);
}

void Application::SetUrlOpener(UrlOpener opener) {
    State().opener = std::move(opener);
}

std::vector<std::string> Application::systemLanguages() {
    // A list that was set wins; setting an empty one goes back to asking the system.
    std::vector<std::string> languages = State().languages.empty() ? AskSystem() : State().languages;
    if (languages.empty()) {
        // Callers can rely on at least one entry.
        languages.emplace_back("en");
    }
    return languages;
}

void Application::SetSystemLanguages(std::vector<std::string> languages) {
    State().languages = std::move(languages);
}

} // namespace engine

/*
 * Opens an SDL window with an OpenGL context and keeps the sizes that input and drawing rely on
 * current. Open tries the context kinds in turn, and the Window it returns owns the SDL window,
 * the context and one hold on SDL's video and event subsystems until its destructor. PumpEvents
 * hands queued events to FeedInput together with m_mapping, then UpdateScreenSize refreshes that
 * mapping and Screen, so events are normally mapped with the sizes of the previous update.
 */
#include "engine/platform/Window.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/NativeWindowSize.hpp"
#include "engine/platform/Screen.hpp"

#include <SDL.h>
#include <cstddef>
#include <cstdint>

namespace engine {
namespace {

struct ContextKind {
    int profile;
    int major;
    int minor;
    const char* label;
};

// In order of preference: Open keeps the first kind that yields both a window and a context.
constexpr ContextKind kContextKinds[] = {
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "OpenGL ES 3.0"},
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "OpenGL 3.3 core"},
};

// Must run before SDL_CreateWindow, because SDL chooses the window's pixel format from these
// attributes. That is why Open makes a new window for each kind.
void AskFor(const ContextKind& kind) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

bool AsksForFullscreen(const SDL_Event& event) {
    // Key repeats are ignored, or holding F11 would flip the window back and forth.
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) {
        return false;
    }
    const SDL_Keycode key = event.key.keysym.sym;
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    return key == SDLK_F11 || (enter && (event.key.keysym.mod & KMOD_ALT) != 0);
}

void SetIcon(SDL_Window* window, const WindowIcon& icon) {
    const auto bytes = static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height) * 4;
    // The pixels must be exactly four bytes each: 64x64 needs 16384. An empty icon stops here and
    // leaves the desktop's default.
    if (icon.width <= 0 || icon.height <= 0 || icon.pixels.size() != bytes) {
        return;
    }
    // SDL copies the pixels; the surface only lends them for the call.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.pixels.data()), icon.width,
                                           icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::Warning("No window icon: {}", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
    Log::Info("Window icon {}x{}", icon.width, icon.height);
}

} // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    // SDL counts these initialisations, so each successful one needs its own SDL_QuitSubSystem: in
    // the destructor, or below when no kind works.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("No video: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // With high DPI allowed, the drawable can have more pixels than the window has units, so
    // UpdateScreenSize reads both sizes.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    for (const ContextKind& kind : kContextKinds) {
        AskFor(kind);
        SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                              SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        if (window == nullptr) {
            Log::Warning("No window with {}: {}", kind.label, SDL_GetError());
            continue;
        }
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (context == nullptr) {
            Log::Warning("No {} context: {}", kind.label, SDL_GetError());
            SDL_DestroyWindow(window);
            continue;
        }
        // A refused swap interval does not fail the opening.
        if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) {
            Log::Info("No vsync here; the loop paces itself");
        }
        Log::Info("Window {}x{} with {} ({})", options.width, options.height, kind.label,
                  SDL_GetCurrentVideoDriver());
        SetIcon(window, options.icon);
        // The constructor is private, so std::make_unique could not call it.
        std::unique_ptr<Window> opened(
            new Window(window, context, kind.profile == SDL_GL_CONTEXT_PROFILE_ES));
        opened->UpdateScreenSize();
        return opened;
    }
    Log::Error("No OpenGL ES 3.0 or OpenGL 3.3 context could be made");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
}

Window::Window(SDL_Window* window, void* context, bool gles)
    : m_window(window), m_context(context), m_gles(gles) {}

Window::~Window() {
    // The context goes before its window, and the subsystems last, as both depend on them.
    SDL_GL_DeleteContext(m_context);
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::UpdateScreenSize() {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    int pw = 0;
    int ph = 0;
    SDL_GL_GetDrawableSize(m_window, &pw, &ph);
    if (pw <= 0 || ph <= 0) {
        pw = w;
        ph = h;
    }
    // The picture is drawn at the size the window really has (X gives a
    // window as many pixels as units, so both sizes are that).
    if (const std::optional<PixelSize> native = NativeWindowSize(m_window)) {
        w = pw = native->width;
        h = ph = native->height;
    }
    // Full-screen sizes are kept out, so the windowed size survives until ToggleFullscreen
    // restores it.
    if (!m_fullscreen && w > 0 && h > 0) {
        m_windowedWidth = w;
        m_windowedHeight = h;
    }
    m_mapping.windowSize = {static_cast<float>(w), static_cast<float>(h)};
    m_mapping.drawableSize = {static_cast<float>(pw), static_cast<float>(ph)};
    Screen::SetSize(pw, ph);
}

bool Window::PumpEvents() {
    bool closed = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (AsksForFullscreen(event)) {
            ToggleFullscreen();
        }
        // FeedInput stands left of the ||, so events after a close request are still fed.
        closed = FeedInput(event, m_mapping) || closed;
    }
    // Asked every frame, not only on SDL's resize events: a size SDL assumed
    // (a full screen nobody granted) comes with no event when it is wrong,
    // and one granted later may come with none either.
    UpdateScreenSize();
    return closed;
}

void Window::ToggleFullscreen() {
    const bool wanted = !m_fullscreen;
    if (wanted) {
        UpdateScreenSize(); // remembers the size to come back to
    }
    // On failure m_fullscreen keeps its value, so the next toggle tries the same change again.
    if (SDL_SetWindowFullscreen(m_window, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("Cannot {} full screen: {}", wanted ? "go" : "leave", SDL_GetError());
        return;
    }
    if (!wanted) {
        // Not every driver puts the old size back by itself.
        SDL_SetWindowSize(m_window, m_windowedWidth, m_windowedHeight);
    }
    m_fullscreen = wanted;
    // Runs after the flag changes: going full screen leaves the remembered size alone, and coming
    // back records it anew.
    UpdateScreenSize();
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(m_window, m_context);
}

void Window::Present() {
    SDL_GL_SwapWindow(m_window);
}

} // namespace engine

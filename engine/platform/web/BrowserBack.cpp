// The browser's back button is the game's back key, as a phone's is: the page
// keeps one history entry of its own and calls this when it is popped.
#include <SDL.h>
#include <emscripten/emscripten.h>

namespace {

void PushKey(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = SDLK_ESCAPE;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    event.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&event);
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void spritz_browser_back() {
    PushKey(SDL_KEYDOWN);
    PushKey(SDL_KEYUP);
}

/*
 * Opens the SDL window and keeps its fullscreen state. The constructor starts the video subsystem,
 * then creates the window, and stops at the first failure with window_ null, which the other
 * members check before touching SDL. Key events and the start option both change the mode through
 * SetFullscreen().
 */
#include "platform/render/Window.h"

#include "platform/Log.h"

namespace quillmere::platform {

Window::Window() : Window(Options{}) {}

Window::Window(const Options& options) {
#ifdef __EMSCRIPTEN__
    // The frame loop hands each frame back to the browser itself; SDL must
    // not pause on its own (in a buffer swap, a delay) from code that cannot.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
#endif
    // SDL counts subsystem starts, so this pairs with the quit in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Cannot start the video system: ") + SDL_GetError());
        return;
    }
    // Set before the window is created, so the destructor gives the subsystem back even when
    // SDL_CreateWindow fails.
    ownsVideo_ = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!window_) {
        Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    if (options.fullscreen) SetFullscreen(true);
}

Window::~Window() {
    // The window goes before the subsystem it depends on.
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::HandleEvent(const SDL_Event& event) {
    if (!window_) return false;
    // Repeats are skipped, or holding F11 down would flip the mode again and again.
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
        const SDL_Keycode key = event.key.keysym.sym;
        const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
        if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
            ToggleFullscreen();
            return true;
        }
    }
    return false;
}

void Window::SetFullscreen(bool fullscreen) {
    // Asking for the present mode does nothing.
    if (!window_ || fullscreen == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Cannot change to ") + (fullscreen ? "fullscreen" : "windowed") + ": " +
                     SDL_GetError());
        return;
    }
    // Recorded after SDL has agreed, so after a failure the next toggle asks for the same change
    // again.
    fullscreen_ = fullscreen;
}

int Window::width() const {
    int w = 0;
    if (window_) SDL_GetWindowSize(window_, &w, nullptr);
    return w;
}

int Window::height() const {
    int h = 0;
    if (window_) SDL_GetWindowSize(window_, nullptr, &h);
    return h;
}

std::string Window::VideoDriver() {
    // SDL gives null while no video driver is running; a std::string cannot be built from that.
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

} // namespace quillmere::platform

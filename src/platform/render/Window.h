#pragma once

#include <SDL.h>

#include <string>

namespace quillmere::platform {

/// The game's desktop window: resizable, high-DPI aware, with a fullscreen
/// toggle on F11 and Alt+Enter (desktop fullscreen, so the resolution of the
/// display is left alone).
class Window final {
public:
    struct Options {
        std::string title = "Quillmere";
        int width = 1280;   ///< window size in screen coordinates
        int height = 720;
        bool fullscreen = false;
        bool hidden = false; ///< for tests and benchmarks
    };

    /// Initialises SDL's video subsystem if needed. On failure the window is
    /// not open (valid() is false) and the reason is logged.
    explicit Window(const Options& options);
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool valid() const { return window_ != nullptr; }
    SDL_Window* sdl() const { return window_; }

    /// Handles F11, Alt+Enter and size changes; true when the event was used.
    bool HandleEvent(const SDL_Event& event);

    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    bool fullscreen() const { return fullscreen_; }

    /// Size in screen coordinates (what mouse events report).
    int width() const;
    int height() const;

    /// The video driver SDL runs on ("x11", "wayland", "offscreen", ...).
    static std::string VideoDriver();

private:
    SDL_Window* window_ = nullptr;
    bool fullscreen_ = false;
    bool ownsVideo_ = false;
};

} // namespace quillmere::platform

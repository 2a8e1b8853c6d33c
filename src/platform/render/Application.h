#pragma once

#include <functional>
#include <string>

namespace quillmere::platform {

/// What the game asks of the application and the device: quitting, opening
/// a web page, the version, the screen and the frame pacing.
class Application final {
public:
    /// Opens a URL in the browser; true when it was handed over.
    using UrlOpener = std::function<bool(const std::string& url)>;

    /// Ends the game after the current frame (needs a live engine; logged otherwise).
    static void Quit();

    /// Opens an http:// or https:// address in the system browser (through
    /// SDL_OpenURL, never a shell). Any other scheme, a missing host, spaces
    /// or control characters are refused and logged. True when handed over.
    static bool OpenURL(const std::string& url);
    /// Replaces the browser (tests); an empty function restores SDL_OpenURL.
    static void SetUrlOpener(UrlOpener opener);
    /// The check OpenURL makes.
    static bool IsWebAddress(const std::string& url);

    static std::string version();

    /// True on Android and iOS builds, and where SetMobileOverride(true) was
    /// called (--mobile, to try the phone layout on a desktop).
    static bool isMobile();
    static void SetMobileOverride(bool mobile);

    /// The width of the game's window in pixels (1280 without a window).
    static int screenWidth();
    /// The refresh rate of the window's display in hertz (60 without a window or when unknown).
    static int refreshRate();

    /// Frames per second the main loop aims for; -1: as fast as vsync allows.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    /// 0: vsync off; 1 or more: on. Applies to the current Graphics at once,
    /// and should be passed to one made later.
    static int vSyncCount();
    static void SetVSyncCount(int count);

private:
    static inline UrlOpener opener_;
    static inline bool mobileOverride_ = false;
    static inline int targetFrameRate_ = -1;
    static inline int vSyncCount_ = 1;
};

} // namespace quillmere::platform

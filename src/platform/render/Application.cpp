/*
 * Answers questions about the device and passes requests on to the engine, SDL and the current
 * Graphics. Screen queries fall back to fixed values without a valid Graphics, so they can be
 * asked before a window exists. The settings are static and shared by the whole program; setting
 * vsync also forwards it to the current Graphics, while the frame rate is only stored.
 */
#include "platform/render/Application.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/WebPlatform.h"
#include "platform/render/Graphics.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#ifndef QUILLMERE_VERSION
// Used when the build defines no version.
#define QUILLMERE_VERSION "0.0.0"
#endif

namespace quillmere::platform {
namespace {

// Only text is lowered, so prefix must be given in lower case. The cast is needed because tolower
// is undefined for negative char values.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

} // namespace

void Application::Quit() {
    if (!Engine::HasCurrent()) {
        Log::Warning("Quit asked with no engine running");
        return;
    }
    Engine::Current().RequestQuit();
}

bool Application::IsWebAddress(const std::string& url) {
    // Index of the first character after the scheme, 8 or 7.
    std::size_t hostStart = 0;
    if (StartsWithNoCase(url, "https://")) hostStart = 8;
    else if (StartsWithNoCase(url, "http://")) hostStart = 7;
    else return false;
    if (url.size() > 2048) return false;
    // Printable ASCII only: no spaces, controls or bytes a handler might read differently.
    const bool printable = std::all_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u < 0x7F;
    });
    if (!printable) return false;
    // The authority ends at the first slash, question mark or hash: from host:80/a?b it is
    // host:80. Without any of these it runs to the end.
    const std::size_t hostEnd = url.find_first_of("/?#", hostStart);
    const std::string authority = url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos
                                                                                     : hostEnd - hostStart);
    // What stands before the last @ is user information, not the host. Cutting it off lets an
    // address with a user name but no host be refused.
    const std::size_t at = authority.rfind('@');
    const std::string host = at == std::string::npos ? authority : authority.substr(at + 1);
    // A leading colon means there is a port but no host.
    return !host.empty() && host.front() != ':';
}

bool Application::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Refused to open \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    // A replacement opener sees only addresses that passed the check, and its answer is returned
    // as it is.
    if (opener_) return opener_(url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("Cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    Log::Info("Opened " + url);
    return true;
}

void Application::SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

std::string Application::version() { return QUILLMERE_VERSION; }

bool Application::isMobile() {
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    return true;
#else
    // In a phone's browser the touch screen asks for the phone layout.
    return mobileOverride_ || WebPlatform::hasTouchScreen();
#endif
}

void Application::SetMobileOverride(bool mobile) { mobileOverride_ = mobile; }

int Application::screenWidth() {
    const Graphics* graphics = Graphics::Current();
    if (!graphics || !graphics->valid()) return Graphics::kLogicalWidth;
    int w = 0, h = 0;
    // This size is in pixels, which can differ from the window size on high-density screens.
    if (SDL_GetRendererOutputSize(graphics->renderer(), &w, &h) != 0 || w <= 0) return Graphics::kLogicalWidth;
    return w;
}

int Application::refreshRate() {
    const Graphics* graphics = Graphics::Current();
    if (!graphics || !graphics->valid()) return 60;
    SDL_Window* window = SDL_RenderGetWindow(graphics->renderer());
    // SDL gives a negative index on failure; the max below turns that into display 0. A refresh
    // rate of 0 means SDL does not know it.
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(std::max(display, 0), &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}

int Application::targetFrameRate() { return targetFrameRate_; }
// Zero and negative rates are all stored as -1, so readers have one value to test for no limit.
void Application::SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : -1; }

int Application::vSyncCount() { return vSyncCount_; }

void Application::SetVSyncCount(int count) {
    // Counts outside 0 to 4 are pulled in, so 7 becomes 4. Graphics is told only on or off;
    // without one the count is just stored.
    vSyncCount_ = std::clamp(count, 0, 4);
    if (Graphics* graphics = Graphics::Current()) graphics->SetVSync(vSyncCount_ > 0);
}

} // namespace quillmere::platform

/*
 * Finds one TrueType font on the machine and hands it out opened at the sizes asked for. Get()
 * starts SDL_ttf and looks for the file when first needed, then keeps each opened size in fonts_.
 * The library owns these fonts and closes them in its destructor, so callers must not.
 */
#include "platform/ui/FontLibrary.h"

#include "platform/Log.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace quillmere::platform {

namespace fs = std::filesystem;

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::~FontLibrary() {
    // Closing a font after SDL_ttf was shut down elsewhere is undefined: then they stay.
    if (TTF_WasInit() == 0) return;
    // Fonts have to be closed before TTF_Quit().
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    if (started_) TTF_Quit();
}

// Tries the environment variable, then the known paths, then a walk through the font folders; an
// empty result means nothing was found. A configured path that is not a regular file is passed
// over without an error.
std::string FontLibrary::FindFontFile() {
    std::error_code ec;
    if (const char* configured = std::getenv("QUILLMERE_FONT"); configured && fs::is_regular_file(configured, ec)) {
        return configured;
    }
    const char* known[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
        "/usr/local/share/fonts/DejaVuSans.ttf",
        "/Library/Fonts/DejaVuSans.ttf",
        "C:/Windows/Fonts/DejaVuSans.ttf",
    };
    for (const char* path : known) {
        if (fs::is_regular_file(path, ec)) return path;
    }
    // Any TrueType font, in a stable order.
    for (const char* dir : {"/usr/share/fonts", "/usr/local/share/fonts", "/Library/Fonts", "C:/Windows/Fonts"}) {
        if (!fs::is_directory(dir, ec)) continue;
        std::vector<std::string> found;
        // Errors go to ec and are not thrown. One that stops the walk keeps the files found so
        // far.
        for (auto it = fs::recursive_directory_iterator(dir, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            std::string ext = it->path().extension().string();
            // Lets ".TTF" match as well. The unsigned char matters, as std::tolower is undefined
            // for negative values.
            std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return std::tolower(ch); });
            if (ext == ".ttf" && it->is_regular_file(ec)) found.push_back(it->path().string());
        }
        if (!found.empty()) {
            // Directory order is unspecified; sorting makes the same set of files give the same
            // font in each run.
            std::sort(found.begin(), found.end());
            return found.front();
        }
    }
    return {};
}

const std::string& FontLibrary::path() {
    if (!searched_) {
        // Set even if the search finds nothing, so the folders are not walked again at each
        // request.
        searched_ = true;
        path_ = FindFontFile();
    }
    return path_;
}

TTF_Font* FontLibrary::Get(int pixelSize) {
    // Sizes out of range share an entry with the limit: 0 is served as 1, and 1000 as 512.
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    if (!started_) {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            // The three failures below share one flag, so just the first is logged, though text
            // may ask for a font every frame.
            if (!reportedMissing_) Log::Error(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
            reportedMissing_ = true;
            return nullptr;
        }
        started_ = true;
    }
    // This call also fills path_, which is used directly further down.
    if (path().empty()) {
        if (!reportedMissing_) Log::Error("No TrueType font found for the UI's text");
        reportedMissing_ = true;
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path_.c_str(), pixelSize);
    if (!font) {
        if (!reportedMissing_) Log::Error("Cannot open the font \"" + path_ + "\": " + TTF_GetError());
        reportedMissing_ = true;
        return nullptr;
    }
    // Only opened fonts are stored, so a size that failed is tried again at the next call.
    fonts_[pixelSize] = font;
    return font;
}

} // namespace quillmere::platform

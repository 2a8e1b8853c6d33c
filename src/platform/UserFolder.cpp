/*
 * Asks SDL for the per-user folder and strips its trailing separators.
 */
#include "platform/UserFolder.h"

#include <SDL.h>

namespace quillmere::platform {

std::string UserFolder::Path() {
    char* directory = SDL_GetPrefPath("Quillmere", "Quillmere");
    if (directory == nullptr) return ".";
    std::string path(directory);
    // SDL allocated this string; the copy above outlives it.
    SDL_free(directory);
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}

} // namespace quillmere::platform

#pragma once

#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace quillmere::platform {

/// The UI's font (DejaVu Sans, or any TrueType font found when it is
/// missing), opened once per pixel size and kept for the process.
class FontLibrary final {
public:
    static FontLibrary& Instance();

    /// The font at a pixel size, or null (logged once) when no font file
    /// can be opened. Starts SDL_ttf on first use.
    TTF_Font* Get(int pixelSize);
    /// The font file in use ("" when none was found).
    const std::string& path();

    /// The font file: $QUILLMERE_FONT, DejaVu Sans in the usual places, then
    /// the first .ttf under the system font folders.
    static std::string FindFontFile();

    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

private:
    FontLibrary() = default;
    ~FontLibrary();

    bool started_ = false;
    bool reportedMissing_ = false;
    bool searched_ = false;
    std::string path_;
    std::map<int, TTF_Font*> fonts_;
};

} // namespace quillmere::platform

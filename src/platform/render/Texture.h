#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace quillmere::platform {

/// Pixels loaded once (an SDL_Surface in RGBA32); the GPU texture is made
/// lazily by Graphics the first time the texture is drawn.
///
/// A texture made from a PNG file knows its size from the file's header and
/// reads its pixels the first time they are wanted (surface()), so pictures
/// that content names but the game never shows cost no decoding.
class Texture final {
public:
    /// Takes ownership of the surface and converts it to RGBA32 when it is in
    /// another format. Returns null (and frees the surface) if it is null or
    /// cannot be converted.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name);
    /// A PNG file whose pixels are read on first use. Null when the file does
    /// not start with a PNG header (read it with FromSurface instead).
    static std::shared_ptr<Texture> FromPngFile(const std::string& path, std::string name);

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    /// For pixel tests and for building GPU textures; owned by this texture.
    /// Reads the file first when that was left for later: a file that turns
    /// out unreadable then is logged and gives a transparent picture of its size.
    SDL_Surface* surface() const;
    /// Reads the pixels now if they were left for later; false (logged) when
    /// the file could not be read.
    bool Decode() const;
    /// The pixels are in memory (not left to read on first use).
    bool decoded() const { return file_.empty(); }

    /// Every pixel of the rectangle (clipped to the picture) has alpha 255;
    /// false for an empty one.
    bool Opaque(const SDL_Rect& rect) const;

    /// Counts changes of the pixels so Graphics can refresh its GPU copy;
    /// call after writing into surface() directly.
    void MarkDirty() { ++revision_; }
    unsigned revision() const { return revision_; }

private:
    Texture(SDL_Surface* surface, std::string name);
    Texture(std::string file, std::string name, int width, int height);

    mutable SDL_Surface* surface_ = nullptr;
    mutable std::string file_; ///< still to read, empty once read
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    unsigned revision_ = 0;
};

} // namespace quillmere::platform

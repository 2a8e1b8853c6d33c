#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace quillmere::platform {

/// Pixels loaded once (an SDL_Surface in RGBA32); the GPU texture is made
/// lazily by Graphics the first time the texture is drawn.
class Texture final {
public:
    /// Takes ownership of the surface and converts it to RGBA32 when it is in
    /// another format. Returns null (and frees the surface) if it is null or
    /// cannot be converted.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name);

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    int width() const;
    int height() const;
    const std::string& name() const { return name_; }
    /// For pixel tests and for building GPU textures; owned by this texture.
    SDL_Surface* surface() const { return surface_; }

    /// Every pixel of the rectangle (clipped to the picture) has alpha 255;
    /// false for an empty one.
    bool Opaque(const SDL_Rect& rect) const;

    /// Counts changes of the pixels so Graphics can refresh its GPU copy;
    /// call after writing into surface() directly.
    void MarkDirty() { ++revision_; }
    unsigned revision() const { return revision_; }

private:
    Texture(SDL_Surface* surface, std::string name);

    SDL_Surface* surface_ = nullptr;
    std::string name_;
    unsigned revision_ = 0;
};

} // namespace quillmere::platform

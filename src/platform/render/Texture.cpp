#include "platform/render/Texture.h"

#include "platform/Log.h"
#include "platform/render/Graphics.h"

namespace quillmere::platform {

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
    if (!surface) return nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!converted) {
            Log::Error("Cannot convert the picture \"" + name + "\": " + SDL_GetError());
            return nullptr;
        }
        surface = converted;
    }
    // Pictures keep their alpha when drawn onto other surfaces (cookies, sheets).
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
    return std::shared_ptr<Texture>(new Texture(surface, std::move(name)));
}

Texture::Texture(SDL_Surface* surface, std::string name) : surface_(surface), name_(std::move(name)) {}

Texture::~Texture() {
    if (Graphics* graphics = Graphics::Current()) graphics->ForgetTexture(this);
    SDL_FreeSurface(surface_);
}

bool Texture::Opaque(const SDL_Rect& rect) const {
    const SDL_Rect all{0, 0, surface_->w, surface_->h};
    SDL_Rect r{};
    if (!SDL_IntersectRect(&rect, &all, &r)) return false;
    for (int y = r.y; y < r.y + r.h; ++y) {
        // RGBA32: the fourth byte of each pixel is its alpha.
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        for (int x = r.x; x < r.x + r.w; ++x) {
            if (row[x * 4 + 3] != 255) return false;
        }
    }
    return true;
}

int Texture::width() const { return surface_->w; }
int Texture::height() const { return surface_->h; }

} // namespace quillmere::platform

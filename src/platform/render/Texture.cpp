/*
 * Turns SDL surfaces and PNG files into textures whose pixels are RGBA32. FromSurface converts at
 * once. FromPngFile reads just the header and keeps the path in file_, which doubles as the "not
 * decoded yet" flag. surface() goes through Decode(), which empties file_ and fills surface_, so
 * Opaque() and other readers get pixels without asking for them first. The size is fixed at
 * construction, and decoded pixels have to match it.
 */
#include "platform/render/Texture.h"

#include "platform/Log.h"
#include "platform/render/Graphics.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

namespace quillmere::platform {

namespace {

/// RGBA32 with the alpha kept when drawn onto other surfaces (cookies, sheets);
/// null (logged, the surface freed) when it cannot be converted.
SDL_Surface* AsRgba(SDL_Surface* surface, const std::string& name) {
    // The source is freed whether or not the conversion works, so callers must go on with the
    // returned pointer and drop the one they passed in.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!converted) {
            Log::Error("Cannot convert the picture \"" + name + "\": " + SDL_GetError());
            return nullptr;
        }
        surface = converted;
    }
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
    return surface;
}

// PNG stores its numbers with the high byte first: 0, 0, 5, 0 gives 5 << 8 = 1280 on a machine of
// either byte order.
std::uint32_t BigEndian(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

/// The size in a PNG file's header (its signature, then the IHDR chunk); false
/// when the file does not begin so.
bool ReadPngSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> head{};
    // Asking for all 24 bytes makes a shorter file fail here, before the size fields are looked
    // at.
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
    static constexpr std::array<unsigned char, 16> kStart{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                                          0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    // Compares the first 16 bytes: the 8-byte signature, the chunk length 13 and the name IHDR.
    // The width follows at byte 16 and the height at byte 20.
    if (!std::equal(kStart.begin(), kStart.end(), head.begin())) return false;
    const std::uint32_t w = BigEndian(&head[16]);
    const std::uint32_t h = BigEndian(&head[20]);
    // The format allows up to 2^31 - 1; a picture this game draws is far smaller.
    constexpr std::uint32_t kLargest = 1u << 15;
    // Checked while still unsigned, so the casts to int below cannot turn negative. 32768 passes,
    // 32769 does not.
    if (w == 0 || h == 0 || w > kLargest || h > kLargest) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

} // namespace

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
    if (!surface) return nullptr;
    surface = AsRgba(surface, name);
    if (!surface) return nullptr;
    // The constructor is private, which rules out std::make_shared. It reads the surface's size,
    // hence the null checks above.
    return std::shared_ptr<Texture>(new Texture(surface, std::move(name)));
}

std::shared_ptr<Texture> Texture::FromPngFile(const std::string& path, std::string name) {
    int width = 0;
    int height = 0;
    if (!ReadPngSize(path, width, height)) return nullptr;
    return std::shared_ptr<Texture>(new Texture(path, std::move(name), width, height));
}

Texture::Texture(SDL_Surface* surface, std::string name)
    : surface_(surface), name_(std::move(name)), width_(surface->w), height_(surface->h) {}

Texture::Texture(std::string file, std::string name, int width, int height)
    : file_(std::move(file)), name_(std::move(name)), width_(width), height_(height) {}

Texture::~Texture() {
    // Comes first, while this pointer still identifies the texture to Graphics. Without a current
    // Graphics there is nobody to tell.
    if (Graphics* graphics = Graphics::Current()) graphics->ForgetTexture(this);
    // Still null for a PNG that was never decoded, which SDL accepts.
    SDL_FreeSurface(surface_);
}

bool Texture::Decode() const {
    if (file_.empty()) return true;
    // The path is taken out before reading, so a file that fails is tried and logged once, not at
    // every surface() call. The clear() is needed because a moved-from string may hold anything.
    const std::string file = std::move(file_);
    file_.clear();
    SDL_Surface* read = IMG_Load(file.c_str());
    std::string why = read ? "" : IMG_GetError();
    // A failed conversion has logged its own reason, so why stays empty and the message below ends
    // with the file name.
    if (read) read = AsRgba(read, name_);
    // Callers may already have used width() and height() from the header, so pixels of another
    // size are refused.
    if (read && (read->w != width_ || read->h != height_)) {
        why = "its size is not the one in its header";
        SDL_FreeSurface(read);
        read = nullptr;
    }
    if (read) {
        surface_ = read;
        return true;
    }
    Log::Error("Cannot read the picture \"" + name_ + "\" from " + file + (why.empty() ? "" : ": " + why));
    // Drawn as nothing, at the size everything was laid out with.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) {
        SDL_FillRect(surface_, nullptr, 0);
        SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_BLEND);
    }
    return false;
}

SDL_Surface* Texture::surface() const {
    Decode();
    return surface_;
}

bool Texture::Opaque(const SDL_Rect& rect) const {
    const SDL_Surface* pixels = surface();
    if (!pixels) return false;
    const SDL_Rect all{0, 0, pixels->w, pixels->h};
    SDL_Rect r{};
    // Clips to the picture: x = -5 with w = 10 tests columns 0 to 4. A rectangle wholly outside
    // counts as not opaque.
    if (!SDL_IntersectRect(&rect, &all, &r)) return false;
    // Rows are stepped by pitch, since SDL may pad them beyond width * 4 bytes.
    for (int y = r.y; y < r.y + r.h; ++y) {
        // RGBA32: the fourth byte of each pixel is its alpha.
        const auto* row = static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch;
        for (int x = r.x; x < r.x + r.w; ++x) {
            if (row[x * 4 + 3] != 255) return false;
        }
    }
    return true;
}

} // namespace quillmere::platform

/*
 * Draws sprites, fills and overlays through an SDL renderer at a fixed logical size and shows the
 * result. BeginFrame decides whether the frame is drawn straight on the window or on the texture
 * frame_, UseTarget(nullptr) selects that place, and Present copies frame_ to the window when it
 * was used. SDL textures are cached per Texture and re-uploaded when the revision changes. Between
 * BeginSprites and EndSprites, sprites may be gathered in run_ and drawn together later. If
 * construction fails, renderer_ is null and drawing calls return without effect.
 */
#include "platform/render/Graphics.h"

#include "platform/Log.h"
#include "platform/WebPlatform.h"
#include "platform/render/Window.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace quillmere::platform {
namespace {

// The newest working Graphics; each one remembers its predecessor in previous_ and puts it back
// when destroyed, which relies on destruction in reverse order of creation.
Graphics* gCurrent = nullptr;

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Renderer* TryRenderer(SDL_Window* window, const char* driver, bool vsync) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    Uint32 flags = SDL_RENDERER_TARGETTEXTURE;
    if (std::string(driver) == "software") flags |= SDL_RENDERER_SOFTWARE;
    else flags |= SDL_RENDERER_ACCELERATED;
    // In a browser the frame loop waits for the browser's next frame itself
    // (WebPlatform); SDL's vsync there would only ask for a main loop the
    // game does not use.
    if (vsync && !WebPlatform::isBrowser()) flags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer) return nullptr;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    // SDL takes the hint as a preference and may hand back another driver. Accepting that would
    // make driverName_ wrong, and TargetFormat, BeginFrame and Finish choose by it.
    if (std::string(info.name) != driver) {
        SDL_DestroyRenderer(renderer);
        return nullptr;
    }
    return renderer;
}

} // namespace

Graphics* Graphics::Current() { return gCurrent; }

Graphics::Graphics(Window& window) : Graphics(window, Options{}) {}

Graphics::Graphics(Window& window, const Options& options)
    : window_(window), vsync_(options.vsync), readBack_(options.readBack) {
    if (!window.valid()) {
        failure_ = "no window to draw on";
        Log::Error("No window to draw on");
        return;
    }
    // Pixel art: nearest-neighbour scaling everywhere.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    std::vector<const char*> drivers;
    // The offscreen video driver has no GPU context to speak of. A browser
    // has WebGL, which is OpenGL ES 2, and only that is tried there: a
    // context made and dropped for a driver the browser lacks takes the
    // canvas's mouse and touch listeners with it (emscripten's GL removes
    // every listener on the canvas when a context goes).
    if (!options.forceSoftware && Window::VideoDriver() != "offscreen") {
        if (WebPlatform::isBrowser()) drivers = {"opengles2"};
        else drivers = {"opengl", "opengles2"};
    }
    // The last resort, and the sole candidate with forceSoftware or the offscreen video driver.
    drivers.push_back("software");
    for (const char* driver : drivers) {
        renderer_ = TryRenderer(window.sdl(), driver, vsync_);
        if (renderer_) {
            driverName_ = driver;
            break;
        }
        failure_ += std::string(failure_.empty() ? "" : "; ") + driver + ": " + SDL_GetError();
        Log::Info(std::string("Render driver \"") + driver + "\" is not available: " + SDL_GetError());
    }
    if (!renderer_) {
        Log::Error("Cannot create a renderer (" + failure_ + ")");
        return;
    }
    // Failures of drivers tried earlier do not matter once one has worked.
    failure_.clear();
    SDL_RenderSetLogicalSize(renderer_, kLogicalWidth, kLogicalHeight);
    frame_ = SDL_CreateTexture(renderer_, TargetFormat(), SDL_TEXTUREACCESS_TARGET, kLogicalWidth, kLogicalHeight);
    if (!frame_) {
        failure_ = std::string("cannot create the frame target: ") + SDL_GetError();
        Log::Error(std::string("Cannot create the frame target: ") + SDL_GetError());
        // Without a frame target the renderer is given up too, so that a null renderer_ is the one
        // sign of failure the other methods need to check.
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        return;
    }
    Log::Info("Rendering with the \"" + driverName_ + "\" driver" + (vsync_ ? ", vsync on" : ", vsync off"));
    // Registered after every step that can fail, so a Graphics that failed does not become current
    // and its destructor has nothing to undo.
    previous_ = gCurrent;
    gCurrent = this;
    UseTarget(nullptr);
    Clear({0, 0, 0, 1});
}

Graphics::~Graphics() {
    if (!renderer_) return;
    if (gCurrent == this) gCurrent = previous_;
    // Textures go before the renderer: SDL frees a renderer's textures along with it, and
    // destroying them afterwards would touch freed memory.
    for (auto& [texture, cached] : textures_) SDL_DestroyTexture(cached.texture);
    for (auto& [key, target] : targets_) SDL_DestroyTexture(target);
    SDL_DestroyTexture(frame_);
    SDL_DestroyRenderer(renderer_);
}

glm::vec2 Graphics::WindowToLogical(glm::vec2 windowPixels) const {
    if (!renderer_) return windowPixels;
    float x = 0, y = 0;
    // SDL works out the scaling and the bars around the logical area; the window point is rounded
    // to whole pixels first.
    SDL_RenderWindowToLogical(renderer_, static_cast<int>(std::lround(windowPixels.x)),
                              static_cast<int>(std::lround(windowPixels.y)), &x, &y);
    return {x, y};
}

glm::vec2 Graphics::LogicalToWindow(glm::vec2 logicalPixels) const {
    if (!renderer_) return logicalPixels;
    int x = 0, y = 0;
    SDL_RenderLogicalToWindow(renderer_, logicalPixels.x, logicalPixels.y, &x, &y);
    return {static_cast<float>(x), static_cast<float>(y)};
}

void Graphics::SetVSync(bool on) {
    if (!renderer_ || on == vsync_) return;
    // The browser paces the frames whatever the setting says.
    if (WebPlatform::isBrowser()) {
        vsync_ = on;
        return;
    }
    if (SDL_RenderSetVSync(renderer_, on ? 1 : 0) != 0) {
        Log::Warning(std::string("Cannot change vsync: ") + SDL_GetError());
        return;
    }
    // Stored after SDL has accepted the change, so a refused change can be asked for again instead
    // of being taken as already done.
    vsync_ = on;
}

// Returns the SDL copy of a picture, uploading it on first use and again whenever its revision
// differs from the cached one. The cache is keyed by the Texture's address, so ForgetTexture has
// to drop the entry before that address can belong to another picture. The cache owns the result;
// callers must not destroy it.
SDL_Texture* Graphics::TextureFor(const Texture& texture) {
    if (!renderer_) return nullptr;
    auto& cached = textures_[&texture];
    if (cached.texture && cached.revision == texture.revision()) return cached.texture;
    if (cached.texture) {
        FlushRun(); // a run drawn later must not see the new pixels
        // Updates the existing SDL texture in place, so pointers to it handed out earlier stay
        // valid.
        SDL_UpdateTexture(cached.texture, nullptr, texture.surface()->pixels, texture.surface()->pitch);
    } else {
        cached.texture = SDL_CreateTextureFromSurface(renderer_, texture.surface());
        if (!cached.texture) {
            Log::Error("Cannot upload the picture \"" + texture.name() + "\": " + SDL_GetError());
            // The lookup above inserted an empty entry; removing it leaves the next call to try
            // the upload again.
            textures_.erase(&texture);
            return nullptr;
        }
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    }
    cached.revision = texture.revision();
    return cached.texture;
}

void Graphics::ForgetTexture(const Texture* texture) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    // The run holds a bare pointer to this texture, so its waiting sprites are drawn before the
    // texture is destroyed.
    if (run_.texture == it->second.texture) FlushRun();
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
}

// SDL keeps these values with the texture until they are set again, so each direct draw sets its
// own tint instead of relying on what the last one left.
void Graphics::Tint(SDL_Texture* texture, const glm::vec4& color) {
    SDL_SetTextureColorMod(texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
    SDL_SetTextureAlphaMod(texture, ToByte(color.a));
}

void Graphics::SetDrawColor(const glm::vec4& color) {
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
}

void Graphics::DrawSprite(const Sprite& sprite, const SDL_FRect& dest, const glm::vec4& color, bool flipX,
                          bool flipY, float angleDegrees) {
    CopySprite(sprite, dest, color, flipX, flipY, angleDegrees, nullptr);
}

void Graphics::DrawSpritePivoted(const Sprite& sprite, const SDL_FRect& dest, const glm::vec4& color, bool flipX,
                                 bool flipY, float angleDegrees, SDL_FPoint pivot) {
    CopySprite(sprite, dest, color, flipX, flipY, angleDegrees, &pivot);
}

// Draws one sprite, at once or by adding it to the current run. A null pivot turns it about the
// centre of dest; a given pivot is measured from the top-left corner of dest.
void Graphics::CopySprite(const Sprite& sprite, const SDL_FRect& dest, const glm::vec4& color, bool flipX, bool flipY,
                          float angleDegrees, const SDL_FPoint* pivot) {
    if (!renderer_ || !sprite.texture || color.a <= 0.0f) return;
    SDL_Texture* texture = TextureFor(*sprite.texture);
    if (!texture) return;
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    const SDL_Color tint{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    // Blending an opaque pixel at full opacity writes it unchanged.
    const bool shortcut = shortcuts();
    // Opacity is judged on the rounded byte, the value SDL gets: an alpha of 0.999 becomes 255 and
    // counts as opaque.
    const SDL_BlendMode blend =
        shortcut && tint.a == 255 && sprite.opaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (batching_ && shortcut) {
        AddToRun(texture, blend, sprite, dest, tint, flip, angleDegrees, pivot);
        return;
    }
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_SetTextureBlendMode(texture, blend);
    if (flip == 0 && angleDegrees == 0.0f) {
        SDL_RenderCopyF(renderer_, texture, &sprite.rect, &dest);
    } else {
        SDL_RenderCopyExF(renderer_, texture, &sprite.rect, &dest, angleDegrees, pivot,
                          static_cast<SDL_RendererFlip>(flip));
    }
    // Every other use of a picture draws it blended.
    if (blend != SDL_BLENDMODE_BLEND) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

// Starts gathering sprites. A run is drawn on whatever target is set when it is flushed, and
// FillRect, DrawTexture, DrawSpriteSliced, Clear and UseTarget do not flush it. Call EndSprites
// before any of these, or the waiting sprites land on top of later drawing or on another target.
void Graphics::BeginSprites() {
    FlushRun();
    batching_ = true;
}

void Graphics::EndSprites() {
    FlushRun();
    batching_ = false;
}

void Graphics::AddToRun(SDL_Texture* texture, SDL_BlendMode blend, const Sprite& sprite, const SDL_FRect& dest,
                        SDL_Color tint, int flip, float angleDegrees, const SDL_FPoint* pivot) {
    // One geometry call takes one texture and one blend mode, so a change of either draws the run
    // so far. Sprites are not regrouped across such a change, which keeps overlapping ones in the
    // order they were drawn.
    if (run_.texture != texture || run_.blend != blend) {
        FlushRun();
        run_.texture = texture;
        run_.blend = blend;
    }
    // The corners and texture coordinates SDL_RenderCopyF and
    // SDL_RenderCopyExF compute (SDL 2.26, whose OpenGL renderers turn every
    // copy into this geometry), operation for operation in float, so that
    // the rasteriser gets the very same triangles.
    // SDL draws the part of the rectangle inside the picture, stretched.
    const SDL_Rect whole{0, 0, sprite.texture->width(), sprite.texture->height()};
    SDL_Rect src{};
    // A sprite rectangle wholly outside the picture adds nothing.
    if (!SDL_IntersectRect(&sprite.rect, &whole, &src)) return;
    const float tw = static_cast<float>(whole.w);
    const float th = static_cast<float>(whole.h);
    // Texture coordinates are fractions of the picture: a 16x16 frame at x = 32 in a 64 pixel wide
    // sheet runs from 0.5 to 0.75.
    const float minu = static_cast<float>(src.x) / tw;
    const float minv = static_cast<float>(src.y) / th;
    const float maxu = static_cast<float>(src.x + src.w) / tw;
    const float maxv = static_cast<float>(src.y + src.h) / th;
    float xy[8];
    const double angle = angleDegrees;
    // True for whole turns without a flip: 720 / 360 is exactly 2, while 90 / 360 = 0.25 truncates
    // to 0 and differs. Such sprites skip the trigonometry and its rounding.
    if (flip == 0 && static_cast<int>(angle / 360) == angle / 360) {
        const float minx = dest.x;
        const float miny = dest.y;
        const float maxx = dest.x + dest.w;
        const float maxy = dest.y + dest.h;
        const float corners[8] = {minx, miny, maxx, miny, maxx, maxy, minx, maxy};
        std::copy(corners, corners + 8, xy);
    } else {
        const float radians = static_cast<float>((M_PI * angle) / 180.0);
        const float s = std::sin(radians);
        const float c = std::cos(radians);
        const SDL_FPoint center = pivot ? *pivot : SDL_FPoint{dest.w / 2.0f, dest.h / 2.0f};
        const float cx = center.x + dest.x;
        const float cy = center.y + dest.y;
        const bool h = (flip & SDL_FLIP_HORIZONTAL) != 0;
        const bool v = (flip & SDL_FLIP_VERTICAL) != 0;
        // A flip swaps the edges of the rectangle and leaves the texture coordinates alone: with x
        // = 10 and w = 16, minx becomes 26 and maxx 10. The pivot was taken from the unflipped
        // dest, so it stays in place.
        const float minx = h ? dest.x + dest.w : dest.x;
        const float maxx = h ? dest.x : dest.x + dest.w;
        const float miny = v ? dest.y + dest.h : dest.y;
        const float maxy = v ? dest.y : dest.y + dest.h;
        const float sMinx = s * (minx - cx), sMiny = s * (miny - cy), sMaxx = s * (maxx - cx), sMaxy = s * (maxy - cy);
        const float cMinx = c * (minx - cx), cMiny = c * (miny - cy), cMaxx = c * (maxx - cx), cMaxy = c * (maxy - cy);
        // Each corner is rotated about (cx, cy), in the order top left, top right, bottom right,
        // bottom left as before any flip. Since y points down, a positive angle turns clockwise:
        // at 90 degrees a point to the right of the pivot moves below it.
        const float corners[8] = {(cMinx - sMiny) + cx, (sMinx + cMiny) + cy, (cMaxx - sMiny) + cx, (sMaxx + cMiny) + cy,
                                  (cMaxx - sMaxy) + cx, (sMaxx + cMaxy) + cy, (cMinx - sMaxy) + cx, (sMinx + cMaxy) + cy};
        std::copy(corners, corners + 8, xy);
    }
    const float uv[8] = {minu, minv, maxu, minv, maxu, maxv, minu, maxv};
    // Indices count from the start of the run: with two sprites already in it, first is 8 and this
    // one adds 8, 9, 11, 9, 11, 10.
    const int first = static_cast<int>(run_.vertices.size());
    for (int i = 0; i < 4; ++i) {
        // The tint travels with the vertices, because SDL_RenderGeometry ignores the texture's
        // colour and alpha modulation. That lets sprites of different tints share a run.
        run_.vertices.push_back({{xy[2 * i], xy[2 * i + 1]}, tint, {uv[2 * i], uv[2 * i + 1]}});
    }
    // The OpenGL renderers' order of a rectangle's two triangles.
    for (int k : {0, 1, 3, 1, 3, 2}) run_.indices.push_back(first + k);
}

// Draws the gathered sprites in one call and empties the run. Calling it with nothing gathered is
// harmless, so callers need not check.
void Graphics::FlushRun() {
    if (run_.vertices.empty()) return;
    SDL_SetTextureBlendMode(run_.texture, run_.blend);
    SDL_RenderGeometry(renderer_, run_.texture, run_.vertices.data(), static_cast<int>(run_.vertices.size()),
                       run_.indices.data(), static_cast<int>(run_.indices.size()));
    if (run_.blend != SDL_BLENDMODE_BLEND) SDL_SetTextureBlendMode(run_.texture, SDL_BLENDMODE_BLEND);
    // Clearing keeps the allocated capacity for the next run.
    run_.vertices.clear();
    run_.indices.clear();
    run_.texture = nullptr;
}

void Graphics::DrawSpriteSliced(const Sprite& sprite, const SDL_FRect& dest, const glm::vec4& color, int border) {
    DrawSpriteSliced(sprite, dest, color, border, 1.0f);
}

// Draws the sprite as a 3x3 grid: the corners keep their scaled size, the edges stretch along one
// axis and the middle along both. The border is in source pixels, and scale sets how large it
// appears.
void Graphics::DrawSpriteSliced(const Sprite& sprite, const SDL_FRect& dest, const glm::vec4& color, int border,
                                float scale) {
    if (!renderer_ || !sprite.texture || color.a <= 0.0f) return;
    SDL_Texture* texture = TextureFor(*sprite.texture);
    if (!texture) return;
    const SDL_Rect& r = sprite.rect;
    // At most half the shorter side, so opposite borders do not overlap: a 10x10 sprite with
    // border 8 gets 5, and its middle cells, now empty, are skipped below.
    const int b = std::clamp(border, 0, std::min(r.w, r.h) / 2);
    if (b == 0) {
        DrawSprite(sprite, dest, color);
        return;
    }
    Tint(texture, color);
    // The drawn border never exceeds half the destination.
    const float db = std::min({b * scale, dest.w / 2.0f, dest.h / 2.0f});
    // The four cut positions on each axis; cell i lies between cuts i and i + 1. A 16 pixel wide
    // sprite at x = 0 with border 4 is cut at 0, 4, 12 and 16.
    const int sx[4] = {r.x, r.x + b, r.x + r.w - b, r.x + r.w};
    const int sy[4] = {r.y, r.y + b, r.y + r.h - b, r.y + r.h};
    const float dx[4] = {dest.x, dest.x + db, dest.x + dest.w - db, dest.x + dest.w};
    const float dy[4] = {dest.y, dest.y + db, dest.y + dest.h - db, dest.y + dest.h};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
        }
    }
}

void Graphics::FillRect(const SDL_FRect& rect, const glm::vec4& color) {
    if (!renderer_ || color.a <= 0.0f) return;
    // The blend mode is shared state of the renderer that other drawing may have changed, so it is
    // set for each fill.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SetDrawColor(color);
    SDL_RenderFillRectF(renderer_, &rect);
}

void Graphics::DrawTexture(SDL_Texture* texture, const SDL_FRect& dest, const glm::vec4& color) {
    if (!renderer_ || !texture || color.a <= 0.0f) return;
    Tint(texture, color);
    SDL_RenderCopyF(renderer_, texture, nullptr, &dest);
}

// Fills the whole current target; SDL does not blend a clear, so an alpha below 1 is written as it
// is.
void Graphics::Clear(const glm::vec4& color) {
    if (!renderer_) return;
    SetDrawColor(color);
    SDL_RenderClear(renderer_);
}

void Graphics::BeginFrame() {
    if (!renderer_) return;
    int w = 0, h = 0;
    // Only the OpenGL renderers blend the same on the window as on a
    // texture; the software renderer's blitters round differently there.
    direct_ = !readBack_ && driverName_ != "software" && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 &&
              w == kLogicalWidth && h == kLogicalHeight;
    // Comes after direct_ is settled, because UseTarget reads it. Present and ReadPixels use the
    // same value, so the whole frame keeps to one place.
    UseTarget(nullptr);
    Clear({0, 0, 0, 1});
}

// A null target means the frame itself: the window when direct_ is set, otherwise frame_.
void Graphics::UseTarget(SDL_Texture* target) {
    if (!renderer_) return;
    SDL_SetRenderTarget(renderer_, target ? target : direct_ ? nullptr : frame_);
}

int Graphics::AddOverlayLayer(int order, std::function<void(Graphics&)> draw) {
    const int id = nextLayerId_++;
    Layer layer{id, order, std::move(draw)};
    // Finds the place after all layers of the same order, so equal orders draw in the order they
    // were added: a new 10 among 0, 10, 20 goes just before the 20.
    auto at = std::upper_bound(layers_.begin(), layers_.end(), order,
                               [](int o, const Layer& l) { return o < l.order; });
    layers_.insert(at, std::move(layer));
    return id;
}

void Graphics::RemoveOverlayLayer(int id) {
    std::erase_if(layers_, [id](const Layer& l) { return l.id == id; });
}

void Graphics::DrawOverlays() {
    if (!renderer_) return;
    // A layer may add or remove layers while drawing; walk a snapshot of ids.
    std::vector<int> ids;
    ids.reserve(layers_.size());
    for (const auto& layer : layers_) ids.push_back(layer.id);
    for (int id : ids) {
        // Looked up afresh each time, since an earlier layer may have changed the list. A layer
        // removed meanwhile is skipped, and one added meanwhile waits for the next call.
        auto it = std::find_if(layers_.begin(), layers_.end(), [id](const Layer& l) { return l.id == id; });
        if (it == layers_.end()) continue;
        auto draw = it->draw; // the layer may remove itself
        // The layer before may have left another target set.
        UseTarget(nullptr);
        try {
            draw(*this);
        } catch (const std::exception& e) {
            Log::Error(std::string("An overlay failed to draw: ") + e.what());
        }
    }
    UseTarget(nullptr);
}

// Shows the finished frame. When it was drawn on the window there is nothing to copy; otherwise
// frame_ is scaled onto the window first.
void Graphics::Present() {
    if (!renderer_) return;
    if (direct_) {
        SDL_RenderPresent(renderer_);
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Blackens the whole window, including any bars the scaled frame leaves uncovered.
    SDL_RenderClear(renderer_);
    // The frame replaces what is there; with blending, pixels whose alpha fell below 1 would come
    // out darker over the black.
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    // Leaves the frame selected again, so later drawing does not go to the window by accident.
    UseTarget(nullptr);
}

void Graphics::Finish() {
    if (!renderer_) return;
    // SDL queues its draw commands; they must be handed to the driver first, or glFinish would not
    // wait for them.
    SDL_RenderFlush(renderer_);
    // The OpenGL renderers draw on the GL context SDL made current; glFinish
    // returns once the drawing is done.
    if (driverName_ == "opengl" || driverName_ == "opengles2") {
        using FinishFn = void (*)();
        // Looked up once per process and then reused.
        static FinishFn finish = reinterpret_cast<FinishFn>(SDL_GL_GetProcAddress("glFinish"));
        if (finish) finish();
    }
}

// Returns the frame as rows of four-byte RGBA pixels, top row first, or an empty vector on
// failure. Sprites still waiting in a run are not included.
std::vector<std::uint32_t> Graphics::ReadPixels() {
    std::vector<std::uint32_t> pixels;
    if (!renderer_) return pixels;
    // The caller's target is put back at the end, so a read in the middle of drawing does not
    // redirect what follows.
    SDL_Texture* was = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, direct_ ? nullptr : frame_);
    pixels.resize(static_cast<std::size_t>(kLogicalWidth) * kLogicalHeight);
    const SDL_Rect all{0, 0, kLogicalWidth, kLogicalHeight};
    if (SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGBA32, pixels.data(), kLogicalWidth * 4) != 0) {
        Log::Error(std::string("Cannot read the frame back: ") + SDL_GetError());
        pixels.clear();
    }
    SDL_SetRenderTarget(renderer_, was);
    return pixels;
}

bool Graphics::Screenshot(const std::string& path) {
    auto pixels = ReadPixels();
    if (pixels.empty()) return false;
    // The surface borrows the memory of pixels instead of copying it, so the vector must outlive
    // the surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kLogicalWidth, kLogicalHeight, 32,
                                                              kLogicalWidth * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("Cannot make the screenshot: ") + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) Log::Error("Cannot write the screenshot " + path + ": " + IMG_GetError());
    else Log::Info("Screenshot written to " + path);
    SDL_FreeSurface(surface);
    return ok;
}

Uint32 Graphics::TargetFormat() const {
    // The same eight bits a channel either way. Mesa's software rasteriser
    // (llvmpipe) draws rectangles on a BGRA target much faster and drops
    // what an opaque rectangle covers, as it does on a window's back buffer.
    // OpenGL ES has no BGRA textures (SDL would swap channels in shaders),
    // and the software renderer keeps the format its blitters were checked with.
    return driverName_ == "opengl" ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32;
}

// Hands out a render target of the logical size, created on the first request for a key and shared
// by later requests with the same key. It belongs to Graphics until destruction. Its contents
// carry over between uses and are undefined when new, so clear it before drawing.
SDL_Texture* Graphics::LogicalTarget(const std::string& key) {
    if (!renderer_) return nullptr;
    if (auto it = targets_.find(key); it != targets_.end()) return it->second;
    SDL_Texture* target =
        SDL_CreateTexture(renderer_, TargetFormat(), SDL_TEXTUREACCESS_TARGET, kLogicalWidth, kLogicalHeight);
    if (!target) {
        Log::Error("Cannot create the render target \"" + key + "\": " + SDL_GetError());
        // Nothing is stored on failure, so the next request tries again.
        return nullptr;
    }
    targets_[key] = target;
    return target;
}

} // namespace quillmere::platform

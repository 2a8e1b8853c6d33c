#pragma once

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

#include <SDL.h>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quillmere::platform {

class Window;

/// The drawing surface of the running game: an SDL renderer on the game's
/// window at a fixed logical resolution (1280x720), letterboxed and scaled
/// with nearest-neighbour filtering so pixel art stays crisp. There is none
/// with --headless and in most tests (Current() is null).
///
/// Screen-space drawing is in logical pixels, origin top-left, y down.
class Graphics final {
public:
    static constexpr int kLogicalWidth = 1280;
    static constexpr int kLogicalHeight = 720;

    struct Options {
        bool vsync = true;
        /// Forces SDL's "software" renderer (also chosen by itself on the
        /// offscreen video driver, where there is no GPU context).
        bool forceSoftware = false;
        /// Keeps every frame in a texture of its own, so that it can still be
        /// read back after it was shown (--screenshot). Otherwise a window of
        /// exactly the logical size is drawn on directly.
        bool readBack = false;
    };

    /// Creates the renderer on the window, preferring "opengl", then
    /// "opengles2", then "software"; logs which one runs. Becomes Current().
    /// On failure valid() is false and Current() stays as it was.
    Graphics(Window& window, const Options& options);
    explicit Graphics(Window& window);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    static Graphics* Current();

    bool valid() const { return renderer_ != nullptr; }
    SDL_Renderer* renderer() const { return renderer_; }
    /// The SDL render driver in use ("opengl", "opengles2", "software").
    const std::string& driverName() const { return driverName_; }
    glm::ivec2 logicalSize() const { return {kLogicalWidth, kLogicalHeight}; }
    /// Window pixels (as mouse events report them) to logical pixels, through
    /// the letterbox. Points in the black bars map outside 0..logicalSize.
    glm::vec2 WindowToLogical(glm::vec2 windowPixels) const;
    glm::vec2 LogicalToWindow(glm::vec2 logicalPixels) const;

    void SetVSync(bool on);
    bool vsync() const { return vsync_; }

    /// Cached GPU texture of a picture (made on first use, refreshed when the
    /// picture's revision changes). Null when it cannot be made.
    SDL_Texture* TextureFor(const Texture& texture);
    /// Drops the GPU copy of a picture (its Texture is going away).
    void ForgetTexture(const Texture* texture);

    // Screen-space drawing (UI, overlays, and the world after the camera) ---
    /// The sprite stretched over dest, tinted and faded by color, flipped,
    /// turned clockwise by angleDegrees about the centre of dest.
    void DrawSprite(const Sprite& sprite, const SDL_FRect& dest, const glm::vec4& color, bool flipX = false,
                    bool flipY = false, float angleDegrees = 0.0f);
    /// Like DrawSprite, turning clockwise on screen about pivot (a point of
    /// dest, from its top-left corner); used for world sprites.
    void DrawSpritePivoted(const Sprite& sprite, const SDL_FRect& dest, const glm::vec4& color, bool flipX,
                           bool flipY, float angleDegrees, SDL_FPoint pivot);
    /// Nine-slice: the corners of border texture pixels keep their size
    /// drawn border logical pixels), edges and centre stretch.
    void DrawSpriteSliced(const Sprite& sprite, const SDL_FRect& dest, const glm::vec4& color, int border);
    void FillRect(const SDL_FRect& rect, const glm::vec4& color);
    /// Any SDL texture (e.g. rendered text), tinted and faded by color.
    void DrawTexture(SDL_Texture* texture, const SDL_FRect& dest, const glm::vec4& color);
    /// Nine-slice with the border drawn scale logical pixels per texture pixel.
    void DrawSpriteSliced(const Sprite& sprite, const SDL_FRect& dest, const glm::vec4& color, int border,
                          float scale);
    /// Clears the current target to a colour.
    void Clear(const glm::vec4& color);

    /// Sprites drawn from BeginSprites to EndSprites (DrawSprite,
    /// DrawSpritePivoted; nothing else in between) reach the renderer as one
    /// draw per run of consecutive sprites of one texture and blend mode, in
    /// their order. Drawing stays as it was without this.
    void BeginSprites();
    void EndSprites();
    /// Shortcuts on the OpenGL renderers (on by default): sprite runs sent
    /// as one draw, and a fully opaque sprite at full opacity written
    /// without blending, which gives the same pixels and lets the
    /// rasteriser skip what it covers. Off, every sprite goes through SDL's
    /// own copy, blended (tests compare the two). The software renderer
    /// never takes them: its blitters round differently.
    void SetShortcuts(bool on) { shortcutsWanted_ = on; }
    bool shortcuts() const { return shortcutsWanted_ && driverName_ != "software"; }

    /// Starts a frame: the frame is current and black. With an OpenGL
    /// renderer on a window of exactly the logical size (no letterbox, no
    /// scaling) the frame is the window's back buffer: the same pixels, two
    /// full-screen passes fewer. Otherwise it is a logical-size texture that
    /// Present scales into the window.
    void BeginFrame();
    /// Makes a render target current; null is the frame.
    void UseTarget(SDL_Texture* target);
    /// This frame is drawn straight on the window's back buffer.
    bool drawsDirect() const { return direct_; }

    /// Layers drawn after the world and its lights, in order of `order`
    /// (equal orders: in order of adding). The callback runs every rendered
    /// frame. Returns an id for RemoveOverlayLayer.
    int AddOverlayLayer(int order, std::function<void(Graphics&)> draw);
    void RemoveOverlayLayer(int id);
    /// Runs the overlay layers (RenderService calls this once a frame).
    void DrawOverlays();

    /// Scales the frame into the window (letterboxed, nearest-neighbour) if
    /// it was drawn apart, and shows it.
    void Present();
    /// Waits until the drawing asked for so far is done (for --stats, which
    /// tells drawing apart from the wait for the display's refresh).
    void Finish();
    /// Why the renderer could not be made (empty while valid()).
    const std::string& failure() const { return failure_; }
    /// Writes the last drawn frame as a PNG at logical resolution (also
    /// after Present); false (logged) on failure.
    bool Screenshot(const std::string& path);
    /// The current frame's pixels in RGBA32, logicalSize() large; empty on failure.
    std::vector<std::uint32_t> ReadPixels();

    /// A render target at logical size (the light map); owned by Graphics.
    SDL_Texture* LogicalTarget(const std::string& key);

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        unsigned revision = 0;
    };
    struct Layer {
        int id;
        int order;
        std::function<void(Graphics&)> draw;
    };

    /// Sprites waiting to be sent as one draw: one texture and blend mode.
    struct SpriteRun {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };

    void SetDrawColor(const glm::vec4& color);
    /// The pixel format of the frame and of logical-size targets.
    Uint32 TargetFormat() const;
    /// Adds a copy to the run as the four corners SDL's own copy would make.
    void AddToRun(SDL_Texture* texture, SDL_BlendMode blend, const Sprite& sprite, const SDL_FRect& dest,
                  SDL_Color tint, int flip, float angleDegrees, const SDL_FPoint* pivot);
    void FlushRun();
    /// DrawSprite and DrawSpritePivoted: a null pivot turns about the centre of dest.
    void CopySprite(const Sprite& sprite, const SDL_FRect& dest, const glm::vec4& color, bool flipX, bool flipY,
                    float angleDegrees, const SDL_FPoint* pivot);
    static void Tint(SDL_Texture* texture, const glm::vec4& color);

    Window& window_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;
    std::string driverName_;
    std::string failure_;
    bool vsync_ = true;
    bool readBack_ = false;
    bool direct_ = false;
    Graphics* previous_ = nullptr;
    std::map<const Texture*, CachedTexture> textures_;
    std::map<std::string, SDL_Texture*> targets_;
    std::vector<Layer> layers_;
    int nextLayerId_ = 1;
    SpriteRun run_;
    bool batching_ = false;
    bool shortcutsWanted_ = true;
};

} // namespace quillmere::platform

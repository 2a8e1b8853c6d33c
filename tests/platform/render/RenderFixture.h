#pragma once

#include "platform/EngineFixture.h"
#include "platform/render/AssetManager.h"
#include "platform/render/Graphics.h"
#include "platform/render/Sprite.h"
#include "platform/render/Window.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace quillmere::testing {

/// A hidden offscreen window twice the canvas's size with its renderer: the
/// window's pixels are then not the canvas's logical pixels. Made first in
/// a fixture, it stands before anything the fixture wakes.
struct WideWindow {
    WideWindow() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform::Window::Options options;
        options.hidden = true;
        options.width = 2 * platform::Graphics::kLogicalWidth;
        options.height = 2 * platform::Graphics::kLogicalHeight;
        window = std::make_unique<platform::Window>(options);
        platform::Graphics::Options graphicsOptions;
        graphicsOptions.vsync = false;
        graphicsOptions.forceSoftware = true;
        graphics = std::make_unique<platform::Graphics>(*window, graphicsOptions);
        // Drawn to the window itself rather than the canvas-sized frame, the
        // renderer reports the window's pixels, as a window's renderer does
        // between frames.
        if (graphics->valid()) SDL_SetRenderTarget(graphics->renderer(), nullptr);
    }
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Graphics> graphics;
};

/// An engine with a hidden offscreen window and the software renderer, for
/// tests that draw a frame and read its pixels back.
class RenderTest : public EngineTest {
protected:
    RenderTest() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform::Window::Options options;
        options.hidden = true;
        window_ = std::make_unique<platform::Window>(options);
        platform::Graphics::Options graphicsOptions;
        graphicsOptions.vsync = false;
        graphicsOptions.forceSoftware = true;
        graphics_ = std::make_unique<platform::Graphics>(*window_, graphicsOptions);
    }
    ~RenderTest() override {
        graphics_.reset();
        window_.reset();
    }

    /// A one-colour square picture registered under name (16 px = 1 unit).
    static std::shared_ptr<const platform::Sprite> SolidSprite(const std::string& name, SDL_Color c, int size = 16) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        auto sprite = std::make_shared<platform::Sprite>();
        sprite->name = name;
        sprite->texture = platform::Texture::FromSurface(s, name);
        sprite->rect = {0, 0, size, size};
        platform::AssetManager::Instance().AddSprite(sprite);
        return sprite;
    }

    struct Rgba {
        int r, g, b, a;
    };
    Rgba Pixel(const std::vector<std::uint32_t>& pixels, int x, int y) const {
        const std::size_t at = static_cast<std::size_t>(y) * platform::Graphics::kLogicalWidth + static_cast<std::size_t>(x);
        if (x < 0 || y < 0 || x >= platform::Graphics::kLogicalWidth || at >= pixels.size()) {
            // No frame read back (the renderer failed, or its driver cannot
            // read): a failure that says so, not a read past the end.
            ADD_FAILURE() << "no pixel " << x << "," << y << " in a frame of " << pixels.size() << " pixels ("
                          << (graphics_ && graphics_->valid() ? "the renderer reads nothing back"
                                                              : "no renderer: " + (graphics_ ? graphics_->failure() : ""))
                          << ")";
            return {0, 0, 0, 0};
        }
        const std::uint32_t p = pixels[at];
        // RGBA32 is r, g, b, a in memory order.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&p);
        return {bytes[0], bytes[1], bytes[2], bytes[3]};
    }

    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<platform::Graphics> graphics_;
};

} // namespace quillmere::testing

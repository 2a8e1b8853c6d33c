// One rendered frame of a busy room: 500 sprites, 10 lights and a HUD of 30
// rectangles and text-sized pictures at 1280x720. Runs on whatever video
// driver SDL_VIDEODRIVER names (offscreen by default, where the software
// renderer draws); under Xvfb the "opengl" driver is measured as well.
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/render/AssetManager.h"
#include "platform/render/Camera2D.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light2D.h"
#include "platform/render/RenderService.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace quillmere::platform;

std::shared_ptr<const Sprite> Solid(const std::string& name, SDL_Color c, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    // A little texture so blits are not trivially uniform.
    for (int y = 0; y < h; y += 3) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = y % 4; x < w; x += 4) row[x] = SDL_MapRGBA(s->format, c.r / 2, c.g / 2, c.b / 2, 255);
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->texture = Texture::FromSurface(s, name);
    sprite->rect = {0, 0, w, h};
    return sprite;
}

void RenderFrame(benchmark::State& state, bool forceSoftware) {
    Log::SetQuiet(std::getenv("QUILLMERE_BENCH_LOG") == nullptr);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine engine;
    Scene& scene = engine.CreateEmptyScene(1, "bench");
    Window::Options wo;
    wo.hidden = true;
    Graphics::Options go;
    go.vsync = false;
    go.forceSoftware = forceSoftware;
    // Making a GL context on a display that is busy (another program
    // starting or closing its own) now and then fails once: try again a
    // few times, and say why if it never works.
    std::unique_ptr<Window> window;
    std::unique_ptr<Graphics> made;
    std::string why;
    for (int attempt = 0; attempt < 5; ++attempt) {
        made.reset();
        window = std::make_unique<Window>(wo);
        if (!window->valid()) {
            why = std::string("no window on the \"") + Window::VideoDriver() + "\" video driver: " + SDL_GetError();
        } else {
            made = std::make_unique<Graphics>(*window, go);
            if (made->valid()) break;
            why = "no renderer: " + made->failure();
        }
        SDL_Delay(50);
    }
    if (!made || !made->valid()) {
        state.SkipWithError(why.c_str());
        return;
    }
    Graphics& graphics = *made;
    scene.CreateObject("Camera").AddComponent<Camera2D>();

    auto floor = Solid("bench/floor", {90, 80, 110, 255}, 16, 16);
    auto prop = Solid("bench/prop", {160, 140, 90, 255}, 16, 32);
    // 21 x 13 = 273 floor tiles covering the view, then 227 props over them.
    int count = 0;
    for (int y = -6; y <= 6; ++y) {
        for (int x = -10; x <= 10; ++x, ++count) {
            auto& tile = scene.CreateObject("Tile");
            tile.transform().localPosition = {static_cast<float>(x), static_cast<float>(y), 0.0f};
            tile.AddComponent<SpriteRenderer>().SetSprite(floor);
        }
    }
    for (int i = 0; count < 500; ++i, ++count) {
        auto& thing = scene.CreateObject("Prop");
        thing.transform().localPosition = {static_cast<float>(i % 20) - 9.5f, static_cast<float>(i / 20) - 5.5f, 0.0f};
        thing.transform().localRotation = (i % 7 == 0) ? 15.0f : 0.0f;
        auto& r = thing.AddComponent<SpriteRenderer>();
        r.SetSprite(prop);
        r.sortingOrder = 1;
        r.flipX = i % 2 == 0;
    }
    // The flashlight, a room light and eight smaller glows.
    for (int i = 0; i < 10; ++i) {
        auto& holder = scene.CreateObject("Light");
        holder.transform().localPosition = {static_cast<float>(i % 5) * 4.0f - 8.0f, i < 5 ? 2.0f : -2.0f, 0.0f};
        holder.transform().localRotation = static_cast<float>(i * 36);
        auto& light = holder.AddComponent<Light2D>();
        light.lightType = i == 0 ? Light2D::LightType::Global : (i % 2 ? Light2D::LightType::Spot : Light2D::LightType::Point);
        light.intensity = i == 0 ? 0.2f : 0.8f;
        light.pointLightOuterRadius = i == 1 ? 8.0f : 3.0f;
    }
    // HUD: 15 panels and 15 text-sized pictures.
    auto text = Solid("bench/text", {230, 230, 230, 255}, 180, 22);
    SDL_Texture* textTexture = graphics.TextureFor(*text->texture);
    graphics.AddOverlayLayer(0, [&](Graphics& g) {
        for (int i = 0; i < 15; ++i) {
            const float x = 20.0f + static_cast<float>(i % 5) * 250.0f;
            const float y = 20.0f + static_cast<float>(i / 5) * 230.0f;
            g.FillRect({x, y, 220, 40}, {0.05f, 0.05f, 0.1f, 0.7f});
            g.DrawTexture(textTexture, {x + 10, y + 9, 180, 22}, {1, 1, 1, 1});
        }
    });

    RenderService service;
    service.SetLighting(state.range(0) != 0);
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    for (auto _ : state) {
        service.Render(graphics);
        // Reading a pixel back waits for the GPU to finish the frame.
        SDL_RenderReadPixels(graphics.renderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }
    state.counters["sprites"] = service.lastCounts().sprites;
    state.counters["lights"] = service.lastCounts().lights;
    state.SetLabel(graphics.driverName() + " on " + Window::VideoDriver() +
                   (graphics.drawsDirect() ? ", straight to the window" : ", through a frame texture"));
}

void BM_RenderFrame(benchmark::State& state) { RenderFrame(state, false); }
void BM_RenderFrameSoftware(benchmark::State& state) { RenderFrame(state, true); }

// Argument: lighting on (1) or off (0).
BENCHMARK(BM_RenderFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrameSoftware)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

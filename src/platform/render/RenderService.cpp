#include "platform/render/RenderService.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/render/Camera2D.h"
#include "platform/render/FrameBrightness.h"
#include "platform/render/FrameStats.h"
#include "platform/render/GlobalLight2D.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light2D.h"
#include "platform/render/SpriteRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace quillmere::platform {
namespace {

constexpr float kW = static_cast<float>(Graphics::kLogicalWidth);
constexpr float kH = static_cast<float>(Graphics::kLogicalHeight);

bool DrawsBefore(const SpriteRenderer* a, const SpriteRenderer* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    const float za = a->transform().position().z;
    const float zb = b->transform().position().z;
    if (za != zb) return za > zb;
    return a->serial() < b->serial();
}

} // namespace

void RenderService::EndFrame(Engine&) {
    if (Graphics* graphics = Graphics::Current(); graphics && graphics->valid()) Render(*graphics);
}

void RenderService::Render(Graphics& graphics) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const ViewTransform view = ViewTransform::Of(Camera2D::Main());
    // The light map first, on its own target: the frame is then drawn from
    // its clear to the end without a switch of target (each switch makes
    // Mesa's software rasteriser start over and wake its threads).
    counts_.lights = lighting_ ? lightMap_.Draw(graphics, view, Light2D::Live(), GlobalLight2D::Ambient()) : 0;
    graphics.BeginFrame();
    counts_.sprites = DrawSprites(graphics, view, false);
    if (lighting_) lightMap_.Composite(graphics);
    counts_.sprites += DrawSprites(graphics, view, true);
    graphics.DrawOverlays();
    FinishFrame(graphics);
    // With --stats the drawing is waited for here, so that what Present
    // then takes is the wait for the display alone.
    if (stats_) graphics.Finish();
    const Uint64 drawn = SDL_GetPerformanceCounter();
    if (present_) graphics.Present();
    const Uint64 end = SDL_GetPerformanceCounter();
    const auto seconds = [](Uint64 ticks) {
        return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
    };
    lastDrawSeconds_ = seconds(end - start);
    lastPresentSeconds_ = seconds(end - drawn);
    if (stats_) {
        stats_->AddDraw(seconds(drawn - start));
        if (present_) stats_->AddPresent(lastPresentSeconds_);
    }
}

void RenderService::FinishFrame(Graphics& graphics) {
    // The frame is complete here (world, lights, interface) and about to be
    // shown; a step that adjusts the whole finished frame goes here, last:
    // the player's brightness, which the light map never sees.
    FrameBrightness::Apply(graphics);
}

int RenderService::DrawSprites(Graphics& graphics, const ViewTransform& view, bool unlit) {
    order_.clear();
    for (SpriteRenderer* r : SpriteRenderer::Live()) {
        if (r->unlit == unlit && r->drawable()) order_.push_back(r);
    }
    std::sort(order_.begin(), order_.end(), DrawsBefore);
    int drawn = 0;
    graphics.BeginSprites();
    for (const SpriteRenderer* r : order_) {
        const Sprite& sprite = *r->currentSprite();
        const Transform& t = r->transform();
        const glm::vec3 scale = t.lossyScale();
        const glm::vec2 size = sprite.worldSize() * glm::abs(glm::vec2(scale)) / view.unitsPerPixel;
        if (size.x <= 0.0f || size.y <= 0.0f) continue;
        const glm::vec2 at = view.WorldToLogical(glm::vec2(t.position()));
        const float rotation = t.rotation();
        const SDL_FPoint pivot{sprite.pivot.x * size.x, (1.0f - sprite.pivot.y) * size.y};
        SDL_FRect dest{at.x - pivot.x, at.y - pivot.y, size.x, size.y};
        if (rotation == 0.0f) {
            // Whole logical pixels on both edges: no shimmer, no seams between tiles.
            const float left = std::round(dest.x);
            const float top = std::round(dest.y);
            dest = {left, top, std::round(dest.x + dest.w) - left, std::round(dest.y + dest.h) - top};
        }
        const float reach = rotation == 0.0f ? 0.0f : std::max(size.x, size.y);
        if (dest.x - reach >= kW || dest.y - reach >= kH || dest.x + dest.w + reach <= 0.0f ||
            dest.y + dest.h + reach <= 0.0f) {
            continue;
        }
        const bool flipX = r->flipX != (scale.x < 0.0f);
        const bool flipY = r->flipY != (scale.y < 0.0f);
        graphics.DrawSpritePivoted(sprite, dest, r->color, flipX, flipY, -rotation, pivot);
        ++drawn;
    }
    graphics.EndSprites();
    return drawn;
}

} // namespace quillmere::platform

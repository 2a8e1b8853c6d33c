#include "platform/render/LightMap.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/render/Graphics.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace quillmere::platform {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kW = static_cast<float>(Graphics::kLogicalWidth);
constexpr float kH = static_cast<float>(Graphics::kLogicalHeight);

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

bool OnScreen(const SDL_FRect& r) { return r.x < kW && r.y < kH && r.x + r.w > 0.0f && r.y + r.h > 0.0f; }

/// Adds a texture once per pass so colours brighter than 1 still add up.
void AddTexture(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dest,
                double angle, const SDL_FPoint* center, glm::vec3 contribution) {
    const float peak = std::max({contribution.r, contribution.g, contribution.b});
    if (peak <= 0.0f) return;
    const int passes = std::clamp(static_cast<int>(std::ceil(peak)), 1, 4);
    const glm::vec3 each = contribution / static_cast<float>(passes);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
    SDL_SetTextureColorMod(texture, Byte(each.r), Byte(each.g), Byte(each.b));
    SDL_SetTextureAlphaMod(texture, 255);
    for (int i = 0; i < passes; ++i) {
        if (angle == 0.0) SDL_RenderCopyF(renderer, texture, src, &dest);
        else SDL_RenderCopyExF(renderer, texture, src, &dest, angle, center, SDL_FLIP_NONE);
    }
}

} // namespace

float LightMap::Falloff(glm::vec2 local, float innerRadiusRatio, float innerAngle, float outerAngle) {
    const float r = std::sqrt(local.x * local.x + local.y * local.y);
    if (r >= 1.0f) return 0.0f;
    const float inner = std::clamp(innerRadiusRatio, 0.0f, 0.999f);
    const float radial = r <= inner ? 1.0f : 1.0f - Smooth((r - inner) / (1.0f - inner));
    const float outerHalf = std::clamp(outerAngle, 0.0f, 360.0f) * 0.5f;
    const float innerHalf = std::clamp(innerAngle, 0.0f, outerHalf * 2.0f) * 0.5f;
    if (outerHalf >= 180.0f && innerHalf >= 180.0f) return radial;
    if (r < 1e-6f) return radial;
    const float off = std::abs(std::atan2(local.x, local.y)) * 180.0f / kPi; // 0 along +y
    float angular = 0.0f;
    if (off <= innerHalf) angular = 1.0f;
    else if (off < outerHalf) angular = 1.0f - Smooth((off - innerHalf) / (outerHalf - innerHalf));
    return radial * angular;
}

std::shared_ptr<Texture> LightMap::ShapeFor(float innerRadiusRatio, float innerAngle, float outerAngle) {
    // Close parameters share a shape: 1/128 of the radius, half a degree.
    const Key key{static_cast<int>(std::lround(std::clamp(innerRadiusRatio, 0.0f, 1.0f) * 128.0f)),
                  static_cast<int>(std::lround(std::clamp(innerAngle, 0.0f, 360.0f) * 2.0f)),
                  static_cast<int>(std::lround(std::clamp(outerAngle, 0.0f, 360.0f) * 2.0f))};
    if (auto it = shapes_.find(key); it != shapes_.end()) return it->second;
    if (shapes_.size() >= kMaxShapes) shapes_.clear(); // a cone animated through many sizes

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kShapeSize, kShapeSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    const float ratio = static_cast<float>(std::get<0>(key)) / 128.0f;
    const float in = static_cast<float>(std::get<1>(key)) / 2.0f;
    const float out = static_cast<float>(std::get<2>(key)) / 2.0f;
    const float half = kShapeSize / 2.0f;
    for (int y = 0; y < kShapeSize; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < kShapeSize; ++x) {
            // Picture y runs down; the cone points up the picture (+y in the world).
            const glm::vec2 local((x + 0.5f - half) / half, (half - (y + 0.5f)) / half);
            const Uint8 a = Byte(Falloff(local, ratio, in, out));
            row[x] = SDL_MapRGBA(surface->format, 255, 255, 255, a);
        }
    }
    auto texture = Texture::FromSurface(surface, "light shape");
    shapes_[key] = texture;
    return texture;
}

int LightMap::Apply(Graphics& graphics, const ViewTransform& view, const std::vector<Light2D*>& lights,
                    const glm::vec3& ambient) {
    SDL_Renderer* renderer = graphics.renderer();
    if (!renderer) return 0;
    // The level the map has where no shaped light reaches, in the bytes the
    // map would hold: the ambient colour, then each global light added with
    // saturation (which gives the same bytes in any order).
    int level[3] = {Byte(ambient.r), Byte(ambient.g), Byte(ambient.b)};
    placed_.clear();
    int drawn = 0;
    for (const Light2D* light : lights) {
        if (light->intensity <= 0.0f) continue;
        if (light->lightType == Light2D::LightType::Global) {
            const glm::vec3 c = glm::min(light->contribution(), glm::vec3(1.0f));
            for (int i = 0; i < 3; ++i) level[i] = std::min(255, level[i] + Byte(c[i]));
            ++drawn;
            continue;
        }
        Placed placed;
        const bool shown = light->lightType == Light2D::LightType::Sprite ? PlaceCookie(graphics, view, *light, placed)
                                                                           : PlaceShaped(graphics, view, *light, placed);
        if (!shown) continue;
        placed_.push_back(placed);
        ++drawn;
    }
    const SDL_Color base{static_cast<Uint8>(level[0]), static_cast<Uint8>(level[1]), static_cast<Uint8>(level[2]), 255};
    const SDL_Rect screen{0, 0, Graphics::kLogicalWidth, Graphics::kLogicalHeight};
    SDL_Rect reach = placed_.empty() ? SDL_Rect{0, 0, 0, 0} : Reach(placed_);
    SDL_Texture* target = reach.w > 0 && reach.h > 0 ? graphics.LogicalTarget("lightmap") : nullptr;
    if (!target) reach = {0, 0, 0, 0};

    if (target) {
        graphics.UseTarget(target);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, base.r, base.g, base.b, 255);
        SDL_RenderFillRect(renderer, &reach);
        for (const Placed& p : placed_) {
            AddTexture(renderer, p.texture, p.source, p.dest, p.angle, &p.pivot, p.contribution);
            // The cookie's picture may also be drawn as a plain sprite.
            if (p.cookie) SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
        }
        graphics.UseTarget(nullptr);
        SDL_SetTextureBlendMode(target, SDL_BLENDMODE_MOD);
        SDL_SetTextureColorMod(target, 255, 255, 255);
        SDL_RenderCopy(renderer, target, &reach, &reach);
    }
    // Around the reach (all of the frame without one) the map is even: a
    // multiply by its level, or nothing when that level is full light.
    if (base.r != 255 || base.g != 255 || base.b != 255) {
        SDL_Rect around[4];
        int count = 0;
        if (reach.w <= 0 || reach.h <= 0) {
            around[count++] = screen;
        } else {
            const int right = reach.x + reach.w;
            const int bottom = reach.y + reach.h;
            if (reach.y > 0) around[count++] = {0, 0, screen.w, reach.y};
            if (bottom < screen.h) around[count++] = {0, bottom, screen.w, screen.h - bottom};
            if (reach.x > 0) around[count++] = {0, reach.y, reach.x, reach.h};
            if (right < screen.w) around[count++] = {right, reach.y, screen.w - right, reach.h};
        }
        if (count > 0) {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_MOD);
            SDL_SetRenderDrawColor(renderer, base.r, base.g, base.b, 255);
            SDL_RenderFillRects(renderer, around, count);
        }
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    return drawn;
}

SDL_Rect LightMap::Reach(const std::vector<Placed>& placed) {
    float left = kW, top = kH, right = 0.0f, bottom = 0.0f;
    for (const Placed& p : placed) {
        // Turned about its pivot, a quad stays within the circle through its
        // farthest corner.
        const float px = p.dest.x + p.pivot.x;
        const float py = p.dest.y + p.pivot.y;
        float r = 0.0f;
        for (float cx : {p.dest.x, p.dest.x + p.dest.w}) {
            for (float cy : {p.dest.y, p.dest.y + p.dest.h}) r = std::max(r, std::hypot(cx - px, cy - py));
        }
        if (p.angle == 0.0) {
            left = std::min(left, p.dest.x);
            top = std::min(top, p.dest.y);
            right = std::max(right, p.dest.x + p.dest.w);
            bottom = std::max(bottom, p.dest.y + p.dest.h);
        } else {
            left = std::min(left, px - r);
            top = std::min(top, py - r);
            right = std::max(right, px + r);
            bottom = std::max(bottom, py + r);
        }
    }
    // Whole pixels, one more on every side for the filtering at the edges.
    const int x0 = std::clamp(static_cast<int>(std::floor(left)) - 1, 0, Graphics::kLogicalWidth);
    const int y0 = std::clamp(static_cast<int>(std::floor(top)) - 1, 0, Graphics::kLogicalHeight);
    const int x1 = std::clamp(static_cast<int>(std::ceil(right)) + 1, 0, Graphics::kLogicalWidth);
    const int y1 = std::clamp(static_cast<int>(std::ceil(bottom)) + 1, 0, Graphics::kLogicalHeight);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool LightMap::PlaceShaped(Graphics& graphics, const ViewTransform& view, const Light2D& light, Placed& placed) {
    const float outer = light.pointLightOuterRadius;
    if (outer <= 0.0f) return false;
    const bool spot = light.lightType == Light2D::LightType::Spot;
    if (spot && light.pointLightOuterAngle <= 0.0f) return false;
    const glm::vec2 center = view.WorldToLogical(glm::vec2(light.transform().position()));
    const float radius = outer / view.unitsPerPixel;
    const SDL_FRect dest{center.x - radius, center.y - radius, 2.0f * radius, 2.0f * radius};
    if (!OnScreen(dest)) return false;
    auto shape = ShapeFor(std::clamp(light.pointLightInnerRadius / outer, 0.0f, 1.0f),
                          spot ? light.pointLightInnerAngle : 360.0f, spot ? light.pointLightOuterAngle : 360.0f);
    if (!shape) return false;
    SDL_Texture* texture = graphics.TextureFor(*shape);
    if (!texture) return false;
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    double angle = 0.0;
    if (spot) {
        const glm::vec2 d = light.direction();
        // Counter-clockwise world degrees from +y; on screen SDL turns clockwise.
        angle = -std::atan2(-d.x, d.y) * 180.0 / kPi;
    }
    placed = {texture, nullptr, dest, SDL_FPoint{radius, radius}, angle, light.contribution(), false};
    return true;
}

bool LightMap::PlaceCookie(Graphics& graphics, const ViewTransform& view, const Light2D& light, Placed& placed) {
    const Sprite* cookie = light.cookie.get();
    if (!cookie || !cookie->texture) return false;
    const Transform& t = light.transform();
    const glm::vec2 scale(t.lossyScale());
    const glm::vec2 size = cookie->worldSize() * glm::abs(scale) / view.unitsPerPixel;
    const glm::vec2 at = view.WorldToLogical(glm::vec2(t.position()));
    const SDL_FRect dest{at.x - cookie->pivot.x * size.x, at.y - (1.0f - cookie->pivot.y) * size.y, size.x, size.y};
    const float reach = std::max(size.x, size.y);
    if (!OnScreen({dest.x - reach, dest.y - reach, dest.w + 2 * reach, dest.h + 2 * reach})) return false;
    SDL_Texture* texture = graphics.TextureFor(*cookie->texture);
    if (!texture) return false;
    const SDL_FPoint pivot{cookie->pivot.x * size.x, (1.0f - cookie->pivot.y) * size.y};
    placed = {texture, &cookie->rect, dest, pivot, -t.rotation(), light.contribution(), true};
    return true;
}

} // namespace quillmere::platform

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
    SDL_Texture* target = graphics.LogicalTarget("lightmap");
    if (!target) return 0;
    SDL_Renderer* renderer = graphics.renderer();
    graphics.UseTarget(target);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, Byte(ambient.r), Byte(ambient.g), Byte(ambient.b), 255);
    SDL_RenderClear(renderer);
    int drawn = 0;
    for (const Light2D* light : lights) {
        if (DrawLight(graphics, view, *light)) ++drawn;
    }
    graphics.UseTarget(nullptr);
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_MOD);
    SDL_SetTextureColorMod(target, 255, 255, 255);
    SDL_RenderCopy(renderer, target, nullptr, nullptr);
    return drawn;
}

bool LightMap::DrawLight(Graphics& graphics, const ViewTransform& view, const Light2D& light) {
    if (light.intensity <= 0.0f) return false;
    switch (light.lightType) {
    case Light2D::LightType::Global: DrawGlobal(graphics, light); return true;
    case Light2D::LightType::Sprite: return DrawCookie(graphics, view, light);
    case Light2D::LightType::Spot:
    case Light2D::LightType::Point: return DrawShaped(graphics, view, light);
    }
    return false;
}

void LightMap::DrawGlobal(Graphics& graphics, const Light2D& light) {
    const glm::vec3 c = glm::min(light.contribution(), glm::vec3(1.0f));
    SDL_Renderer* renderer = graphics.renderer();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_ADD);
    SDL_SetRenderDrawColor(renderer, Byte(c.r), Byte(c.g), Byte(c.b), 255);
    SDL_RenderFillRect(renderer, nullptr);
}

bool LightMap::DrawShaped(Graphics& graphics, const ViewTransform& view, const Light2D& light) {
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
    const SDL_FPoint pivot{radius, radius};
    AddTexture(graphics.renderer(), texture, nullptr, dest, angle, &pivot, light.contribution());
    return true;
}

bool LightMap::DrawCookie(Graphics& graphics, const ViewTransform& view, const Light2D& light) {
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
    AddTexture(graphics.renderer(), texture, &cookie->rect, dest, -t.rotation(), &pivot, light.contribution());
    // The cookie's picture may also be drawn as a plain sprite.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return true;
}

} // namespace quillmere::platform

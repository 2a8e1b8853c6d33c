/*
 * Draws a sprite or a plain rectangle, whole or in part. Draw settles the colour, the clamped fill
 * amount and the picture's rectangle, then either draws the whole picture or passes a partial fill
 * to DrawFilled. That trims the rectangle and the sprite's source area together, or leaves a
 * radial fill to DrawRadial, which builds triangles and gives them straight to SDL.
 */
#include "platform/ui/Image.h"

#include "platform/render/Graphics.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace quillmere::platform {

void Image::Describe(FieldSet<Image>& f) {
    DescribeGraphic(f);
    f.Add("sprite", &Image::sprite).Add("sliced", &Image::sliced).Add("border", &Image::border);
    f.Add("fillMethod", &Image::fillMethod).Add("fillAmount", &Image::fillAmount).Add("preserveAspect", &Image::preserveAspect);
}

void Image::SetSprite(std::shared_ptr<const Sprite> picture) {
    // The name has to be read before the move below empties picture; a null picture clears both.
    sprite.name = picture ? picture->name : std::string();
    sprite.asset = std::move(picture);
}

SDL_FRect Image::PictureRect(const SDL_FRect& dest) const {
    const Sprite* s = sprite.get();
    // An empty sprite or target has no usable aspect ratio, so dest comes back unchanged instead
    // of a division by zero.
    if (!preserveAspect || !s || s->rect.w <= 0 || s->rect.h <= 0 || dest.w <= 0.0f || dest.h <= 0.0f) return dest;
    const float aspect = static_cast<float>(s->rect.w) / static_cast<float>(s->rect.h);
    float w = dest.w;
    float h = w / aspect;
    // Full width is tried first, full height when that is too tall. In a 100x100 dest a 200x100
    // sprite becomes 100x50, 25 down; a 100x200 one becomes 50x100, 25 across.
    if (h > dest.h) {
        h = dest.h;
        w = h * aspect;
    }
    return SDL_FRect{dest.x + (dest.w - w) * 0.5f, dest.y + (dest.h - h) * 0.5f, w, h};
}

void Image::Draw(Graphics& graphics, const Canvas& canvas, const SDL_FRect& dest) {
    const glm::vec4 c = DrawColor();
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    // fillAmount counts only with a fill method; with None even 0 draws the whole picture.
    if (c.a <= 0.0f || (fillMethod != FillMethod::None && amount <= 0.0f)) return;
    const SDL_FRect box = PictureRect(dest);
    if (fillMethod != FillMethod::None && amount < 1.0f) {
        DrawFilled(graphics, box, c, amount);
        return;
    }
    const Sprite* s = sprite.get();
    if (!s) graphics.FillRect(box, c);
    else if (sliced) graphics.DrawSpriteSliced(*s, box, c, border, canvas.scaleFactor());
    else graphics.DrawSprite(*s, box, c);
}

void Image::DrawFilled(Graphics& graphics, const SDL_FRect& dest, const glm::vec4& color, float amount) {
    if (fillMethod == FillMethod::Radial) {
        DrawRadial(graphics, dest, color, amount);
        return;
    }
    const bool horizontal = fillMethod == FillMethod::Horizontal;
    SDL_FRect part = dest;
    if (horizontal) part.w = dest.w * amount;
    else {
        part.h = dest.h * amount;
        // y grows downwards, so the top edge moves down to keep the bottom edge in place.
        part.y = dest.y + dest.h - part.h;
    }
    const Sprite* s = sprite.get();
    if (!s) {
        graphics.FillRect(part, color);
        return;
    }
    // The trimming is done on a copy because the sprite is shared. Cutting the source by the same
    // fraction as the target reveals the picture instead of squeezing it.
    Sprite cut = *s;
    // At least one texture pixel stays, so a tiny amount never gives an empty source: 64 wide at
    // 0.25 gives 16, at 0.001 gives 1.
    if (horizontal) cut.rect.w = std::max(1, static_cast<int>(std::round(s->rect.w * amount)));
    else {
        cut.rect.h = std::max(1, static_cast<int>(std::round(s->rect.h * amount)));
        cut.rect.y = s->rect.y + s->rect.h - cut.rect.h;
    }
    graphics.DrawSprite(cut, part, color);
}

void Image::DrawRadial(Graphics& graphics, const SDL_FRect& dest, const glm::vec4& color, float amount) {
    const Sprite* s = sprite.get();
    // Without a texture this stays null, and SDL then fills the triangles with the vertex colour
    // alone.
    SDL_Texture* texture = s && s->texture ? graphics.TextureFor(*s->texture) : nullptr;
    const float texW = s && s->texture ? static_cast<float>(s->texture->width()) : 1.0f;
    const float texH = s && s->texture ? static_cast<float>(s->texture->height()) : 1.0f;
    const SDL_Color tint{static_cast<Uint8>(std::clamp(color.r, 0.0f, 1.0f) * 255.0f),
                         static_cast<Uint8>(std::clamp(color.g, 0.0f, 1.0f) * 255.0f),
                         static_cast<Uint8>(std::clamp(color.b, 0.0f, 1.0f) * 255.0f),
                         static_cast<Uint8>(std::clamp(color.a, 0.0f, 1.0f) * 255.0f)};
    // A vertex at a point (u, v) of the rectangle, 0..1 from the top-left.
    auto vertex = [&](float u, float v) {
        SDL_Vertex out{};
        out.position = SDL_FPoint{dest.x + u * dest.w, dest.y + v * dest.h};
        out.color = tint;
        // SDL_RenderGeometry takes texture coordinates as fractions of the whole texture, so the
        // sprite's pixel rectangle is divided by the texture's size.
        if (s) out.tex_coord = SDL_FPoint{(s->rect.x + u * s->rect.w) / texW, (s->rect.y + v * s->rect.h) / texH};
        return out;
    };
    // A fan from the centre, clockwise from the top, in small steps whose
    // ends are pushed out to the rectangle's edge.
    const int steps = std::max(1, static_cast<int>(std::ceil(64.0f * amount)));
    const float sweep = amount * 2.0f * std::numbers::pi_v<float>;
    auto edgePoint = [](float angle) {
        const float dx = std::sin(angle);
        const float dy = -std::cos(angle);
        // Scaling the larger component to 0.5 lands the point on the border: an eighth of a turn
        // gives (1, 0), the top-right corner. Sine and cosine are never both zero, so the divisor
        // is safe from zero.
        const float scale = 0.5f / std::max(std::abs(dx), std::abs(dy));
        return std::pair{0.5f + dx * scale, 0.5f + dy * scale};
    };
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(static_cast<std::size_t>(steps) * 3);
    for (int i = 0; i < steps; ++i) {
        const auto [u0, v0] = edgePoint(sweep * static_cast<float>(i) / static_cast<float>(steps));
        // This end uses the same formula as the next step's start, so neighbouring triangles meet
        // without a gap.
        const auto [u1, v1] = edgePoint(sweep * static_cast<float>(i + 1) / static_cast<float>(steps));
        vertices.push_back(vertex(0.5f, 0.5f));
        vertices.push_back(vertex(u0, v0));
        vertices.push_back(vertex(u1, v1));
    }
    if (texture) {
        // The vertices carry the colour; drop what an earlier draw left on the texture.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    // With no index list, SDL reads the vertices in order, three to a triangle.
    SDL_RenderGeometry(graphics.renderer(), texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

} // namespace quillmere::platform

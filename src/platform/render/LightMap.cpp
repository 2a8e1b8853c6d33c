/*
 * Darkens the drawn world by multiplying it with a map of ambient and light colour. Draw() runs
 * first: it sums ambient and global lights into one base level, finds where each other light lands
 * on screen and adds those into a logical-size target. Partition() splits the frame into
 * rectangles that lights can reach and the rest, so Composite() reads the map only in the former
 * and multiplies the latter by the base level. They share target_, base_, lit_ and unlit_, which
 * describe the latest Draw(). Cones and discs come from a cache of white pictures whose alpha is
 * the falloff.
 */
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

// Eases from 0 to 1 with zero slope at both ends, so a fade shows no visible edge where it starts
// or stops; 0.25 gives about 0.16.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Rounds to the nearest step instead of cutting off: 0.5 becomes 128. Values outside 0..1 are
// clamped first, as the cast could not hold them.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// A rectangle that only touches an edge of the frame counts as outside.
bool OnScreen(const SDL_FRect& r) { return r.x < kW && r.y < kH && r.x + r.w > 0.0f && r.y + r.h > 0.0f; }

/// Adds a texture once per pass so colours brighter than 1 still add up.
void AddTexture(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dest,
                double angle, const SDL_FPoint* center, glm::vec3 contribution) {
    // A colour mod cannot exceed 255, so the brightest channel sets the number of passes: a peak
    // of 1.5 is drawn twice at 0.75. Above 4 the passes stop growing and Byte() caps each one at
    // full, which limits a light to four times its picture.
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

/// The convex hull of the points, counter-clockwise (Andrew's monotone chain).
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points) {
    // The chain needs the points from left to right, and sorting also brings equal points together
    // for unique() to remove.
    std::sort(points.begin(), points.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    // One or two points have no area and are returned as they are; an empty list stays empty.
    if (points.size() < 3) return points;
    const auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    // Room for both chains in the worst case, as each can hold every point before it is trimmed.
    std::vector<glm::vec2> hull(2 * points.size());
    std::size_t k = 0;
    // Builds the lower chain: a point that makes no strict left turn is popped again, so points
    // along a straight edge are dropped too.
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // Walks back for the upper chain. The last point is already in the hull, so the first index
    // used is size - 2, and the lower limit keeps this pass from popping the finished lower chain.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // The way back ends on the starting point, which is now stored twice, so the last entry is
    // cut.
    hull.resize(k - 1);
    return hull;
}

} // namespace

// Brightness from 0 to 1 at a point given in units of the outer radius, with the cone along +y.
// The fade by distance and the fade by angle are worked out apart and multiplied.
float LightMap::Falloff(glm::vec2 local, float innerRadiusRatio, float innerAngle, float outerAngle) {
    const float r = std::sqrt(local.x * local.x + local.y * local.y);
    if (r >= 1.0f) return 0.0f;
    // Staying below 1 keeps the divisor on the next line above zero. With an inner ratio of 0.5, a
    // point at 0.75 is halfway through the fade and gets 0.5.
    const float inner = std::clamp(innerRadiusRatio, 0.0f, 0.999f);
    const float radial = r <= inner ? 1.0f : 1.0f - Smooth((r - inner) / (1.0f - inner));
    const float outerHalf = std::clamp(outerAngle, 0.0f, 360.0f) * 0.5f;
    // The inner cone is never wider than the outer one, whatever the light's fields say.
    const float innerHalf = std::clamp(innerAngle, 0.0f, outerHalf * 2.0f) * 0.5f;
    // A full circle has no angular edge, so the distance alone decides.
    if (outerHalf >= 180.0f && innerHalf >= 180.0f) return radial;
    // The exact centre has no direction to measure; it counts as inside the cone.
    if (r < 1e-6f) return radial;
    const float off = std::abs(std::atan2(local.x, local.y)) * 180.0f / kPi; // 0 along +y
    float angular = 0.0f;
    // With angles 40 and 60 the halves are 20 and 30, so a point 25 degrees off the axis gets 0.5.
    // When both halves are equal, no angle reaches the division below.
    if (off <= innerHalf) angular = 1.0f;
    else if (off < outerHalf) angular = 1.0f - Smooth((off - innerHalf) / (outerHalf - innerHalf));
    return radial * angular;
}

std::shared_ptr<Texture> LightMap::ShapeFor(float innerRadiusRatio, float innerAngle, float outerAngle) {
    const Shape* shape = ShapeOf(innerRadiusRatio, innerAngle, outerAngle);
    return shape ? shape->texture : nullptr;
}

// Finds or paints the picture for these parameters. The pointer leads into the cache and holds
// only until a later call empties it; null means no surface could be made.
const LightMap::Shape* LightMap::ShapeOf(float innerRadiusRatio, float innerAngle, float outerAngle) {
    // Close parameters share a shape: 1/128 of the radius, half a degree.
    const Key key{static_cast<int>(std::lround(std::clamp(innerRadiusRatio, 0.0f, 1.0f) * 128.0f)),
                  static_cast<int>(std::lround(std::clamp(innerAngle, 0.0f, 360.0f) * 2.0f)),
                  static_cast<int>(std::lround(std::clamp(outerAngle, 0.0f, 360.0f) * 2.0f))};
    if (auto it = shapes_.find(key); it != shapes_.end()) return &it->second;
    if (shapes_.size() >= kMaxShapes) shapes_.clear(); // a cone animated through many sizes

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kShapeSize, kShapeSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    // Paints from the rounded key, not from the arguments, so the picture does not depend on which
    // light asked first: a ratio of 0.3 is stored as 38 and painted as 0.296875.
    const float ratio = static_cast<float>(std::get<0>(key)) / 128.0f;
    const float in = static_cast<float>(std::get<1>(key)) / 2.0f;
    const float out = static_cast<float>(std::get<2>(key)) / 2.0f;
    const float half = kShapeSize / 2.0f;
    std::vector<glm::vec2> corners;
    for (int y = 0; y < kShapeSize; ++y) {
        // The pitch counts bytes and may include padding, so rows are stepped in bytes before the
        // cast to pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        // These start values mark a row without any visible pixel; last stays -1 if none is found.
        int first = kShapeSize, last = -1;
        for (int x = 0; x < kShapeSize; ++x) {
            // Picture y runs down; the cone points up the picture (+y in the world).
            const glm::vec2 local((x + 0.5f - half) / half, (half - (y + 0.5f)) / half);
            const Uint8 a = Byte(Falloff(local, ratio, in, out));
            // The colour is white throughout and the falloff sits in alpha, so one picture serves
            // lights of every colour through the colour mod.
            row[x] = SDL_MapRGBA(surface->format, 255, 255, 255, a);
            if (a > 0) {
                first = std::min(first, x);
                last = x;
            }
        }
        if (last < 0) continue;
        // Filtering reads a pixel up to one pixel away: each non-black
        // pixel can show within one more pixel on every side.
        for (float cy : {y - 1.0f, y + 2.0f}) {
            // Visible pixels 5 to 8 in row 10 cover x 5 to 9 and y 10 to 11; widened by one, the
            // corners lie at x 4 and 10, y 9 and 12.
            corners.push_back({first - 1.0f, cy});
            corners.push_back({last + 2.0f, cy});
        }
    }
    auto texture = Texture::FromSurface(surface, "light shape");
    Shape& shape = shapes_[key];
    shape.texture = texture;
    // However the picture is turned, its outermost points lie on the hull, so Reach() needs no
    // others.
    shape.outline = ConvexHull(std::move(corners));
    return &shape;
}

// Returns how many lights counted, globals included. If any light is placed, the map stays the
// current target until Composite() switches back to the frame.
int LightMap::Draw(Graphics& graphics, const ViewTransform& view, const std::vector<Light2D*>& lights,
                   const glm::vec3& ambient) {
    // Starts from a map of full light with no target, so nothing from the previous frame carries
    // over.
    target_ = nullptr;
    base_ = {255, 255, 255, 255};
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
            // With ambient 0.2 and a global light of 0.5 the level is 51 + 128 = 179.
            for (int i = 0; i < 3; ++i) level[i] = std::min(255, level[i] + Byte(c[i]));
            ++drawn;
            continue;
        }
        Placed placed;
        const bool shown = light->lightType == Light2D::LightType::Sprite ? PlaceCookie(graphics, view, *light, placed)
                                                                           : PlaceShaped(graphics, view, *light, placed);
        if (!shown) continue;
        // A reach without area, as an outline with no points gives, leaves nothing to draw, yet
        // the light still counts.
        if (placed.reach.w > 0 && placed.reach.h > 0) placed_.push_back(placed);
        ++drawn;
    }
    base_ = {static_cast<Uint8>(level[0]), static_cast<Uint8>(level[1]), static_cast<Uint8>(level[2]), 255};
    // The target is only asked for when some light needs it; ambient and global lights alone are
    // handled by plain fills.
    SDL_Texture* target = placed_.empty() ? nullptr : graphics.LogicalTarget("lightmap");
    // Without a target the placed lights are dropped before Partition(), which then marks the
    // whole frame unlit, so Composite() still applies the base level.
    if (!target) placed_.clear();
    Partition();
    if (placed_.empty()) return drawn;

    target_ = target;
    graphics.UseTarget(target);
    // The fill must replace what the last frame left in the map. Only the lit rectangles are
    // reset; old pixels elsewhere stay, and Composite() does not read them.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, base_.r, base_.g, base_.b, 255);
    SDL_RenderFillRects(renderer, lit_.data(), static_cast<int>(lit_.size()));
    // Outside its reach a light adds nothing, and the map is only read
    // within the reaches: clipping each light to its reach gives the same
    // picture with fewer pixels drawn. (The software renderer's scaled
    // blits would sample differently when clipped: it draws them whole.)
    const bool clip = graphics.shortcuts();
    for (const Placed& p : placed_) {
        if (clip) SDL_RenderSetClipRect(renderer, &p.reach);
        AddTexture(renderer, p.texture, p.source, p.dest, p.angle, &p.pivot, p.contribution);
        // The cookie's picture may also be drawn as a plain sprite.
        if (p.cookie) SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    }
    // Lifts the clip, or the last light's reach would also limit what is drawn next on this
    // target.
    if (clip) SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    return drawn;
}

// Multiplies the frame by the map. The lit and unlit rectangles cover the frame without
// overlapping, so each pixel is darkened once; an overlap would darken it twice.
void LightMap::Composite(Graphics& graphics) {
    SDL_Renderer* renderer = graphics.renderer();
    if (!renderer) return;
    graphics.UseTarget(nullptr);
    if (target_) {
        SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_MOD);
        SDL_SetTextureColorMod(target_, 255, 255, 255);
        // Map and frame are both of logical size, so source and destination are the same
        // rectangle.
        for (const SDL_Rect& r : lit_) SDL_RenderCopy(renderer, target_, &r, &r);
    }
    // Where no light reaches (all of the frame without one) the map is even:
    // a multiply by its level, or nothing when that level is full light.
    if ((base_.r != 255 || base_.g != 255 || base_.b != 255) && !unlit_.empty()) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_MOD);
        SDL_SetRenderDrawColor(renderer, base_.r, base_.g, base_.b, 255);
        SDL_RenderFillRects(renderer, unlit_.data(), static_cast<int>(unlit_.size()));
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
}

// The whole-pixel rectangle of the frame a placed light can touch, from its outline if there is
// one, otherwise from its quad. An empty outline leaves left beyond right, which ends as a size of
// zero.
SDL_Rect LightMap::Reach(const Placed& p, const std::vector<glm::vec2>* outline, float size) {
    // The bounds start inside out, so the first point taken sets them.
    float left = kW, top = kH, right = 0.0f, bottom = 0.0f;
    const auto take = [&](float x, float y) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    };
    const float px = p.dest.x + p.pivot.x;
    const float py = p.dest.y + p.pivot.y;
    if (outline) {
        // The outline's points on screen, turned as the quad is turned
        // (clockwise on screen, about the pivot).
        const double radians = p.angle * kPi / 180.0;
        const double s = std::sin(radians);
        const double c = std::cos(radians);
        for (const glm::vec2& t : *outline) {
            // Outline points are in picture pixels: one at half of size, in a quad 200 wide, lies
            // 100 right of dest.x. Subtracting the pivot makes it the origin of the turn.
            const double x = p.dest.x + t.x / size * p.dest.w - px;
            const double y = p.dest.y + t.y / size * p.dest.h - py;
            take(static_cast<float>(c * x - s * y + px), static_cast<float>(s * x + c * y + py));
        }
    } else if (p.angle == 0.0) {
        take(p.dest.x, p.dest.y);
        take(p.dest.x + p.dest.w, p.dest.y + p.dest.h);
    } else {
        // Turned about its pivot, a quad stays within the circle through its
        // farthest corner.
        float r = 0.0f;
        // A 60 by 80 quad turned about its centre has a radius of 50, so its box is 100 by 100 at
        // any angle.
        for (float cx : {p.dest.x, p.dest.x + p.dest.w}) {
            for (float cy : {p.dest.y, p.dest.y + p.dest.h}) r = std::max(r, std::hypot(cx - px, cy - py));
        }
        take(px - r, py - r);
        take(px + r, py + r);
    }
    // Whole pixels, one more on every side for the filtering at the edges.
    const int x0 = std::clamp(static_cast<int>(std::floor(left)) - 1, 0, Graphics::kLogicalWidth);
    const int y0 = std::clamp(static_cast<int>(std::floor(top)) - 1, 0, Graphics::kLogicalHeight);
    const int x1 = std::clamp(static_cast<int>(std::ceil(right)) + 1, 0, Graphics::kLogicalWidth);
    const int y1 = std::clamp(static_cast<int>(std::ceil(bottom)) + 1, 0, Graphics::kLogicalHeight);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// With one reach at (100, 50) of 200 by 100, the cuts are x 0, 100, 300, 1280 and y 0, 50, 150,
// 720. That gives one lit rectangle and four unlit ones: a full band above, one below and a piece
// on each side. Without reaches the whole frame is one unlit rectangle.
void LightMap::Partition() {
    lit_.clear();
    unlit_.clear();
    // The reaches' edges cut the frame into a grid whose cells are each
    // wholly inside or wholly outside every reach.
    std::vector<int> xs{0, Graphics::kLogicalWidth};
    std::vector<int> ys{0, Graphics::kLogicalHeight};
    for (const Placed& p : placed_) {
        xs.insert(xs.end(), {p.reach.x, p.reach.x + p.reach.w});
        ys.insert(ys.end(), {p.reach.y, p.reach.y + p.reach.h});
    }
    // Shared edges are kept once, otherwise cells of zero width or height would appear.
    for (auto* edges : {&xs, &ys}) {
        std::sort(edges->begin(), edges->end());
        edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
    }
    // Runs of cells along each band, joined with the same run of the band above.
    std::vector<SDL_Rect> open[2];
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        std::vector<SDL_Rect> runs[2];
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            const SDL_Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // Testing for full containment is enough, as no cell can be cut by a reach's edge.
            const bool lit = std::any_of(placed_.begin(), placed_.end(), [&](const Placed& p) {
                return cell.x >= p.reach.x && cell.x + cell.w <= p.reach.x + p.reach.w && cell.y >= p.reach.y &&
                       cell.y + cell.h <= p.reach.y + p.reach.h;
            });
            auto& row = runs[lit ? 0 : 1];
            // Cells of the other kind leave a gap, so a run only grows when the new cell touches
            // its end.
            if (!row.empty() && row.back().x + row.back().w == cell.x) row.back().w += cell.w;
            else row.push_back(cell);
        }
        for (int k = 0; k < 2; ++k) {
            std::vector<SDL_Rect> next;
            for (SDL_Rect run : runs[k]) {
                // Only a run with the same left edge and width can be joined, as the result must
                // stay a rectangle.
                auto above = std::find_if(open[k].begin(), open[k].end(), [&](const SDL_Rect& r) {
                    return r.x == run.x && r.w == run.w && r.y + r.h == run.y;
                });
                if (above != open[k].end()) {
                    run.y = above->y;
                    run.h += above->h;
                    // The joined rectangle lives on in the new run; leaving it here would list its
                    // area twice.
                    open[k].erase(above);
                }
                next.push_back(run);
            }
            auto& done = k == 0 ? lit_ : unlit_;
            // What is still open found no continuation in this band and is finished.
            done.insert(done.end(), open[k].begin(), open[k].end());
            open[k] = std::move(next);
        }
    }
    // Rectangles that reach the bottom of the frame have no band after them to close them.
    lit_.insert(lit_.end(), open[0].begin(), open[0].end());
    unlit_.insert(unlit_.end(), open[1].begin(), open[1].end());
}

// Places a spot or point light; false means it shows nothing and Draw() does not count it.
bool LightMap::PlaceShaped(Graphics& graphics, const ViewTransform& view, const Light2D& light, Placed& placed) {
    const float outer = light.pointLightOuterRadius;
    if (outer <= 0.0f) return false;
    const bool spot = light.lightType == Light2D::LightType::Spot;
    if (spot && light.pointLightOuterAngle <= 0.0f) return false;
    const glm::vec2 center = view.WorldToLogical(glm::vec2(light.transform().position()));
    // World units to pixels: a radius of 6 at 0.02 units per pixel is 300, for a quad 600 wide.
    const float radius = outer / view.unitsPerPixel;
    const SDL_FRect dest{center.x - radius, center.y - radius, 2.0f * radius, 2.0f * radius};
    // The unturned square is enough for this test: the shape lies within its circle, which turning
    // about the centre does not move.
    if (!OnScreen(dest)) return false;
    // A point light passes full circles, so it gets a disc whatever its angle fields hold.
    const Shape* shape = ShapeOf(std::clamp(light.pointLightInnerRadius / outer, 0.0f, 1.0f),
                                 spot ? light.pointLightInnerAngle : 360.0f, spot ? light.pointLightOuterAngle : 360.0f);
    if (!shape || !shape->texture) return false;
    SDL_Texture* texture = graphics.TextureFor(*shape->texture);
    if (!texture) return false;
    // Smooths the picture when it is scaled to the light's size; the extra pixel around the
    // outline allows for this.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    double angle = 0.0;
    if (spot) {
        // A light facing +x has d = (1, 0), which gives 90: the upright cone turns clockwise to
        // the right.
        const glm::vec2 d = light.direction();
        // Counter-clockwise world degrees from +y; on screen SDL turns clockwise.
        angle = -std::atan2(-d.x, d.y) * 180.0 / kPi;
    }
    placed = {texture, nullptr, dest, SDL_FPoint{radius, radius}, angle, light.contribution(), false, {}};
    placed.reach = Reach(placed, &shape->outline, static_cast<float>(kShapeSize));
    return true;
}

// Places the cookie as a sprite at the light's object. The source points at the sprite's own rect,
// so the sprite must stay alive until Draw() has drawn it.
bool LightMap::PlaceCookie(Graphics& graphics, const ViewTransform& view, const Light2D& light, Placed& placed) {
    const Sprite* cookie = light.cookie.get();
    if (!cookie || !cookie->texture) return false;
    const Transform& t = light.transform();
    const glm::vec2 scale(t.lossyScale());
    // The sign of the scale is dropped: the size stays positive, and a mirrored object's cookie is
    // not mirrored.
    const glm::vec2 size = cookie->worldSize() * glm::abs(scale) / view.unitsPerPixel;
    const glm::vec2 at = view.WorldToLogical(glm::vec2(t.position()));
    // The sprite's pivot counts up from the bottom but the screen counts down, hence 1 - y: with
    // pivot y 0 the bottom edge sits on the object.
    const SDL_FRect dest{at.x - cookie->pivot.x * size.x, at.y - (1.0f - cookie->pivot.y) * size.y, size.x, size.y};
    // Turning can bring a quad into view whose unturned box is outside, so the box is widened by
    // its longer side before the test.
    const float reach = std::max(size.x, size.y);
    if (!OnScreen({dest.x - reach, dest.y - reach, dest.w + 2 * reach, dest.h + 2 * reach})) return false;
    SDL_Texture* texture = graphics.TextureFor(*cookie->texture);
    if (!texture) return false;
    const SDL_FPoint pivot{cookie->pivot.x * size.x, (1.0f - cookie->pivot.y) * size.y};
    // World rotation runs counter-clockwise and SDL's clockwise, so the sign flips. The true flag
    // makes Draw() restore normal blending afterwards.
    placed = {texture, &cookie->rect, dest, pivot, -t.rotation(), light.contribution(), true, {}};
    // A cookie has no outline, so its reach comes from the quad and the size goes unused.
    placed.reach = Reach(placed, nullptr, 0.0f);
    return true;
}

} // namespace quillmere::platform

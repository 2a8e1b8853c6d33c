/*
 * Draws pixel art in memory, on a row-major RGBA grid whose pixel access is bounds-checked. Filled
 * and shaded shapes go through Paint, which asks a mask whether a pixel centre is covered and a
 * light function how bright it is, then lets PickDithered turn that into a ramp colour. Shapes
 * land through Set, which overwrites, or Blend, which composites by alpha. Outline and RimShade
 * read the alpha already on the grid, so they must run after the shapes they affect.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace quillmere::assetgen {

float Bayer4(int x, int y) {
  static constexpr int kMatrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // Masking with 3 repeats the matrix every four pixels, for negative coordinates too. The half
  // step keeps thresholds between 0.03125 and 0.96875, so a fraction of exactly 0 never rounds up.
  return (static_cast<float>(kMatrix[y & 3][x & 3]) + 0.5f) / 16.0f;
}

// The ramp must not be empty. With five entries, 0.6 becomes v = 2.4: entry 2 is the base, and the
// 6 of every 16 pixels whose threshold is under 0.4 take entry 3.
Rgba PickDithered(const Ramp& ramp, float value, int x, int y) {
  const float v = std::clamp(value, 0.0f, 1.0f) * static_cast<float>(ramp.size() - 1);
  int index = static_cast<int>(std::floor(v));
  if (v - static_cast<float>(index) > Bayer4(x, y)) {
    ++index;
  }
  return ramp[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(ramp.size()) - 1))];
}

// Alpha is interpolated along with the colour. Keep t in [0, 1], because the result is cast to a
// byte without clamping.
Rgba Mix(Rgba a, Rgba b, float t) {
  const auto lerp = [t](std::uint8_t p, std::uint8_t q) {
    return static_cast<std::uint8_t>(std::lround(static_cast<float>(p) + (static_cast<float>(q) - p) * t));
  };
  return Rgba{lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

// Even-odd test: counts the edges crossed by a ray going right from the point. j trails i and
// starts at the last point, which closes the shape; an empty list is outside.
bool PointInPolygon(const std::vector<Point>& points, float x, float y) {
  bool inside = false;
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const auto [xi, yi] = points[i];
    const auto [xj, yj] = points[j];
    // The mixed strict and non-strict comparison counts a vertex shared by two edges consistently.
    // It also rejects horizontal edges before the division by yj - yi.
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) {
      inside = !inside;
    }
  }
  return inside;
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height)) {}

// Outside the grid this reads as transparent, which lets the neighbour tests below run at the
// borders without extra checks.
Rgba Canvas::Get(int x, int y) const {
  return Inside(x, y) ? pixels_[static_cast<std::size_t>(y * width_ + x)] : Rgba{};
}

void Canvas::Set(int x, int y, Rgba c) {
  if (Inside(x, y)) {
    pixels_[static_cast<std::size_t>(y * width_ + x)] = c;
  }
}

void Canvas::Blend(int x, int y, Rgba c) {
  if (!Inside(x, y) || c.a == 0) {
    return;
  }
  Rgba& dst = pixels_[static_cast<std::size_t>(y * width_ + x)];
  const float sa = static_cast<float>(c.a) / 255.0f;
  const float da = static_cast<float>(dst.a) / 255.0f;
  const float oa = sa + da * (1.0f - sa);
  if (oa <= 0.0f) {
    dst = Rgba{};
    return;
  }
  const auto channel = [&](std::uint8_t s, std::uint8_t d) {
    // Colours are stored without premultiplied alpha, so the weighted sum is divided by the output
    // alpha. Over a transparent pixel this leaves the source colour unchanged instead of darkening
    // it.
    const float v = (static_cast<float>(s) * sa + static_cast<float>(d) * da * (1.0f - sa)) / oa;
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
  };
  dst = Rgba{channel(c.r, dst.r), channel(c.g, dst.g), channel(c.b, dst.b),
             static_cast<std::uint8_t>(std::lround(oa * 255.0f))};
}

void Canvas::Clear(Rgba c) { std::fill(pixels_.begin(), pixels_.end(), c); }

void Canvas::FillRect(int x, int y, int w, int h, Rgba c) {
  for (int py = y; py < y + h; ++py) {
    for (int px = x; px < x + w; ++px) {
      Set(px, py, c);
    }
  }
}

void Canvas::StrokeRect(int x, int y, int w, int h, Rgba c) {
  FillRect(x, y, w, 1, c);
  // The far edges sit at h - 1 and w - 1, so the border stays inside the rectangle.
  FillRect(x, y + h - 1, w, 1, c);
  FillRect(x, y, 1, h, c);
  FillRect(x + w - 1, y, 1, h, c);
}

// Bresenham's line with both end points drawn. From (0,0) to (3,1) it sets (0,0), (1,0), (2,1) and
// (3,1).
void Canvas::Line(int x0, int y0, int x1, int y1, Rgba c) {
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  while (true) {
    Set(x0, y0, c);
    if (x0 == x1 && y0 == y1) {
      break;
    }
    // Both tests use the error from before this step, so x and y can advance together on a
    // diagonal.
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// A one-entry ramp makes the light value irrelevant. Both radii must be non-zero because the mask
// divides by their squares.
void Canvas::FillEllipse(float cx, float cy, float rx, float ry, Rgba c) {
  Paint([&](float x, float y) { return ((x - cx) * (x - cx)) / (rx * rx) + ((y - cy) * (y - cy)) / (ry * ry) <= 1.0f; },
        [](float, float) { return 0.0f; }, Ramp{c});
}

void Canvas::FillPolygon(const std::vector<Point>& points, Rgba c) {
  Paint([&](float x, float y) { return PointInPolygon(points, x, y); }, [](float, float) { return 0.0f; }, Ramp{c});
}

void Canvas::Stroke(const std::vector<Point>& points, float r0, float r1, Rgba c) {
  if (points.size() < 2) {
    return;
  }
  // The whole length is measured first so the radius can taper evenly across segments of different
  // lengths.
  float total = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) {
    total += std::hypot(points[i].first - points[i - 1].first, points[i].second - points[i - 1].second);
  }
  float walked = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const auto [ax, ay] = points[i - 1];
    const auto [bx, by] = points[i];
    const float len = std::hypot(bx - ax, by - ay);
    // Discs are stamped about every half pixel, so a 10-pixel segment takes 20 steps. The minimum
    // of one keeps t defined for a zero-length segment.
    const int steps = std::max(1, static_cast<int>(len * 2.0f));
    for (int s = 0; s <= steps; ++s) {
      const float t = static_cast<float>(s) / static_cast<float>(steps);
      const float along = total > 0.0f ? (walked + len * t) / total : 0.0f;
      const float r = r0 + (r1 - r0) * along;
      // The floor of 0.5 keeps thin ends from vanishing and the ellipse from dividing by zero.
      // Stamps overlap, so a translucent colour builds up along the stroke.
      FillEllipse(ax + (bx - ax) * t, ay + (by - ay) * t, std::max(r, 0.5f), std::max(r, 0.5f), c);
    }
    walked += len;
  }
}

void Canvas::Paint(const std::function<bool(float, float)>& mask, const std::function<float(float, float)>& light,
                   const Ramp& ramp) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const float fx = static_cast<float>(x) + 0.5f;
      const float fy = static_cast<float>(y) + 0.5f;
      if (mask(fx, fy)) {
        // Dithering uses canvas coordinates, not shape coordinates, so the patterns of
        // neighbouring shapes line up.
        const Rgba c = PickDithered(ramp, light(fx, fy), x, y);
        if (c.a == 255) {
          Set(x, y, c);
        } else {
          Blend(x, y, c);
        }
      }
    }
  }
}

void Canvas::ShadeEllipse(float cx, float cy, float rx, float ry, const Ramp& ramp, float bias) {
  Paint(
      [&](float x, float y) { return ((x - cx) * (x - cx)) / (rx * rx) + ((y - cy) * (y - cy)) / (ry * ry) <= 1.0f; },
      [&](float x, float y) {
        const float nx = (x - cx) / rx;
        const float ny = (y - cy) / ry;
        // Rebuilds the depth of a unit sphere's surface normal. The clamp stops rounding at the
        // rim from giving a negative square root.
        const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
        const float lit = (-0.45f * nx - 0.55f * ny + 0.70f * nz);
        // The 0.12 is the floor for sides facing away. The centre has lit = 0.70 and so gets 0.736
        // before bias.
        return 0.12f + 0.88f * std::max(0.0f, lit) + bias;
      },
      ramp);
}

void Canvas::ShadeBox(int x, int y, int w, int h, const Ramp& ramp, float top, float bottom) {
  Paint(
      [&](float px, float py) { return px >= x && py >= y && px < x + w && py < y + h; },
      [&](float px, float py) {
        // Rows are sampled at their centres: a box 4 high uses t = 0.125, 0.375, 0.625 and 0.875.
        // A single row just takes top.
        const float t = h > 1 ? (py - static_cast<float>(y)) / static_cast<float>(h) : 0.0f;
        const float edge = (px - static_cast<float>(x)) < 1.0f ? 0.18f : 0.0f;
        return top + (bottom - top) * t + edge;
      },
      ramp);
}

void Canvas::ShadePolygon(const std::vector<Point>& points, const Ramp& ramp, float top, float bottom) {
  // Needs at least one point, as the first one seeds the vertical extent that the light gradient
  // spans.
  float minY = points.front().second;
  float maxY = minY;
  for (const auto& p : points) {
    minY = std::min(minY, p.second);
    maxY = std::max(maxY, p.second);
  }
  Paint([&](float px, float py) { return PointInPolygon(points, px, py); },
        [&](float, float py) { return top + (bottom - top) * (py - minY) / std::max(1.0f, maxY - minY); }, ramp);
}

void Canvas::Outline(Rgba ink) {
  // Neighbours are read from a copy; otherwise fresh ink would count as shape and spread across
  // the canvas.
  const Canvas copy = *this;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (copy.Get(x, y).a != 0) {
        continue;
      }
      // Faint pixels with alpha of 40 or less do not attract ink.
      if (copy.Get(x - 1, y).a > 40 || copy.Get(x + 1, y).a > 40 || copy.Get(x, y - 1).a > 40 ||
          copy.Get(x, y + 1).a > 40) {
        Set(x, y, ink);
      }
    }
  }
}

void Canvas::RimShade(float amount) {
  const Canvas copy = *this;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Rgba c = copy.Get(x, y);
      // Either neighbour being empty is enough. Pixels in the last column and row count as rims
      // too, since Get is transparent beyond them.
      if (c.a != 0 && (copy.Get(x + 1, y).a == 0 || copy.Get(x, y + 1).a == 0)) {
        Set(x, y, Mix(c, Rgba{0, 0, 0, c.a}, amount));
      }
    }
  }
}

void Canvas::FadeAlpha(float factor) {
  for (auto& p : pixels_) {
    p.a = static_cast<std::uint8_t>(std::clamp(std::lround(static_cast<float>(p.a) * factor), 0L, 255L));
  }
}

// Composites rather than copies, so transparent source pixels leave the destination alone and
// overhanging parts are clipped.
void Canvas::Blit(const Canvas& src, int dx, int dy) {
  for (int y = 0; y < src.Height(); ++y) {
    for (int x = 0; x < src.Width(); ++x) {
      Blend(dx + x, dy + y, src.Get(x, y));
    }
  }
}

void Canvas::BlitScaled(const Canvas& src, int dx, int dy, int scale) {
  for (int y = 0; y < src.Height() * scale; ++y) {
    for (int x = 0; x < src.Width() * scale; ++x) {
      // Integer division repeats each source pixel as a block: at scale 3, columns 0 to 2 read
      // source column 0. A scale of zero or less never enters the loops.
      Blend(dx + x, dy + y, src.Get(x / scale, y / scale));
    }
  }
}

void Canvas::FlipHorizontal() {
  for (int y = 0; y < height_; ++y) {
    auto row = pixels_.begin() + y * width_;
    std::reverse(row, row + width_);
  }
}

void Canvas::Tint(Rgba c, float amount) {
  for (auto& p : pixels_) {
    if (p.a != 0) {
      const Rgba mixed = Mix(p, Rgba{c.r, c.g, c.b, p.a}, amount);
      // The original alpha is kept and c.a is ignored; an amount of 1 gives c's colour outright.
      p = Rgba{mixed.r, mixed.g, mixed.b, p.a};
    }
  }
}

}  // namespace quillmere::assetgen

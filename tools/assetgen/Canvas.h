#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace quillmere::assetgen {

struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;
};

constexpr Rgba Hex(std::uint32_t rgb, std::uint8_t alpha = 255) {
  return Rgba{static_cast<std::uint8_t>((rgb >> 16) & 0xFF), static_cast<std::uint8_t>((rgb >> 8) & 0xFF),
              static_cast<std::uint8_t>(rgb & 0xFF), alpha};
}

constexpr Rgba WithAlpha(Rgba c, std::uint8_t alpha) { return Rgba{c.r, c.g, c.b, alpha}; }

// A colour ramp, darkest first. Shading picks an entry by a light value in [0, 1].
using Ramp = std::vector<Rgba>;

// Ordered-dither threshold in (0, 1) for a pixel, from the 4x4 Bayer matrix.
float Bayer4(int x, int y);

// The ramp entry for a light value in [0, 1], dithered between neighbours so
// gradients read as pixel-art bands rather than a smooth blend.
Rgba PickDithered(const Ramp& ramp, float value, int x, int y);

Rgba Mix(Rgba a, Rgba b, float t);

using Point = std::pair<float, float>;

// An RGBA pixel grid with the drawing primitives the generators share. All
// coordinates are pixels, origin top-left, y down; drawing outside is clipped.
class Canvas final {
 public:
  Canvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  Rgba Get(int x, int y) const;
  void Set(int x, int y, Rgba c);
  // Alpha-over of c onto the pixel, using c.a.
  void Blend(int x, int y, Rgba c);
  void Clear(Rgba c);

  void FillRect(int x, int y, int w, int h, Rgba c);
  void StrokeRect(int x, int y, int w, int h, Rgba c);
  void Line(int x0, int y0, int x1, int y1, Rgba c);
  void FillEllipse(float cx, float cy, float rx, float ry, Rgba c);
  void FillPolygon(const std::vector<Point>& points, Rgba c);
  // Thick curve through points (quadratic-free polyline) with a radius per end.
  void Stroke(const std::vector<Point>& points, float r0, float r1, Rgba c);

  // Fills every pixel whose centre is inside `mask` with a dithered ramp
  // entry chosen by `light` (both take pixel-centre coordinates).
  void Paint(const std::function<bool(float, float)>& mask, const std::function<float(float, float)>& light,
             const Ramp& ramp);
  // A lit sphere-like ellipse, light from the upper left; bias shifts it brighter or darker.
  void ShadeEllipse(float cx, float cy, float rx, float ry, const Ramp& ramp, float bias = 0.0f);
  // A box lit from above: light runs from `top` to `bottom`, the left column a step brighter.
  void ShadeBox(int x, int y, int w, int h, const Ramp& ramp, float top, float bottom);
  void ShadePolygon(const std::vector<Point>& points, const Ramp& ramp, float top, float bottom);

  // Draws `ink` on every transparent pixel that touches an opaque one (4-neighbours).
  void Outline(Rgba ink);
  // Darkens opaque pixels whose lower-right neighbour is transparent: a cheap rim shadow.
  void RimShade(float amount);
  // Multiplies all alpha by factor.
  void FadeAlpha(float factor);
  void Blit(const Canvas& src, int dx, int dy);
  void BlitScaled(const Canvas& src, int dx, int dy, int scale);
  void FlipHorizontal();
  // Replaces every opaque pixel's colour with c, keeping its alpha.
  void Tint(Rgba c, float amount);

  const std::vector<Rgba>& Pixels() const { return pixels_; }

 private:
  int width_;
  int height_;
  std::vector<Rgba> pixels_;
};

bool PointInPolygon(const std::vector<Point>& points, float x, float y);

}  // namespace quillmere::assetgen

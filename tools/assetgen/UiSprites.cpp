// Interface pieces (9-slice panel, buttons, slider, toggle, map cells, mirror
// cooldown ring), light textures and cookies, the hiding vignette and the logo.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "Generators.h"
#include "Palette.h"
#include "PixelFont.h"
#include "Random.h"

namespace quillmere::assetgen {
namespace {

// Draws the interface art pixel by pixel on small canvases and passes them to the AssetWriter as
// single sprites, sheets or nine-slices. The drawing functions share no state and can run in any
// order; GenerateUiSprites decides names, frame order and slice borders. Where a function takes a
// state, that number is also its frame index in the sheet. Within a drawing, later calls paint
// over earlier ones, so fills come first, then edges and highlights, and the outline last.
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Turns 0..1 into a byte, rounding to nearest and clamping anything outside: 0.5 gives 128. The
// bounds are long because lround returns long and clamp needs a single type.
std::uint8_t Alpha(float a) { return static_cast<std::uint8_t>(std::clamp(std::lround(a * 255.0f), 0L, 255L)); }

Canvas Panel() {
  Canvas c(48, 48);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) {
      const float n = (Hash2(x, y, 4u) - 0.5f) * 0.1f;
      c.Set(x, y, WithAlpha(PickDithered(pal::kInk, 0.2f + n, x, y), 235));
    }
  }
  c.StrokeRect(0, 0, 48, 48, pal::kOutline);
  c.StrokeRect(1, 1, 46, 46, pal::kBone[2]);
  c.StrokeRect(2, 2, 44, 44, pal::kInk[0]);
  c.FillRect(3, 3, 42, 1, pal::kInk[3]);  // inner lip catching light
  // Thorned corners, kept inside the 16 px border so 9-slicing keeps them whole.
  for (const auto& [cx, cy, sx, sy] : {std::array<int, 4>{0, 0, 1, 1}, std::array<int, 4>{47, 0, -1, 1},
                                      std::array<int, 4>{0, 47, 1, -1}, std::array<int, 4>{47, 47, -1, -1}}) {
    for (int i = 0; i < 6; ++i) {
      c.Set(cx + sx * (2 + i), cy + sy * 2, pal::kBone[4]);
      c.Set(cx + sx * 2, cy + sy * (2 + i), pal::kBone[4]);
    }
    c.Set(cx + sx * 3, cy + sy * 3, pal::kBone[5]);
    c.Set(cx + sx * 4, cy + sy * 4, pal::kBone[3]);
    c.Set(cx + sx * 8, cy + sy * 3, pal::kBone[2]);
    c.Set(cx + sx * 3, cy + sy * 8, pal::kBone[2]);
  }
  return c;
}

// State 0 is idle, 1 hovered and 2 pressed. Pressing moves the top of the face down a pixel and
// shortens it by one, so the face covers rows 2 to 14 instead of 1 to 14 and the button sinks
// without its bottom edge moving.
Canvas Button(int state) {
  Canvas c(48, 16);
  const float lift = state == 0 ? 0.0f : (state == 1 ? 0.15f : -0.1f);
  const int press = state == 2 ? 1 : 0;
  c.FillRect(0, 0, 48, 16, pal::kOutline);
  c.ShadeBox(1, 1 + press, 46, 14 - press, state == 1 ? pal::kPurple : pal::kInk, 0.45f + lift, 0.2f + lift);
  if (state != 2) {
    c.FillRect(1, 1, 46, 1, state == 1 ? pal::kPurple[5] : pal::kInk[4]);
    c.FillRect(1, 14, 46, 1, pal::kInk[0]);
  } else {
    c.FillRect(1, 1, 46, 1, pal::kInk[0]);
  }
  if (state == 1) {  // hover: a faint bone edge, like a search highlight
    c.StrokeRect(1, 1, 46, 14, pal::kBone[3]);
  }
  return c;
}

Canvas SliderTrack() {
  Canvas c(64, 8);
  c.FillRect(0, 1, 64, 6, pal::kOutline);
  c.ShadeBox(1, 2, 62, 4, pal::kInk, 0.1f, 0.3f);
  c.FillRect(1, 2, 62, 1, pal::kInk[0]);
  return c;
}

// Uses the same canvas size and the same inset as SliderTrack, so the fill lies exactly in the
// groove when drawn over it. Change both together.
Canvas SliderFill() {
  Canvas c(64, 8);
  c.ShadeBox(1, 2, 62, 4, pal::kBone, 0.75f, 0.4f);
  c.FillRect(1, 2, 62, 1, pal::kBone[5]);
  return c;
}

Canvas SliderKnob() {
  Canvas c(10, 14);
  c.ShadeBox(1, 1, 8, 12, pal::kBone, 0.9f, 0.4f);
  c.FillRect(4, 4, 2, 6, pal::kBone[2]);
  c.Outline(pal::kOutline);
  return c;
}

Canvas Toggle(bool on) {
  Canvas c(24, 12);
  c.FillRect(1, 1, 22, 10, pal::kOutline);
  c.ShadeBox(2, 2, 20, 8, on ? pal::kMoss : pal::kInk, 0.25f, 0.45f);
  // The knob is 8 px wide in a groove covering x = 2 to 21. Starting at 3 or 13 leaves one pixel
  // of groove at the end it rests against.
  const int kx = on ? 13 : 3;
  c.ShadeBox(kx, 2, 8, 8, pal::kBone, on ? 0.95f : 0.6f, on ? 0.55f : 0.3f);
  if (on) {
    c.Set(6, 5, pal::kMoss[5]);
    c.Set(6, 6, pal::kMoss[5]);
  }
  return c;
}

Canvas Highlight() {
  Canvas c(16, 16);
  for (int i = 0; i < 4; ++i) {
    // Only corner brackets are drawn. Their arms are 4 px long and fade from alpha 200 to 80; the
    // 4 px slice border holds them whole, so stretching affects only empty pixels.
    for (const auto& [x, y] : {std::pair{i, 0}, std::pair{0, i}, std::pair{15 - i, 0}, std::pair{15, i},
                              std::pair{i, 15}, std::pair{0, 15 - i}, std::pair{15 - i, 15}, std::pair{15, 15 - i}}) {
      c.Set(x, y, WithAlpha(pal::kBone[5], static_cast<std::uint8_t>(200 - i * 40)));
    }
  }
  return c;
}

// One art pixel of pale light: the edges of the frame around what is in reach
// are this cookie stretched along a sprite's sides.
Canvas ReachEdge() {
  Canvas c(1, 1);
  c.Set(0, 0, pal::kBone[5]);
  return c;
}

Canvas MapCell(int state) {
  Canvas c(8, 8);
  const Ramp& ramp = state == 2 ? pal::kBone : (state == 1 ? pal::kInk : pal::kInk);
  c.FillRect(0, 0, 8, 8, pal::kOutline);
  if (state == 0) {
    c.FillRect(1, 1, 6, 6, WithAlpha(pal::kInk[1], 200));
  } else {
    c.ShadeBox(1, 1, 6, 6, ramp, state == 2 ? 0.7f : 0.55f, state == 2 ? 0.45f : 0.35f);
  }
  return c;
}

Canvas MapPlayer() {
  Canvas c(8, 8);
  c.FillEllipse(3.5f, 3.5f, 2.6f, 2.6f, pal::kWarm[3]);
  c.Set(3, 2, pal::kWarm[5]);
  c.Outline(pal::kOutline);
  return c;
}

// Ring filled clockwise from the top; frame 0 empty, the last one full.
Canvas CooldownRing(float fraction) {
  Canvas c(32, 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - 16.0f;
      const float dy = static_cast<float>(y) + 0.5f - 16.0f;
      const float r = std::hypot(dx, dy);
      if (r < 10.5f || r > 14.5f) {
        continue;
      }
      // Passing dx first and -dy second makes the angle zero at the top and growing clockwise:
      // right is 0.25, bottom 0.5. The left side comes out negative, so -0.25 is wrapped to 0.75
      // below.
      float a = std::atan2(dx, -dy) / kTau;
      if (a < 0.0f) {
        a += 1.0f;
      }
      // Pixel centres lie at half offsets, so none falls exactly on the vertical axis and a is
      // above 0 everywhere. That is why a fraction of 0 fills nothing in spite of the <=.
      const bool filled = a <= fraction;
      const bool edge = r < 11.5f || r > 13.5f;
      Rgba col = filled ? PickDithered(pal::kBone, 0.6f + (14.5f - r) * 0.08f, x, y) : WithAlpha(pal::kInk[1], 170);
      if (edge) {
        col = filled ? pal::kBone[2] : WithAlpha(pal::kOutline, 200);
      }
      c.Set(x, y, col);
    }
  }
  return c;
}

Canvas Vignette() {
  Canvas c(256, 256);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - 128.0f) / 128.0f;
      const float dy = (static_cast<float>(y) + 0.5f - 128.0f) / 128.0f;
      const float r = std::sqrt(dx * dx + dy * dy);
      // Clear up to 35 % of the half width, then eased with a smoothstep to full at the edge
      // midpoints. Halfway, at r = 0.675, the alpha is 128; the corners lie beyond 1 and are
      // clamped.
      const float a = std::clamp((r - 0.35f) / 0.65f, 0.0f, 1.0f);
      c.Set(x, y, Rgba{2, 2, 6, Alpha(a * a * (3.0f - 2.0f * a))});
    }
  }
  return c;
}

Canvas LightRadial() {
  Canvas c(128, 128);
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      const float r = std::hypot(static_cast<float>(x) + 0.5f - 64.0f, static_cast<float>(y) + 0.5f - 64.0f) / 64.0f;
      const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
      // Squaring gives a soft falloff, a quarter strength at half the radius. It reaches zero at
      // the rim, so the square texture's border does not show in the light.
      c.Set(x, y, Rgba{255, 255, 255, Alpha(a * a)});
    }
  }
  return c;
}

// A cone pointing up, apex at the bottom centre, 60 degrees wide, soft edges.
Canvas LightCone() {
  Canvas c(128, 128);
  const float half = 30.0f * std::numbers::pi_v<float> / 180.0f;
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - 64.0f;
      // Height is measured from the bottom edge, which puts the apex at the bottom centre. The
      // sprite's pivot of (0.5, 1.0) relies on this, so the light turns about its source.
      const float dy = 128.0f - (static_cast<float>(y) + 0.5f);
      const float dist = std::hypot(dx, dy) / 128.0f;
      const float angle = std::fabs(std::atan2(dx, dy));
      // Full strength within 16.5 degrees of the axis, then fading to nothing at 30 degrees.
      const float edge = std::clamp((half - angle) / (half * 0.45f), 0.0f, 1.0f);
      const float fall = std::clamp(1.0f - dist, 0.0f, 1.0f);
      c.Set(x, y, Rgba{255, 255, 255, Alpha(edge * edge * fall * (0.4f + 0.6f * fall))});
    }
  }
  return c;
}

// A light cookie for a glowing digit: white glyph, alpha falls off around it.
Canvas DigitGlow(char digit) {
  Canvas glyph(16, 16);
  PixelFont::Draw(glyph, std::string(1, digit), 3, 1, 2, Rgba{255, 255, 255, 255});
  Canvas c(16, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      float glow = 0.0f;
      for (int gy = -3; gy <= 3; ++gy) {
        for (int gx = -3; gx <= 3; ++gx) {
          if (glyph.Get(x + gx, y + gy).a != 0) {
            // Keeps the strongest glow from any lit glyph pixel within 3 px. One pixel away gives
            // 0.76, scaled to about 0.34 below. The search runs past the canvas edge, so it relies
            // on Get accepting coordinates outside.
            glow = std::max(glow, 1.0f - std::hypot(static_cast<float>(gx), static_cast<float>(gy)) / 4.2f);
          }
        }
      }
      const float a = glyph.Get(x, y).a != 0 ? 1.0f : glow * 0.45f;
      c.Set(x, y, Rgba{255, 255, 255, Alpha(a)});
    }
  }
  return c;
}

Canvas Logo() {
  const std::string text = "QUILLMERE";
  constexpr int kScale = 3;
  const int textW = PixelFont::TextWidth(text, kScale);
  Canvas mask(textW + 8, 40);
  PixelFont::Draw(mask, text, 4, 4, kScale, Rgba{255, 255, 255, 255});
  // Jitter rows so the letters look scratched, not typeset.
  Canvas scratched(mask.Width(), mask.Height());
  for (int y = 0; y < mask.Height(); ++y) {
    // Hashing y / 2 moves rows in pairs, so about 18 % of the two-row bands shift right by one
    // pixel.
    const int shift = Hash2(0, y / 2, 91u) < 0.18f ? 1 : 0;
    for (int x = 0; x < mask.Width(); ++x) {
      if (mask.Get(x - shift, y).a != 0) {
        scratched.Set(x, y, Rgba{255, 255, 255, 255});
      }
    }
  }
  Random rng(777);
  for (int x = 4; x < mask.Width() - 4; ++x) {  // drips from the bottom of the letters
    int bottom = -1;
    for (int y = 0; y < mask.Height(); ++y) {
      if (scratched.Get(x, y).a != 0) {
        bottom = y;
      }
    }
    // The pixel above must be lit as well, so a lone stray pixel does not drip.
    if (bottom > 0 && scratched.Get(x, bottom - 1).a != 0 && rng.Unit() < 0.22f) {
      const int len = rng.Int(2, 12);
      for (int d = 1; d <= len && bottom + d < mask.Height() - 2; ++d) {
        scratched.Set(x, bottom + d, Rgba{255, 255, 255, 255});
      }
      // The drip ends in a hook on the next column. That pixel becomes the lowest one found there,
      // usually with nothing above it, so the test above then tends to keep neighbouring columns
      // from dripping too.
      scratched.Set(x + 1, bottom + len, Rgba{255, 255, 255, 255});
    }
  }
  Canvas c(mask.Width(), mask.Height());
  for (int y = 0; y < c.Height(); ++y) {  // purple drop shadow
    for (int x = 0; x < c.Width(); ++x) {
      if (scratched.Get(x - 1, y - 1).a != 0) {
        c.Set(x, y, pal::kPurple[2]);
      }
    }
  }
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      if (scratched.Get(x, y).a != 0) {
        // Letters darken by 0.03 per row, from 0.95 at y = 4 to 0.35 at y = 24, and about 8 % of
        // pixels lose another 0.4 as wear. They are painted after the shadow so that they cover
        // it.
        const float v = 0.95f - static_cast<float>(y - 4) * 0.03f - (Hash2(x, y, 17u) < 0.08f ? 0.4f : 0.0f);
        c.Set(x, y, PickDithered(pal::kBone, v, x, y));
      }
    }
  }
  c.Outline(pal::kOutline);
  return c;
}

}  // namespace

void GenerateUiSprites(AssetWriter& out) {
  out.NineSlice("ui_panel", Panel(), 16);
  out.Sheet("ui_button", {Button(0), Button(1), Button(2)}, 0.0f);
  out.NineSlice("ui_slider_track", SliderTrack(), 3);
  out.NineSlice("ui_slider_fill", SliderFill(), 3);
  out.Sprite("ui_slider_knob", SliderKnob());
  out.Sheet("ui_toggle", {Toggle(false), Toggle(true)}, 0.0f);
  out.NineSlice("ui_highlight", Highlight(), 4);
  out.Sprite("reach_edge", ReachEdge());
  out.Sheet("map_cell", {MapCell(0), MapCell(1), MapCell(2)}, 0.0f);
  out.Sprite("map_player", MapPlayer());
  std::vector<Canvas> ring;
  constexpr int kRingFrames = 12;
  for (int i = 0; i < kRingFrames; ++i) {
    // Dividing by the frame count minus one makes the ends exact: frame 0 is 0 and frame 11 is 1.
    ring.push_back(CooldownRing(static_cast<float>(i) / static_cast<float>(kRingFrames - 1)));
  }
  out.Sheet("mirror_cooldown", ring, 0.0f);
  out.Sprite("vignette", Vignette());
  out.Sprite("light_radial", LightRadial());
  out.Sprite("light_cone", LightCone(), Pivot{0.5f, 1.0f});
  std::vector<Canvas> digits;
  for (char d = '0'; d <= '9'; ++d) {
    // Digits are pushed in order, so the frame index equals the digit shown.
    digits.push_back(DigitGlow(d));
  }
  out.Sheet("digit_glow", digits, 0.0f);
  out.Sprite("logo", Logo());
}

}  // namespace quillmere::assetgen

// Monsters. Happy Face and the Pope are full-screen scare faces (256x256);
// the rest are world sprites at 16 px per unit, most as animated sheets.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Generators.h"
#include "Palette.h"
#include "Random.h"

namespace quillmere::assetgen {
namespace {

// Draws the monsters pixel by pixel and hands the results to an AssetWriter as single sprites or
// animated sheets. GenerateMonsterSprites drives it: a still has a drawing function of its own,
// while an animated monster has one that takes a frame index or pose values and is called once per
// frame. A drawing function starts from a fresh Canvas and paints back to front, so the order of
// calls decides what covers what. Nothing carries over between frames, and the random details come
// from fixed seeds or hashes, so a rerun draws the same details and parts meant to hold still do.
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Smoothstep: clamps x to its place between e0 and e1, then eases both ends. Smooth(0, 0.45,
// 0.225) gives t = 0.5 and returns 0.5. e0 and e1 must differ, or the division is by zero.
float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Sickly porcelain skin: bone in the light, moss and ink in the shade.
const Ramp kSkin = {pal::kBlack,  pal::kInk[1],  pal::kMoss[1], pal::kMoss[2], pal::kBone[1],
                    pal::kBone[2], pal::kBone[3], pal::kBone[4], pal::kBone[5]};

// ---- the grin ---------------------------------------------------------------------

struct FaceStyle {
  // Switches the proportions, crack seed, eyes and tooth length in DrawGrinFace; the hat is not
  // part of it and is added by GrinFace.
  bool pope = false;
};

// Everything is placed relative to cx and cy, and the two mouth curves further down are shared by
// the lips, gums, teeth, spit and creases, so moving or reshaping the face keeps the parts
// together.
void DrawGrinFace(Canvas& c, const FaceStyle& style) {
  const float cx = 128.0f;
  // The pope's face is smaller and sits lower: its top is at 146 - 104 = 42 instead of 132 - 120 =
  // 12, which leaves room for the mitre.
  const float cy = style.pope ? 146.0f : 132.0f;
  const float rx = style.pope ? 106.0f : 118.0f;
  const float ry = style.pope ? 104.0f : 120.0f;
  // Face: a lit dome that sinks into the dark at its rim.
  c.Paint([&](float x, float y) { return std::pow((x - cx) / rx, 2.0f) + std::pow((y - cy) / ry, 2.0f) <= 1.0f; },
          [&](float x, float y) {
            const float nx = (x - cx) / rx;
            const float ny = (y - cy) / ry;
            // Height of a unit hemisphere over this pixel, used as the third part of the surface
            // normal. The max keeps rounding at the rim from putting a negative number under the
            // root.
            const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
            // Light from the upper left and the front; y grows downwards, so a negative ny faces
            // up. The centre of the face, with nz = 1, gets 0.82.
            const float lit = std::max(0.0f, -0.35f * nx - 0.45f * ny + 0.82f * nz);
            const float blot = (Fbm(x / 22.0f, y / 22.0f, 5u, 3) - 0.5f) * 0.18f;
            // The fade starts where nz drops below 0.45, about 89% of the way out to the rim. The
            // blotches are added after it, so they still mottle the dark edge.
            return lit * 0.95f * Smooth(0.0f, 0.45f, nz) + blot;
          },
          kSkin);
  // Hairline cracks in the porcelain.
  Random rng(style.pope ? 912 : 911);
  // Each crack is a random walk of 26 steps of 2 pixels whose heading turns by up to 0.7 radians a
  // step. They come before the eyes and mouth, which then cover any crack running through them.
  for (int k = 0; k < 7; ++k) {
    float x = cx + rng.Range(-80.0f, 80.0f);
    float y = cy + rng.Range(-90.0f, -20.0f);
    float a = rng.Range(0.0f, kTau);
    for (int s = 0; s < 26; ++s) {
      const float nx = x + std::cos(a) * 2.0f;
      const float ny = y + std::sin(a) * 2.0f;
      c.Line(static_cast<int>(x), static_cast<int>(y), static_cast<int>(nx), static_cast<int>(ny), pal::kMoss[1]);
      x = nx;
      y = ny;
      a += rng.Range(-0.7f, 0.7f);
    }
  }
  // Eyes: hollow almonds tilted up at the outside, bruised all round.
  for (const float side : {-1.0f, 1.0f}) {
    const float ex = cx + side * 46.0f;
    const float ey = cy - 38.0f;
    const auto inEye = [&](float x, float y, float grow) {
      const float u = (x - ex) / (24.0f + grow);
      // The x term shears the ellipse: 24 pixels out from the eye's centre the middle line lies 6
      // pixels higher, and on the nose side as much lower. Multiplying by side mirrors the slant
      // for the other eye.
      const float v = (y - ey + side * (x - ex) * 0.25f) / (13.0f + grow);
      return u * u + v * v <= 1.0f;
    };
    // Paints only the ring between the eye and the same shape grown by 9 pixels. The hash is keyed
    // on the pixel, so the bruise is grainy yet the same on each run.
    c.Paint([&](float x, float y) { return inEye(x, y, 9.0f) && !inEye(x, y, 0.0f); },
            [&](float x, float y) { return 0.15f + Hash2(static_cast<int>(x), static_cast<int>(y), 3u) * 0.35f; },
            Ramp{pal::kPurple[0], pal::kPurple[1], pal::kPurple[2], pal::kPurple[3]});
    c.Paint([&](float x, float y) { return inEye(x, y, 0.0f); }, [](float, float) { return 0.0f; },
            Ramp{pal::kBlack});
    if (style.pope) {  // rolled-back eyes, and ink running from them
      c.ShadeEllipse(ex, ey + 3.0f, 12.0f, 7.0f, pal::kBone, -0.1f);
      for (int t = 0; t < 3; ++t) {
        // Three streaks 6 pixels apart, 30, 44 and 58 pixels long. The longest ends at y = 176,
        // which is already below the lip's upper edge there; the mouth is painted later and hides
        // that end.
        const int tx = static_cast<int>(ex) + (t - 1) * 6;
        const int len = 30 + t * 14;
        c.Stroke({{static_cast<float>(tx), ey + 10.0f}, {static_cast<float>(tx) + 2.0f, ey + 10.0f + len}}, 1.6f,
                 0.8f, pal::kInk[0]);
      }
    } else {  // pin-prick pupils staring straight out
      // Both pupils sit 3 pixels towards the nose from the eye's centre; the extra -1 centres the
      // 3-pixel square on that column. The next call dims its middle pixel.
      c.FillRect(static_cast<int>(ex) - side * 3 - 1, static_cast<int>(ey) - 1, 3, 3, pal::kBone[5]);
      c.Set(static_cast<int>(ex) - static_cast<int>(side) * 3, static_cast<int>(ey), pal::kBone[3]);
    }
  }
  // Nostrils.
  c.FillEllipse(cx - 7.0f, cy + 4.0f, 2.5f, 4.0f, pal::kBlack);
  c.FillEllipse(cx + 7.0f, cy + 4.0f, 2.5f, 4.0f, pal::kBlack);
  // The grin: corners drawn up nearly to the eyes.
  const float mw = style.pope ? 92.0f : 104.0f;
  const float mouthTop = cy + 34.0f;
  // u runs from -1 to 1 across the mouth. The gap between the curves is 54 * (1 - u * u): 54
  // pixels in the middle and none at the corners, where both reach mouthTop - 40.
  const auto upper = [&](float u) { return mouthTop - 40.0f * u * u; };
  const auto lower = [&](float u) { return mouthTop + 54.0f - 94.0f * u * u; };
  // The lip shape is a few pixels larger than the mouth on each side, and the cavity painted over
  // it next leaves just a rim showing.
  c.Paint(
      [&](float x, float y) {
        const float u = (x - cx) / mw;
        return std::fabs(u) < 1.0f && y > upper(u) - 4.0f && y < lower(u) + 5.0f;
      },
      [](float, float) { return 0.0f; }, Ramp{pal::kBone[1]});  // lips
  c.Paint(
      [&](float x, float y) {
        const float u = (x - cx) / mw;
        return std::fabs(u) < 0.98f && y > upper(u) && y < lower(u);
      },
      [&](float x, float y) { return 0.6f - std::fabs(x - cx) / mw * 0.6f - (y - mouthTop) * 0.004f; },
      Ramp{pal::kBlack, pal::kPurple[0], pal::kPurple[1], pal::kRose[0]});
  // Gums along both lips.
  for (int x = static_cast<int>(cx - mw); x < static_cast<int>(cx + mw); ++x) {
    const float u = (static_cast<float>(x) + 0.5f - cx) / mw;
    // At this point the mouth is only about 3 pixels high, too little for two gum bands of 4 rows
    // each, so the corners are left out.
    if (std::fabs(u) >= 0.97f) {
      continue;
    }
    const int top = static_cast<int>(upper(u));
    const int bottom = static_cast<int>(lower(u));
    for (int d = 0; d < 4; ++d) {
      // Each row further from the lip is 0.1 darker, so the gum falls from 0.55 to 0.25 before the
      // dark of the mouth begins.
      c.Set(x, top + d, PickDithered(pal::kRose, 0.55f - d * 0.1f, x, top + d));
      c.Set(x, bottom - d, PickDithered(pal::kRose, 0.45f - d * 0.1f, x, bottom - d));
    }
  }
  // Teeth: too many, uneven, narrowing to points at the corners.
  for (int row = 0; row < 2; ++row) {
    float x = cx - mw * 0.93f;
    int k = 0;
    // Teeth are laid left to right until the row is full, so their number follows from the hashed
    // widths. k is only the hash key that gives each tooth its own width, length and shade.
    while (x < cx + mw * 0.93f) {
      const float w = 6.0f + Hash2(k, row, 41u) * 4.0f;
      const float mid = x + w * 0.5f;
      const float u = (mid - cx) / mw;
      // The squared term shortens teeth towards the corners, where the mouth closes: at u = 0.93
      // the base length is down to about 52%, so 22 becomes 11.5 and 17 becomes 8.9.
      const float len = (style.pope ? 22.0f : 17.0f) * (1.0f - 0.55f * u * u) + Hash2(k, row, 42u) * 6.0f;
      // Starting 3 pixels in puts the root on the last of the four gum rows, so gum stays visible
      // above the tooth and no dark gap opens between them.
      const float root = row == 0 ? upper(u) + 3.0f : lower(u) - 3.0f;
      const float dir = row == 0 ? 1.0f : -1.0f;
      const float tip = root + dir * len;
      // A five-cornered tooth: nearly full width for 65% of its length, then tapering to a tip
      // just right of the middle. dir flips the same outline for the lower row.
      std::vector<Point> tooth = {{x + 0.8f, root}, {x + w - 0.8f, root}, {x + w - 1.5f, tip - dir * len * 0.35f},
                                  {mid + 0.5f, tip}, {x + 1.5f, tip - dir * len * 0.35f}};
      c.Paint([&](float px, float py) { return PointInPolygon(tooth, px, py); },
              [&](float px, float py) {
                const float across = (px - x) / w;
                const float along = std::fabs(py - root) / len;
                // Darker to the right and towards the tip. The last hash is per tooth, not per
                // pixel, so a tooth is stained as a whole.
                return 0.95f - across * 0.45f - along * 0.25f - (Hash2(k, row, 43u) < 0.2f ? 0.3f : 0.0f);
              },
              pal::kBone);
      x += w + 1.0f;
      ++k;
    }
  }
  // Strings of spit between the rows.
  for (int s = 0; s < 5; ++s) {
    // For a hash between 0 and 1 this keeps u within 0.6 of the middle. The mouth is still about
    // 34.6 pixels high there, more than the 14 and 12 trimmed from the ends, so a string never
    // turns upside down.
    const float sx = cx + (Hash2(s, 0, 51u) - 0.5f) * mw * 1.2f;
    const float u = (sx - cx) / mw;
    c.Line(static_cast<int>(sx), static_cast<int>(upper(u) + 14.0f), static_cast<int>(sx + 2.0f),
           static_cast<int>(lower(u) - 12.0f), WithAlpha(pal::kBone[3], 150));
  }
  // Cheek creases pushed up by the grin.
  for (const float side : {-1.0f, 1.0f}) {
    for (int i = 0; i < 30; ++i) {
      const float t = static_cast<float>(i) / 30.0f;
      const int x = static_cast<int>(cx + side * (mw + 4.0f + t * 10.0f));
      // Starts 6 pixels above the mouth corner and runs down past it while x moves outwards, so
      // the crease bows around the end of the grin.
      const int y = static_cast<int>(upper(1.0f) - 6.0f + t * 34.0f);
      c.Set(x, y, pal::kMoss[1]);
      c.Set(x + static_cast<int>(side), y, pal::kMoss[2]);
    }
  }
}

// Uses fixed coordinates centred on x = 128, so it fits only the pope's proportions. Its lower
// edge at y = 80 overlaps the forehead, which begins at 42, and it must therefore be drawn after
// the face.
void DrawMitre(Canvas& c) {
  const std::vector<Point> mitre = {{72, 80}, {184, 80}, {174, 26}, {128, 0}, {82, 26}};
  c.Paint([&](float x, float y) { return PointInPolygon(mitre, x, y); },
          [](float x, float y) { return 0.85f - (x - 70.0f) / 116.0f * 0.55f - y * 0.002f; }, pal::kBone);
  c.FillRect(120, 4, 16, 76, pal::kPurple[3]);
  c.FillRect(120, 4, 2, 76, pal::kPurple[5]);
  // An inverted cross on the band.
  c.FillRect(126, 18, 4, 46, pal::kRose[3]);
  c.FillRect(116, 50, 24, 4, pal::kRose[3]);
  // The brim comes last because the centre strip runs down to the same edge and would otherwise
  // cut through it.
  c.FillRect(72, 72, 112, 8, pal::kPurple[2]);
  c.FillRect(72, 72, 112, 1, pal::kPurple[5]);
}

Canvas GrinFace(bool pope) {
  Canvas c(256, 256);
  DrawGrinFace(c, FaceStyle{pope});
  if (pope) {
    DrawMitre(c);
  }
  // Outlining waits until the mitre is on, so face and hat get one common contour instead of a
  // line between them.
  c.Outline(pal::kOutline);
  return c;
}

// ---- persecutor -----------------------------------------------------------------------

Canvas Shadow(int frame) {
  Canvas c(32, 32);
  const float phase = static_cast<float>(frame) * kTau / 4.0f;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const float fx = static_cast<float>(x) + 0.5f;
      const float fy = static_cast<float>(y) + 0.5f;
      float density = 0.0f;
      for (int b = 0; b < 5; ++b) {
        const float a = phase + static_cast<float>(b) * 1.3f;
        const float bx = 16.0f + std::cos(a) * 5.0f;
        const float by = 17.0f + std::sin(a * 1.3f) * 4.0f;
        // The + 1 avoids a division by zero at a blob's centre and caps one blob at 22. Alone, a
        // blob passes the threshold of 1 out to about 4.6 pixels.
        density += 22.0f / ((fx - bx) * (fx - bx) + (fy - by) * (fy - by) + 1.0f);
      }
      density += (Fbm(fx / 4.0f + phase, fy / 4.0f, 17u, 3) - 0.5f) * 1.4f;
      if (density > 1.0f) {
        // Depth inside the mass: 0 at the edge and 1 from a density of about 2.67. The ramp runs
        // from purple to black, so the core is darkest.
        const float v = std::min(1.0f, (density - 1.0f) * 0.6f);
        c.Set(x, y, PickDithered(Ramp{pal::kPurple[2], pal::kPurple[1], pal::kInk[0], pal::kBlack}, v, x, y));
      } else if (density > 0.7f && Bayer4(x + frame, y) < 0.4f) {
        c.Set(x, y, WithAlpha(pal::kInk[0], 160));  // wisps
      }
    }
  }
  // The eyes ignore the phase, so they stay put while the body churns around them.
  c.FillRect(13, 13, 2, 1, pal::kBone[5]);
  c.FillRect(18, 13, 2, 1, pal::kBone[5]);
  return c;
}

// Frames 0 to 3 grow it to 11, 22, 33 and 44 pixels; frames 4 and 5 keep the full height and curl
// the tip sideways by a further 3.2 and 6.4 pixels.
Canvas Tentacle(int frame) {
  Canvas c(16, 48);
  const float grow = std::min(1.0f, static_cast<float>(frame + 1) / 4.0f);
  const float curl = frame >= 4 ? static_cast<float>(frame - 3) * 0.8f : 0.0f;
  std::vector<Point> spine;
  const int segments = 20;
  for (int i = 0; i <= segments; ++i) {
    const float t = static_cast<float>(i) / segments;
    const float h = t * 44.0f * grow;
    // Sway is scaled by t and curl by t squared, so both vanish at the root. It stays at x = 8 on
    // the bottom row in every frame, matching the sheet's bottom-centre pivot.
    const float x = 8.0f + std::sin(t * 4.0f + static_cast<float>(frame) * 0.9f) * 3.0f * t + curl * t * t * 4.0f;
    spine.emplace_back(x, 47.0f - h);
  }
  for (int i = 0; i < segments; ++i) {
    const float t = static_cast<float>(i) / segments;
    // Discs shrink from root to tip but still overlap: at full growth the points are 2.2 pixels
    // apart in height and the last disc is about 2.5 across.
    const float r = 3.6f - t * 2.8f;
    const auto [x, y] = spine[static_cast<std::size_t>(i)];
    c.ShadeEllipse(x, y, r + 0.3f, r + 0.3f, Ramp{pal::kBlack, pal::kInk[0], pal::kPurple[1], pal::kPurple[2],
                                                   pal::kPurple[3], pal::kPurple[4]},
                   -0.1f);
  }
  for (int i = 2; i < segments; i += 3) {  // suckers along the inside edge
    const auto [x, y] = spine[static_cast<std::size_t>(i)];
    c.Set(static_cast<int>(x) + 1, static_cast<int>(y), pal::kBone[2]);
  }
  c.Outline(pal::kOutline);
  return c;
}

// A pale hand reaching up out of the dark: the thing the player must tap.
Canvas Hand() {
  Canvas c(64, 64);
  for (int y = 40; y < 64; ++y) {  // forearm fading into darkness
    for (int x = 20; x < 44; ++x) {
      const float t = static_cast<float>(y - 40) / 24.0f;
      if (std::fabs(static_cast<float>(x) - 32.0f) < 9.0f - t * 1.5f) {
        // The shade drops by 0.75 along the forearm, so its lower end reaches the black end of
        // kSkin and seems to come out of nothing.
        c.Set(x, y, PickDithered(kSkin, 0.7f - t * 0.75f - std::fabs(static_cast<float>(x) - 30.0f) * 0.03f, x, y));
      }
    }
  }
  c.Paint([](float x, float y) { return std::pow((x - 32.0f) / 14.0f, 2.0f) + std::pow((y - 36.0f) / 11.0f, 2.0f) <= 1.0f; },
          [](float x, float y) { return 0.8f - (x - 20.0f) * 0.015f - (y - 28.0f) * 0.01f; }, kSkin);
  struct Finger {
    float angle;
    float length;
  };
  // Angles are in radians with y pointing down, so negative ones point up: -1.6 is almost straight
  // up, and the first and last splay to the sides.
  const Finger fingers[] = {{-2.45f, 17.0f}, {-1.95f, 25.0f}, {-1.6f, 28.0f}, {-1.25f, 25.0f}, {-0.6f, 16.0f}};
  for (const auto& f : fingers) {
    std::vector<Point> bones;
    // Fingers start on a small ellipse inside the palm, so the strokes overlap it and no gap shows
    // at the knuckles.
    float x = 32.0f + std::cos(f.angle) * 9.0f;
    float y = 32.0f + std::sin(f.angle) * 7.0f;
    float a = f.angle;
    for (int j = 0; j <= 3; ++j) {
      bones.emplace_back(x, y);
      x += std::cos(a) * f.length / 3.0f;
      y += std::sin(a) * f.length / 3.0f;
      a += 0.18f;  // joints bent like claws
    }
    // A wide stroke with a thinner, lighter one on top gives each finger a lit middle and darker
    // edges.
    c.Stroke(bones, 2.6f, 1.4f, kSkin[6]);
    c.Stroke(bones, 1.2f, 0.6f, kSkin[7]);
    const auto [tx, ty] = bones.back();
    c.FillEllipse(tx, ty, 1.5f, 1.5f, pal::kInk[0]);  // black nails
  }
  c.Line(28, 38, 35, 33, kSkin[3]);  // palm creases and veins
  c.Line(29, 42, 36, 38, kSkin[3]);
  c.Line(31, 50, 33, 44, pal::kPurple[3]);
  c.Outline(pal::kOutline);
  return c;
}

// ---- jumping ghost ------------------------------------------------------------------------

Canvas Ghost(int frame) {
  Canvas c(24, 32);
  // rise: 0 puddle, 1 half, 2 standing; leap: 3 crouch, 4 stretched, 5 airborne.
  const float heights[] = {3, 14, 22, 18, 27, 22};
  const float widths[] = {10, 8, 7, 8, 5, 9};
  const float lifts[] = {0, 0, 0, 0, 2, 7};
  const float h = heights[frame];
  const float w = widths[frame];
  const float base = 30.0f - lifts[frame];
  const auto inside = [&](float x, float y) {
    if (y > base || y < base - h) {
      return false;
    }
    const float t = (base - y) / h;
    // t is 0 at the hem and 1 at the crown. The sides narrow to about 0.9 of w at t = 0.7, where
    // the rounded head takes over at 0.9, so the outline has no visible step.
    const float halfW = w * (t < 0.7f ? 1.0f - t * 0.15f : std::sqrt(std::max(0.0f, 1.0f - (t - 0.7f) / 0.3f)) * 0.9f);
    const float hem = t < 0.12f ? std::sin(x * 1.7f) * 1.5f : 0.0f;
    return std::fabs(x - 12.0f) < halfW + hem;
  };
  c.Paint(inside, [&](float x, float y) { return 0.9f - (base - y < h * 0.5f ? 0.3f : 0.0f) - (x - 6.0f) * 0.03f; },
          Ramp{WithAlpha(pal::kInk[3], 170), WithAlpha(pal::kInk[5], 190), WithAlpha(pal::kBone[2], 205),
               WithAlpha(pal::kBone[3], 215), WithAlpha(pal::kBone[4], 225)});
  if (frame == 5) {  // arms out, reaching
    c.Stroke({{6, base - h * 0.6f}, {1, base - h * 0.85f}}, 1.3f, 0.7f, WithAlpha(pal::kBone[3], 220));
    c.Stroke({{18, base - h * 0.6f}, {23, base - h * 0.85f}}, 1.3f, 0.7f, WithAlpha(pal::kBone[3], 220));
  }
  // The puddle of frame 0 is only 3 pixels high and has no room for a face.
  if (h > 10) {
    const int ey = static_cast<int>(base - h * 0.75f);
    c.FillRect(8, ey - 1, 3, 5, pal::kBlack);  // long hollow eyes, streaked below
    c.FillRect(13, ey - 1, 3, 5, pal::kBlack);
    c.Set(9, ey + 4, pal::kInk[1]);
    c.Set(14, ey + 5, pal::kInk[1]);
    const float mouth = frame >= 4 ? 4.5f : 3.0f;  // the jaw hangs open, wider as it leaps
    c.FillEllipse(12, static_cast<float>(ey) + 7.5f, 1.8f, mouth, pal::kBlack);
  }
  if (lifts[frame] > 0) {  // the floor stain it rose from
    c.FillEllipse(12, 30, 7, 1.5f, WithAlpha(pal::kBlack, 120));
  }
  c.Outline(WithAlpha(pal::kOutline, 200));
  return c;
}

// ---- watcher and its runes --------------------------------------------------------------------

Canvas Eye(float lookX, float lid, float dilate) {
  Canvas c(32, 32);
  // Dark flesh socket, then the eyeball.
  c.ShadeEllipse(16, 16, 15, 12, Ramp{pal::kBlack, pal::kPurple[0], pal::kPurple[1], pal::kPurple[2], pal::kPurple[3]},
                 -0.1f);
  c.ShadeEllipse(16, 16, 12, 9, Ramp{pal::kBone[1], pal::kBone[2], pal::kBone[3], pal::kBone[4], pal::kBone[5]}, 0.0f);
  // The seed is the same for each pose, so the veins do not jump when the eye moves, blinks or
  // dilates.
  Random rng(33);
  for (int v = 0; v < 6; ++v) {  // veins crawling in from the edge
    float a = rng.Range(0.0f, kTau);
    float x = 16.0f + std::cos(a) * 11.0f;
    float y = 16.0f + std::sin(a) * 8.0f;
    for (int s = 0; s < 5; ++s) {
      c.Set(static_cast<int>(x), static_cast<int>(y), pal::kRose[3]);
      // Each step closes 12% of the distance to the centre and adds jitter, so veins wander
      // inwards; the iris painted afterwards covers those that get that far.
      x += (16.0f - x) * 0.12f + rng.Signed();
      y += (16.0f - y) * 0.12f + rng.Signed() * 0.6f;
    }
  }
  const float ix = 16.0f + lookX * 5.0f;
  c.ShadeEllipse(ix, 16, 5.5f, 5.5f, pal::kPurple, 0.2f);
  c.FillEllipse(ix, 16, 1.5f + dilate * 2.5f, 2.5f + dilate * 2.0f, pal::kBlack);
  c.Set(static_cast<int>(ix) - 2, 13, pal::kBone[5]);
  if (lid > 0.0f) {  // eyelids closing from top and bottom
    const float cover = lid * 9.0f;
    c.Paint([&](float x, float y) {
      const float dx = (x - 16.0f) / 13.0f;
      // The upper lid travels further than the lower: at lid = 0.6 the cover is 5.4, so the lids
      // reach y = 12.4 and 21.8. The ellipse test keeps them inside the socket.
      return dx * dx < 1.0f && (y < 16.0f - 9.0f + cover || y > 16.0f + 9.0f - cover * 0.6f) &&
             std::pow((x - 16.0f) / 15.0f, 2.0f) + std::pow((y - 16.0f) / 12.0f, 2.0f) <= 1.0f;
    }, [](float, float y) { return 0.6f - y * 0.02f; }, pal::kPurple);
  }
  c.Outline(pal::kOutline);
  return c;
}

Canvas Rune(int frame) {
  Canvas c(12, 12);
  const float a0 = static_cast<float>(frame) * kTau / 16.0f;
  c.FillEllipse(6, 6, 5.5f, 5.5f, WithAlpha(pal::kPurple[4], 90));
  for (int i = 0; i < 3; ++i) {  // a rotating triangle-sigil
    // Each pass draws one side, from a corner to the next a third of a turn on; a0 turns the whole
    // triangle by 22.5 degrees a frame.
    const float a = a0 + static_cast<float>(i) * kTau / 3.0f;
    const float b = a + kTau / 3.0f;
    c.Line(static_cast<int>(6 + std::cos(a) * 4.5f), static_cast<int>(6 + std::sin(a) * 4.5f),
           static_cast<int>(6 + std::cos(b) * 4.5f), static_cast<int>(6 + std::sin(b) * 4.5f), pal::kPurple[5]);
  }
  c.FillRect(5, 5, 2, 2, frame % 2 == 0 ? pal::kBone[5] : pal::kBone[4]);
  return c;
}

// ---- hunter -------------------------------------------------------------------------

Canvas Hunter(int frame) {
  Canvas c(24, 32);
  const float t = static_cast<float>(frame) / 6.0f * kTau;
  const float lean = 3.0f;
  // The absolute value makes the body rise twice in a cycle, once for each leg's stride.
  const float bob = std::fabs(std::sin(t)) * 1.5f;
  const float hipX = 11.0f;
  const float hipY = 20.0f - bob;
  const Rgba limb = pal::kInk[1];
  const Rgba limbNear = pal::kInk[2];
  // Legs: long, stiff strides.
  for (int leg = 0; leg < 2; ++leg) {
    const float p = t + static_cast<float>(leg) * std::numbers::pi_v<float>;
    const float kneeX = hipX + std::sin(p) * 4.0f;
    const float kneeY = hipY + 5.0f;
    // The foot trails the knee by 0.8 radians, which bends the leg. It lifts by up to 3 pixels
    // only while the cosine is positive and otherwise stays on the floor at y = 30.
    const float footX = hipX + std::sin(p - 0.8f) * 6.5f;
    const float footY = 30.0f - std::max(0.0f, std::cos(p)) * 3.0f;
    c.Stroke({{hipX, hipY}, {kneeX, kneeY}, {footX, footY}}, 1.4f, 1.0f, leg == 0 ? limbNear : limb);
  }
  // Hunched torso leaning into the run.
  c.Stroke({{hipX, hipY}, {hipX + lean, hipY - 7.0f}, {hipX + lean + 2.0f, hipY - 11.0f}}, 3.2f, 2.6f, pal::kInk[1]);
  // Arms too long, swinging.
  for (int arm = 0; arm < 2; ++arm) {
    const float p = t + static_cast<float>(arm) * std::numbers::pi_v<float>;
    const float sx = hipX + lean + 1.0f;
    const float sy = hipY - 9.0f;
    // The minus sign swings an arm against the leg with the same index, as in a real run.
    c.Stroke({{sx, sy}, {sx - std::sin(p) * 4.0f, sy + 5.0f}, {sx - std::sin(p) * 7.0f + 2.0f, sy + 10.0f}}, 1.1f,
             0.8f, arm == 0 ? limbNear : limb);
  }
  const float hx = hipX + lean + 4.0f;
  const float hy = hipY - 14.0f;
  c.ShadeEllipse(hx, hy, 3.2f, 3.4f, pal::kInk, 0.1f);
  c.Set(static_cast<int>(hx) + 1, static_cast<int>(hy) - 1, pal::kBone[5]);  // eyes: two white points
  c.Set(static_cast<int>(hx) + 3, static_cast<int>(hy) - 1, pal::kBone[5]);
  c.FillRect(static_cast<int>(hx), static_cast<int>(hy) + 1, 3, 1, pal::kBone[2]);  // teeth
  c.Outline(pal::kOutline);
  return c;
}

// ---- mimic -------------------------------------------------------------------------

Canvas Mimic(int frame) {
  Canvas c(32, 32);
  const float open = static_cast<float>(frame) / 3.0f;
  // A lump that looks almost like a low cabinet, until it opens.
  c.Paint([&](float x, float y) {
    // frame shifts the ripple along the top edge, and its height grows from 0.8 to 2.3 pixels as
    // the mouth opens.
    const float wob = std::sin(x * 0.6f + static_cast<float>(frame)) * (0.8f + open * 1.5f);
    return x > 3.0f && x < 29.0f && y > 10.0f - open * 4.0f + wob && y < 30.0f;
  }, [&](float x, float y) { return 0.45f - (y - 8.0f) * 0.015f - x * 0.004f; }, pal::kWood);
  if (frame > 0) {
    const float h = open * 8.0f;
    c.Paint([&](float x, float y) { return std::fabs(x - 16.0f) < 11.0f && std::fabs(y - 19.0f) < h * (1.0f - std::pow((x - 16.0f) / 11.0f, 2.0f)); },
            [](float, float) { return 0.0f; }, Ramp{pal::kBlack});
    for (int x = 6; x < 27; x += 3) {  // teeth on both edges
      // The same parabola as the mouth shape, so the teeth stay on its edge however far it is
      // open. The lower ones sit one pixel to the right, so the rows interlock.
      const float k = 1.0f - std::pow((static_cast<float>(x) - 16.0f) / 11.0f, 2.0f);
      const int top = static_cast<int>(19.0f - h * k);
      const int bottom = static_cast<int>(19.0f + h * k);
      c.Line(x, top, x, top + 2, pal::kBone[4]);
      c.Line(x + 1, bottom, x + 1, bottom - 2, pal::kBone[3]);
    }
    if (frame >= 2) {  // a tongue-like limb reaching out
      c.Stroke({{16, 22}, {20, 26}, {27, 24}, {31, 18 - open * 3.0f}}, 1.8f, 0.8f, pal::kRose[2]);
    }
  }
  c.FillRect(6, 14, 20, 1, pal::kWood[1]);  // fake drawer line
  c.Set(15, 12, frame == 0 ? pal::kWood[4] : pal::kBone[5]);
  c.Outline(pal::kOutline);
  return c;
}

// ---- host -------------------------------------------------------------------------

Canvas Host(int frame) {
  Canvas c(128, 128);
  const float breath = std::sin(static_cast<float>(frame) * kTau / 4.0f);
  const float cx = 64.0f;
  const float cy = 72.0f;
  // Width and height move against each other: with breath at 1 the body is 52 by 44.5 in radius,
  // at -1 it is 48 by 47.5, so it seems to squash instead of scale.
  const float rx = 50.0f + breath * 2.0f;
  const float ry = 46.0f - breath * 1.5f;
  // Antler-crown of bone.
  for (int k = 0; k < 7; ++k) {
    const float a = -std::numbers::pi_v<float> * (0.15f + 0.7f * static_cast<float>(k) / 6.0f);
    // The antlers root at 80% of the radius, inside the body, so the body painted next hides their
    // lower ends.
    const float bx = cx + std::cos(a) * rx * 0.8f;
    const float by = cy + std::sin(a) * ry * 0.8f;
    c.Stroke({{bx, by}, {bx + std::cos(a) * 14.0f, by + std::sin(a) * 18.0f},
              {bx + std::cos(a) * 18.0f + (k % 2 == 0 ? 4.0f : -4.0f), by + std::sin(a) * 30.0f}},
             3.0f, 0.8f, pal::kBone[3]);
  }
  // Bloated body.
  c.Paint([&](float x, float y) { return std::pow((x - cx) / rx, 2.0f) + std::pow((y - cy) / ry, 2.0f) <= 1.0f; },
          [&](float x, float y) {
            const float nx = (x - cx) / rx;
            const float ny = (y - cy) / ry;
            const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
            const float veins = Fbm(x / 9.0f, y / 9.0f, 71u, 3);
            return std::max(0.0f, -0.4f * nx - 0.5f * ny + 0.75f * nz) * 0.9f + (veins - 0.5f) * 0.3f;
          },
          Ramp{pal::kBlack, pal::kPurple[0], pal::kPurple[1], pal::kPurple[2], pal::kPurple[3], pal::kRose[3],
               pal::kRose[4]});
  // Many eyes, some shut.
  Random rng(404);
  for (int e = 0; e < 9; ++e) {
    const float ex = cx + rng.Range(-34.0f, 34.0f);
    const float ey = cy + rng.Range(-30.0f, 4.0f);
    const float r = rng.Range(2.5f, 5.0f);
    // Over the four frames each eye is shut exactly once. Position and size are drawn from rng
    // before this choice, so a shut eye does not shift the ones after it.
    const bool shut = ((e + frame) % 4) == 0;
    if (shut) {
      c.Line(static_cast<int>(ex - r), static_cast<int>(ey), static_cast<int>(ex + r), static_cast<int>(ey),
             pal::kPurple[0]);
    } else {
      c.ShadeEllipse(ex, ey, r, r * 0.7f, pal::kBone, 0.1f);
      c.FillRect(static_cast<int>(ex), static_cast<int>(ey) - 1, 1, 2, pal::kBlack);
    }
  }
  // The mouth, gaping wider on the in-breath.
  const float mh = 9.0f + (breath + 1.0f) * 4.0f;
  c.FillEllipse(cx, cy + 22.0f, 26.0f, mh, pal::kBlack);
  for (int x = static_cast<int>(cx) - 24; x < static_cast<int>(cx) + 24; x += 4) {
    // Height of the mouth ellipse at this column, from 0 to 1; it sets the teeth on the rim and
    // makes them shorter towards the corners.
    const float k = std::sqrt(std::max(0.0f, 1.0f - std::pow((static_cast<float>(x) - cx) / 26.0f, 2.0f)));
    const int top = static_cast<int>(cy + 22.0f - mh * k);
    const int bottom = static_cast<int>(cy + 22.0f + mh * k);
    c.FillPolygon({{static_cast<float>(x), static_cast<float>(top)}, {x + 3.0f, static_cast<float>(top)},
                   {x + 1.5f, top + 5.0f + k * 3.0f}}, pal::kBone[4]);
    c.FillPolygon({{static_cast<float>(x) + 2.0f, static_cast<float>(bottom)}, {x + 5.0f, static_cast<float>(bottom)},
                   {x + 3.5f, bottom - 4.0f - k * 2.0f}}, pal::kBone[3]);
  }
  // Arms dragging on the floor at both sides.
  for (const float side : {-1.0f, 1.0f}) {
    c.Stroke({{cx + side * rx * 0.8f, cy + 10.0f}, {cx + side * (rx + 6.0f), cy + 36.0f},
              {cx + side * (rx + 2.0f + breath), 124.0f}},
             5.0f, 2.5f, pal::kPurple[1]);
    for (int f = -1; f <= 1; ++f) {
      c.Line(static_cast<int>(cx + side * (rx + 2.0f)), 122, static_cast<int>(cx + side * (rx + 2.0f) + f * 4), 127,
             pal::kBone[3]);
    }
  }
  c.Outline(pal::kOutline);
  return c;
}

// Michael: never seen in play but at the final blow, a tall winged shape.
Canvas Michael() {
  Canvas c(48, 64);
  for (const float side : {-1.0f, 1.0f}) {
    // side mirrors the outline about x = 24. The wings come first, so the robe covers the roots
    // near the middle.
    std::vector<Point> wing = {{24.0f + side * 4.0f, 20.0f}, {24.0f + side * 23.0f, 4.0f},
                               {24.0f + side * 21.0f, 30.0f}, {24.0f + side * 14.0f, 50.0f},
                               {24.0f + side * 5.0f, 34.0f}};
    c.ShadePolygon(wing, Ramp{pal::kBlack, pal::kInk[0], pal::kInk[1], pal::kInk[2]}, 0.7f, 0.1f);
    for (int f = 0; f < 5; ++f) {
      c.Line(static_cast<int>(24.0f + side * 5.0f), 22 + f * 3, static_cast<int>(24.0f + side * (20.0f - f * 1.5f)),
             8 + f * 9, pal::kInk[3]);
    }
  }
  c.ShadePolygon({{19, 18}, {29, 18}, {33, 63}, {15, 63}}, Ramp{pal::kBlack, pal::kInk[0], pal::kInk[1]}, 0.6f, 0.0f);
  c.ShadeEllipse(24, 13, 4, 5, Ramp{pal::kBlack, pal::kInk[0], pal::kInk[1]}, 0.0f);
  c.Stroke({{24, 4}, {24, 0}}, 0.5f, 0.5f, pal::kBone[5]);
  c.FillEllipse(24, 5, 6, 1.2f, WithAlpha(pal::kBone[5], 160));  // a pale ring, not a warm halo
  c.Stroke({{31, 30}, {40, 8}}, 0.8f, 0.6f, pal::kSteel[5]);    // the blade
  c.Outline(pal::kOutline);
  return c;
}

// Calls make with 0 to n - 1 in order, so n must not exceed the frames the drawing function
// supports.
template <typename F>
std::vector<Canvas> Frames(int n, F make) {
  std::vector<Canvas> frames;
  for (int i = 0; i < n; ++i) {
    frames.push_back(make(i));
  }
  return frames;
}

}  // namespace

// Sits outside the unnamed namespace so that other code can get the picture itself; it is drawn
// anew on each call.
Canvas HappyFaceArt() { return GrinFace(false); }

void GenerateMonsterSprites(AssetWriter& out) {
  // 0.95 of a 32-pixel frame is 30.4, about the row where the ghost, hunter and mimic touch the
  // floor.
  const Pivot feet{0.5f, 0.95f};
  out.Sprite("happy_face", GrinFace(false));
  out.Sprite("pope", GrinFace(true));
  out.Sheet("persecutor", Frames(4, Shadow), 8.0f);
  out.Sheet("persecutor_tentacle", Frames(6, Tentacle), 10.0f, Pivot{0.5f, 1.0f});
  out.Sprite("persecutor_hand", Hand());
  out.Sheet("jumping_ghost", Frames(6, Ghost), 10.0f, feet);
  // The poses in order: straight ahead, left, right, lids partly closed, pupil dilated. Code that
  // picks a frame by number depends on this order.
  out.Sheet("watcher",
            {Eye(0.0f, 0.0f, 0.0f), Eye(-0.8f, 0.0f, 0.0f), Eye(0.8f, 0.0f, 0.0f), Eye(0.0f, 0.6f, 0.0f),
             Eye(0.0f, 0.0f, 1.0f)},
            6.0f);
  out.Sheet("rune", Frames(4, Rune), 12.0f);
  out.Sheet("hunter", Frames(6, Hunter), 12.0f, feet);
  out.Sheet("mimic", Frames(4, Mimic), 8.0f, feet);
  out.Sheet("host", Frames(4, Host), 4.0f, feet);
  out.Sprite("michael", Michael(), feet);
}

}  // namespace quillmere::assetgen

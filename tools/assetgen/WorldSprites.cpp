// Floor tiles, walls, doors and every furniture kind. Furniture is drawn in a
// three-quarter view (a lit top face over a darker front) so each kind reads
// by silhouette alone at phone size.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "Generators.h"
#include "Palette.h"
#include "Random.h"

namespace quillmere::assetgen {
namespace {

// Draws the room art: tiling floors and walls, doors, furniture and floor markings, with
// GenerateWorldSprites naming each piece and setting its pivot. Standing furniture is built back
// to front: FloorShadow first, then the body (often WoodBody), then details, and Finish last to
// shade the rim and add the outline. Variation comes from fixed seeds or from hashes of pixel
// position, so no drawing depends on another having run. Open and closed versions share one body
// function so that their frames line up.
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Soft contact shadow under a standing object.
void FloorShadow(Canvas& c, float cx, float cy, float rx, float ry) {
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - cx) / rx;
      const float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
      const float d = dx * dx + dy * dy;
      // d is the squared distance, 1 at the rim of the ellipse. The dither threshold falls from
      // 0.75 in the middle to 0.25 at the rim, so the shadow thins out in a pixel pattern rather
      // than by varying its alpha.
      if (d < 1.0f && Bayer4(x, y) < 0.75f - d * 0.5f) {
        c.Blend(x, y, Rgba{0, 0, 0, 150});
      }
    }
  }
}

// Closes most of the furniture drawings. The rim is shaded before the outline goes on, so the
// outline keeps its flat colour. Anything drawn after this call would be left without either.
void Finish(Canvas& c) {
  c.RimShade(0.35f);
  c.Outline(pal::kOutline);
}

// ---- floors ---------------------------------------------------------------

Canvas WoodFloor(int variant) {
  Canvas c(16, 16);
  Random rng(100 + static_cast<std::uint64_t>(variant));
  // Four planks of four rows fill the tile. Tone, end joint and grain phase are drawn once per
  // plank, in that order, so adding a draw here would change the later planks of every variant.
  for (int plank = 0; plank < 4; ++plank) {
    const float base = 0.35f + rng.Range(-0.08f, 0.1f);
    const int joint = rng.Int(2, 14);
    const float phase = rng.Range(0.0f, kTau);
    for (int y = plank * 4; y < plank * 4 + 4; ++y) {
      for (int x = 0; x < 16; ++x) {
        // The grain makes two whole waves over 16 px, so it meets itself at the left and right
        // edges when tiles repeat. The y term slants it a little from row to row.
        const float grain = 0.08f * std::sin(static_cast<float>(x) * kTau / 16.0f * 2.0f + phase + y * 0.9f);
        float v = base + grain + (y == plank * 4 ? 0.12f : 0.0f);
        if (y == plank * 4 + 3) {
          v = 0.05f;  // seam between planks
        }
        // The joint skips the bottom row, so the darker seam between planks runs through unbroken.
        if (x == joint && y != plank * 4 + 3) {
          v = 0.1f;
        }
        c.Set(x, y, PickDithered(pal::kWood, v, x, y));
      }
    }
  }
  if (variant == 1) {  // a knot
    c.Set(5, 5, pal::kWood[1]);
    c.Set(6, 5, pal::kWood[0]);
    c.Set(5, 6, pal::kWood[2]);
    c.Set(7, 5, pal::kWood[2]);
  } else if (variant == 2) {  // a dark stain that someone scrubbed at
    for (int y = 7; y < 14; ++y) {
      for (int x = 8; x < 15; ++x) {
        const float d = std::hypot(static_cast<float>(x) - 11.0f, static_cast<float>(y) - 10.5f);
        if (d < 3.4f && Bayer4(x, y) < 0.9f - d * 0.2f) {
          c.Set(x, y, pal::kRose[0]);
        }
      }
    }
  }
  return c;
}

Canvas StoneFloor(int variant) {
  Canvas c(16, 16);
  Random rng(200 + static_cast<std::uint64_t>(variant));
  const int splitX = 7 + rng.Int(0, 3);
  const int splitY = 6 + rng.Int(0, 4);
  const int splitX2 = 5 + rng.Int(0, 6);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // The vertical joint stands at a different place above and below the horizontal one, so the
      // four slabs look laid by hand.
      const int sx = y < splitY ? splitX : splitX2;
      // Mortar is drawn on the right and bottom edges only. The next tile supplies the line on the
      // other sides; drawing all four would double it to two pixels.
      const bool mortar = x == sx || y == splitY || x == 15 || y == 15;
      const int slab = (y < splitY ? 0 : 2) + (x < sx ? 0 : 1);
      // Gives neighbouring slabs different tones. In variant 0 the four slabs get 0, 1, 2 and 0
      // steps of 0.06, so 0.30, 0.36, 0.42 and 0.30; the variant rotates that sequence.
      const float slabTone = 0.3f + 0.06f * static_cast<float>((slab * 7 + variant) % 3);
      const float speck = Hash2(x, y, 77u + static_cast<std::uint32_t>(variant)) * 0.22f;
      // Lights the first pixel after a joint. Columns and rows 0 count because they follow the
      // previous tile's mortar.
      const bool edgeLit = (x == 0 || x == sx + 1 || y == 0 || y == splitY + 1);
      float v = slabTone + speck + (edgeLit ? 0.15f : 0.0f);
      Rgba col = PickDithered(pal::kSteel, v, x, y);
      if (mortar) {
        col = pal::kInk[1];
        if (variant == 1 && Hash2(x, y, 9u) < 0.55f) {
          col = pal::kMoss[2];  // moss creeping through the joints
        }
      }
      c.Set(x, y, col);
    }
  }
  if (variant == 2) {  // a crack
    c.Line(2, 3, 5, 8, pal::kInk[0]);
    c.Line(5, 8, 4, 12, pal::kInk[0]);
  }
  return c;
}

Canvas CarpetFloor(int variant) {
  Canvas c(16, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const int dx = std::abs(x - 8);
      const int dy = std::abs(y - 8);
      // Distance from the centre counted in steps along x and y, repeating every 8, gives nested
      // diamonds: bright lines at 0, dark ones at 4. The distance is 8 at column 0 and 7 at column
      // 15, so the pattern runs on into the next tile without a jump.
      const int diamond = (dx + dy) % 8;
      float v = 0.32f + (diamond == 0 ? 0.25f : 0.0f) + (diamond == 4 ? -0.12f : 0.0f);
      if (dx + dy < 2) {
        v = 0.62f;
      }
      v += (Hash2(x, y, 31u) - 0.5f) * 0.12f;
      if (variant == 1) {  // worn threadbare patch
        const float wear = Fbm(static_cast<float>(x) / 5.0f, static_cast<float>(y) / 5.0f, 5u, 3);
        if (wear > 0.58f) {
          // Worn pixels replace the pattern instead of tinting it, so the diamonds vanish there. A
          // wear of 0.68 gives 0.29.
          v = 0.2f + (wear - 0.58f) * 0.9f;
        }
      }
      Rgba col = PickDithered(pal::kPurple, v, x, y);
      if (variant == 2) {
        const float d = std::hypot(static_cast<float>(x) - 6.0f, static_cast<float>(y) - 9.0f);
        // The stain is densest in the middle and its threshold falls to about 0.2 at the rim,
        // which leaves a ragged edge.
        if (d < 4.5f && Bayer4(x, y) < 1.2f - d * 0.22f) {
          col = pal::kPurple[0];
        }
      }
      c.Set(x, y, col);
    }
  }
  return c;
}

// ---- walls and doors --------------------------------------------------------

// A wall piece: a dark cap (the wall seen from above) over a wallpapered face.
Canvas WallStraight() {
  Canvas c(16, 16);
  c.ShadeBox(0, 0, 16, 5, pal::kInk, 0.55f, 0.35f);
  c.FillRect(0, 4, 16, 1, pal::kInk[1]);
  for (int y = 5; y < 14; ++y) {
    for (int x = 0; x < 16; ++x) {
      // Stripes fall on columns 1, 5, 9 and 13. The spacing of 4 divides the tile width, so the
      // wallpaper continues across neighbouring walls.
      const bool stripe = (x % 4) == 1;
      const float v = 0.25f + (stripe ? 0.18f : 0.0f) - static_cast<float>(y - 5) * 0.015f +
                      (Hash2(x, y, 3u) - 0.5f) * 0.08f;
      c.Set(x, y, PickDithered(pal::kMoss, v, x, y));
    }
  }
  // The cap shadow and the skirting are painted after the wallpaper and cover its first and last
  // rows, so they must stay below the loop.
  c.FillRect(0, 5, 16, 1, pal::kMoss[0]);  // shadow under the cap
  c.ShadeBox(0, 13, 16, 3, pal::kWood, 0.45f, 0.2f);  // skirting board
  c.FillRect(0, 15, 16, 1, pal::kOutline);
  return c;
}

Canvas WallCorner() {
  // Starting from the straight piece keeps cap, wallpaper and skirting level with the wall beside
  // it; only columns 11 to 15 are then covered.
  Canvas c = WallStraight();
  // The right part turns away: its cap continues down the side.
  c.ShadeBox(11, 0, 5, 16, pal::kInk, 0.55f, 0.3f);
  c.FillRect(11, 0, 1, 16, pal::kInk[1]);
  return c;
}

Canvas WallTop() {
  Canvas c(16, 16);
  c.ShadeBox(0, 0, 16, 16, pal::kInk, 0.5f, 0.35f);
  for (int y = 0; y < 16; y += 4) {
    c.FillRect(0, y + 3, 16, 1, pal::kInk[2]);
  }
  return c;
}

// Splits the leaf into two framed panels, one per half. For the 12 by 15 leaf in DoorUp the panels
// cover rows 3 to 6 and 9 to 12, with the knob at (11, 8) between them. The sizes come from h / 2,
// so a very short leaf would leave no room for the frames.
void DoorPanels(Canvas& c, int x, int y, int w, int h) {
  c.ShadeBox(x, y, w, h, pal::kWood, 0.62f, 0.3f);
  c.StrokeRect(x + 2, y + 2, w - 4, h / 2 - 3, pal::kWood[1]);
  c.StrokeRect(x + 2, y + h / 2 + 1, w - 4, h / 2 - 3, pal::kWood[1]);
  c.Set(x + w - 3, y + h / 2, pal::kBone[4]);  // knob catching the light
  c.Set(x + w - 3, y + h / 2 + 1, pal::kBone[2]);
}

Canvas DoorUp() {
  Canvas c(16, 16);
  c.ShadeBox(0, 0, 16, 16, pal::kWood, 0.3f, 0.15f);  // frame
  DoorPanels(c, 2, 1, 12, 15);
  c.FillRect(1, 0, 1, 16, pal::kOutline);
  c.FillRect(14, 0, 1, 16, pal::kOutline);
  return c;
}

Canvas DoorDown() {
  Canvas c(16, 16);
  c.ShadeBox(0, 0, 16, 5, pal::kInk, 0.55f, 0.35f);  // wall cap either side
  // The opening is painted one row deeper than the cap, and the leaf then covers its last row, so
  // no gap shows between the two.
  c.FillRect(2, 0, 12, 6, pal::kBlack);               // the opening seen from above
  c.ShadeBox(2, 5, 12, 3, pal::kWood, 0.55f, 0.35f);  // top edge of the door leaf
  c.FillRect(2, 8, 12, 1, pal::kOutline);
  c.ShadeBox(0, 5, 2, 11, pal::kWood, 0.4f, 0.2f);
  c.ShadeBox(14, 5, 2, 11, pal::kWood, 0.4f, 0.2f);
  return c;
}

Canvas DoorSide(bool left) {
  Canvas c(16, 16);
  c.ShadeBox(0, 0, 16, 16, pal::kInk, 0.45f, 0.3f);
  c.FillRect(5, 1, 6, 14, pal::kBlack);
  c.ShadeBox(6, 1, 4, 14, pal::kWood, 0.6f, 0.3f);
  c.Set(left ? 9 : 6, 8, pal::kBone[4]);
  c.FillRect(5, 0, 6, 1, pal::kWood[2]);
  c.FillRect(5, 15, 6, 1, pal::kWood[2]);
  if (!left) {
    c.FlipHorizontal();
  }
  return c;
}

Canvas DoorOpen() {
  Canvas c(16, 16);
  // The frame and the two dark edge columns repeat those of DoorUp, so a door can switch between
  // the two sprites without its surround moving.
  c.ShadeBox(0, 0, 16, 16, pal::kWood, 0.3f, 0.15f);
  c.FillRect(2, 1, 12, 15, pal::kBlack);
  for (int y = 1; y < 16; ++y) {  // a little of the next room's floor shows
    for (int x = 2; x < 14; ++x) {
      // Rows 12 to 15 get floor pixels at a rising density, with thresholds from 0.08 to 0.32, so
      // the next room fades out of the dark towards the viewer.
      if (y > 11 && Bayer4(x, y) < static_cast<float>(y - 11) * 0.08f) {
        c.Set(x, y, pal::kInk[1]);
      }
    }
  }
  c.FillRect(1, 0, 1, 16, pal::kOutline);
  c.FillRect(14, 0, 1, 16, pal::kOutline);
  return c;
}

// ---- furniture -----------------------------------------------------------------

// A wooden body in three-quarter view: lit top face of `top` pixels over the front.
void WoodBody(Canvas& c, int x, int y, int w, int h, int top) {
  // The top face is shaded brighter than the front, and a dark line marks the edge between them;
  // that contrast gives the three-quarter look. h includes the top, so it must be larger than top.
  c.ShadeBox(x, y, w, top, pal::kWood, 0.85f, 0.65f);
  c.ShadeBox(x, y + top, w, h - top, pal::kWood, 0.55f, 0.22f);
  c.FillRect(x, y + top, w, 1, pal::kWood[1]);
}

Canvas Wardrobe() {
  Canvas c(32, 40);
  FloorShadow(c, 16, 38, 15, 3);
  WoodBody(c, 3, 2, 26, 36, 5);
  c.ShadeBox(2, 1, 28, 3, pal::kWood, 0.95f, 0.7f);  // cornice
  c.FillRect(15, 8, 2, 28, pal::kOutline);           // the gap between the doors
  // The two door panels start at 5 and 18 so that they mirror each other about the gap at columns
  // 15 and 16.
  for (const int dx : {5, 18}) {
    c.StrokeRect(dx, 9, 9, 11, pal::kWood[1]);
    c.StrokeRect(dx, 22, 9, 12, pal::kWood[1]);
    c.FillRect(dx + 1, 10, 7, 1, pal::kWood[4]);
  }
  c.FillRect(13, 20, 1, 3, pal::kBone[3]);
  c.FillRect(18, 20, 1, 3, pal::kBone[3]);
  c.FillRect(4, 38, 3, 2, pal::kWood[1]);
  c.FillRect(25, 38, 3, 2, pal::kWood[1]);
  Finish(c);
  return c;
}

Canvas Cabinet() {
  Canvas c(24, 24);
  FloorShadow(c, 12, 22, 11, 2.5f);
  WoodBody(c, 2, 3, 20, 19, 5);
  for (int i = 0; i < 3; ++i) {
    const int y = 9 + i * 4;
    c.FillRect(3, y + 3, 18, 1, pal::kWood[0]);
    c.FillRect(10, y + 1, 4, 1, pal::kBone[2]);
    c.Set(10, y + 1, pal::kBone[4]);
  }
  c.FillRect(6, 4, 5, 2, pal::kBone[1]);  // a forgotten letter on top
  c.Set(6, 4, pal::kBone[3]);
  Finish(c);
  return c;
}

Canvas Bookshelf() {
  Canvas c(32, 40);
  FloorShadow(c, 16, 38, 15, 3);
  WoodBody(c, 2, 1, 28, 38, 4);
  Random rng(303);
  const Ramp* spines[] = {&pal::kInk, &pal::kMoss, &pal::kPurple, &pal::kRose, &pal::kBone};
  for (int shelf = 0; shelf < 4; ++shelf) {
    // Each shelf takes 8 rows: a 7 px opening and a 1 px board, starting at rows 6, 14, 22 and 30.
    const int y0 = 6 + shelf * 8;
    c.FillRect(4, y0, 24, 7, pal::kBlack);
    int x = 4;
    while (x < 27) {
      const int w = rng.Int(1, 4);
      const int h = rng.Int(4, 8);
      // Width and height are drawn before the gap is decided, so a gap uses up those draws too.
      // Moving this test up would rearrange all the books after the first gap.
      if (rng.Unit() < 0.12f) {
        x += 2;  // a gap where a book is missing
        continue;
      }
      // Int(0, 5) indexes a five-entry array, so this relies on the upper bound being exclusive.
      // By the same rule heights are 4 to 7, which just fits the opening.
      const Ramp& ramp = *spines[rng.Int(0, 5)];
      // Books stand on the board, so their top is y0 + 7 - h. The width is cut at column 28 to
      // keep the last one inside the opening.
      c.ShadeBox(x, y0 + 7 - h, std::min(w, 28 - x), h, ramp, 0.55f, 0.25f);
      if (h > 5) {
        c.Set(x, y0 + 8 - h + 1, ramp[4]);
      }
      x += w;
    }
    c.ShadeBox(3, y0 + 7, 26, 1, pal::kWood, 0.7f, 0.7f);
  }
  Finish(c);
  return c;
}

// Shared by the plain bed and the one the player can hide under, so they differ only where draped
// says so: the colour and width of the cover, how far it hangs, and what is at the foot.
void BedBody(Canvas& c, bool draped) {
  c.ShadeBox(3, 1, 26, 8, pal::kWood, 0.7f, 0.35f);  // headboard
  c.FillRect(3, 1, 2, 46, pal::kWood[2]);
  c.FillRect(27, 1, 2, 46, pal::kWood[2]);
  const Ramp& cover = draped ? pal::kMoss : pal::kPurple;
  const int inset = draped ? 2 : 4;
  c.ShadeBox(inset, 8, 32 - inset * 2, 36, pal::kBone, 0.7f, 0.5f);  // sheet
  c.ShadeEllipse(10, 11, 5, 3, pal::kBone, 0.25f);                   // pillows
  c.ShadeEllipse(22, 11, 5, 3, pal::kBone, 0.25f);
  c.Paint([&](float x, float y) { return x >= inset && x < 32 - inset && y >= 17 && y < (draped ? 47 : 44); },
          [&](float x, float y) {
            // Slanted waves suggest folds, and the shade drops slowly with y, from about 0.5 at
            // the turned-down edge to about 0.28 at the foot.
            const float fold = 0.12f * std::sin((x + y * 0.3f) * 0.7f);
            return 0.5f + fold - (y - 17.0f) * 0.008f;
          },
          cover);
  c.FillRect(inset, 17, 32 - inset * 2, 1, cover[5]);  // turned-down edge
  if (draped) {
    // The blanket hangs to the floor; a black slot under its edge is where you hide.
    c.FillRect(inset + 2, 44, 28 - inset * 2, 3, pal::kBlack);
    for (int x = inset; x < 32 - inset; x += 3) {
      c.Set(x, 43, cover[1]);
    }
  } else {
    c.ShadeBox(3, 44, 26, 3, pal::kWood, 0.5f, 0.25f);  // footboard
  }
}

Canvas Bed() {
  Canvas c(32, 48);
  BedBody(c, false);
  Finish(c);
  return c;
}

Canvas HideBed() {
  Canvas c(32, 48);
  BedBody(c, true);
  Finish(c);
  return c;
}

Canvas HideCloset() {
  Canvas c(24, 40);
  FloorShadow(c, 12, 38, 11, 2.5f);
  WoodBody(c, 2, 2, 20, 36, 4);
  c.FillRect(11, 7, 2, 30, pal::kBlack);  // a door left ajar: darkness inside
  for (const int dx : {4, 14}) {
    for (int y = 9; y < 34; y += 3) {  // louvres
      c.FillRect(dx, y, 6, 1, pal::kWood[0]);
      c.FillRect(dx, y + 1, 6, 1, pal::kWood[3]);
    }
  }
  c.Set(12, 20, pal::kBone[5]);  // something in there looks back
  Finish(c);
  return c;
}

Canvas VendingMachine() {
  Canvas c(24, 40);
  FloorShadow(c, 12, 38, 11, 2.5f);
  c.ShadeBox(2, 2, 20, 36, pal::kSteel, 0.6f, 0.25f);
  c.ShadeBox(2, 2, 20, 3, pal::kSteel, 0.9f, 0.7f);
  c.FillRect(4, 6, 12, 22, pal::kInk[0]);  // glass
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Ramp& goods = row % 2 == 0 ? pal::kRose : pal::kMoss;
      c.ShadeBox(5 + col * 4, 8 + row * 5, 3, 3, goods, 0.7f, 0.35f);
    }
    // Goods are 3 px tall and start at 8 + row * 5, so this shelf line falls directly beneath them
    // at 11, 16, 21 and 26.
    c.FillRect(4, 11 + row * 5, 12, 1, pal::kSteel[3]);
  }
  for (int y = 6; y < 28; ++y) {  // a cold flicker on the glass
    if ((y % 5) == 1) {
      c.Blend(5, y, WithAlpha(pal::kInk[5], 140));
    }
  }
  c.ShadeBox(17, 8, 3, 8, pal::kSteel, 0.8f, 0.5f);  // keypad
  c.Set(18, 9, pal::kBone[5]);
  c.Set(18, 12, pal::kMoss[5]);
  c.FillRect(18, 18, 1, 3, pal::kOutline);            // coin slot
  c.FillRect(5, 31, 12, 4, pal::kBlack);              // tray
  c.FillRect(5, 31, 12, 1, pal::kSteel[1]);
  Finish(c);
  return c;
}

Canvas AngelStatue() {
  Canvas c(24, 40);
  FloorShadow(c, 12, 38, 10, 2.5f);
  c.ShadeBox(4, 31, 16, 7, pal::kSteel, 0.6f, 0.3f);  // plinth
  c.ShadeBox(3, 30, 18, 2, pal::kSteel, 0.8f, 0.7f);
  // Wings folded high behind the head.
  c.ShadePolygon({{2, 24}, {4, 6}, {9, 2}, {11, 12}}, pal::kBone, 0.75f, 0.35f);
  c.ShadePolygon({{22, 24}, {20, 6}, {15, 2}, {13, 12}}, pal::kBone, 0.6f, 0.25f);
  // Robe.
  c.ShadePolygon({{8, 14}, {16, 14}, {18, 30}, {6, 30}}, pal::kBone, 0.7f, 0.3f);
  for (int x = 8; x < 17; x += 3) {
    c.Line(x, 17, x - 1, 29, pal::kBone[1]);
  }
  c.ShadeEllipse(12, 10, 3.5f, 4, pal::kBone, 0.05f);  // head, bowed
  // Hands over the face.
  c.ShadeEllipse(10.5f, 11, 2, 2.2f, pal::kBone, 0.2f);
  c.ShadeEllipse(13.5f, 11, 2, 2.2f, pal::kBone, 0.1f);
  for (int i = 0; i < 12; ++i) {  // lichen and grime
    const int x = 4 + static_cast<int>(Hash2(i, 1, 8u) * 16.0f);
    const int y = 8 + static_cast<int>(Hash2(i, 2, 8u) * 28.0f);
    // Positions are scattered over a box wider than the figure. Testing the alpha keeps the grime
    // on painted pixels; otherwise loose specks would float beside the statue and be outlined by
    // Finish.
    if (c.Get(x, y).a != 0) {
      c.Set(x, y, pal::kMoss[3]);
    }
  }
  Finish(c);
  return c;
}

Canvas Painting() {
  Canvas c(24, 20);
  c.ShadeBox(0, 0, 24, 20, pal::kWood, 0.8f, 0.3f);  // frame
  c.StrokeRect(1, 1, 22, 18, pal::kBone[2]);
  c.Paint([](float x, float y) { return x >= 3 && x < 21 && y >= 3 && y < 17; },
          [](float x, float y) { return 0.35f - std::hypot(x - 12.0f, y - 8.0f) * 0.03f; }, pal::kMoss);
  c.ShadePolygon({{6, 17}, {8, 12}, {16, 12}, {18, 17}}, pal::kInk, 0.4f, 0.2f);  // shoulders
  c.ShadeEllipse(12, 8.5f, 3, 3.7f, pal::kBone, -0.05f);                           // pale face
  c.Set(11, 8, pal::kBlack);
  c.Set(13, 8, pal::kBlack);
  c.Set(11, 9, pal::kBlack);
  c.Set(13, 9, pal::kBlack);
  c.FillRect(11, 11, 3, 1, pal::kInk[1]);
  Finish(c);
  return c;
}

Canvas CursedPlace() {
  Canvas c(32, 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const float d = std::hypot(static_cast<float>(x) - 15.5f, static_cast<float>(y) - 15.5f);
      const float n = Fbm(static_cast<float>(x) / 6.0f, static_cast<float>(y) / 6.0f, 41u, 3);
      // Noise moves the rim by up to about 3 px around a radius of 13, which gives the patch its
      // uneven outline. The scratched ring below has a fixed radius of 10 and does not follow it.
      const float edge = 13.0f + (n - 0.5f) * 6.0f;
      if (d < edge) {
        const float v = 0.15f + 0.4f * std::max(0.0f, d / edge - 0.6f) + (n - 0.5f) * 0.2f;
        c.Set(x, y, PickDithered(pal::kPurple, v, x, y));
      }
      if (std::fabs(d - 10.0f) < 0.6f) {  // scratched ring
        c.Set(x, y, pal::kBone[2]);
      }
    }
  }
  for (int i = 0; i < 6; ++i) {  // scratch marks
    const float a = static_cast<float>(i) * kTau / 6.0f + 0.3f;
    const int x0 = static_cast<int>(15.5f + std::cos(a) * 4.0f);
    const int y0 = static_cast<int>(15.5f + std::sin(a) * 4.0f);
    // The outer end is turned 0.4 radians from the inner one, so the six marks slant like a spiral
    // instead of pointing straight out. They run from radius 4 to 9 and stop short of the ring.
    const int x1 = static_cast<int>(15.5f + std::cos(a + 0.4f) * 9.0f);
    const int y1 = static_cast<int>(15.5f + std::sin(a + 0.4f) * 9.0f);
    c.Line(x0, y0, x1, y1, pal::kBone[1]);
  }
  c.ShadeEllipse(15.5f, 15.5f, 2.5f, 2, pal::kInk, -0.3f);
  return c;
}

// Draws the parts common to the three chest kinds. The front stays on the same rows whether open
// or not, so switching frames moves only the lid. Callers add their own lock and then call Finish.
void ChestBody(Canvas& c, bool open) {
  FloorShadow(c, 10, 15, 9, 1.5f);
  if (open) {
    c.ShadeBox(2, 0, 16, 6, pal::kWood, 0.7f, 0.45f);  // lid swung up
    c.FillRect(2, 5, 16, 1, pal::kSteel[2]);
    c.FillRect(3, 6, 14, 3, pal::kBlack);              // inside
    c.Set(8, 7, pal::kBone[4]);
    c.Set(12, 8, pal::kBone[3]);
  } else {
    c.ShadeBox(2, 3, 16, 6, pal::kWood, 0.85f, 0.6f);  // lid top
    c.FillRect(2, 8, 16, 1, pal::kWood[1]);
  }
  c.ShadeBox(2, 9, 16, 6, pal::kWood, 0.5f, 0.22f);  // front
  // The bands start at the top of the lid, row 0 or row 3, and their heights of 15 or 12 both end
  // them at row 14, level with the front.
  c.FillRect(5, open ? 0 : 3, 1, open ? 15 : 12, pal::kSteel[3]);  // iron bands
  c.FillRect(14, open ? 0 : 3, 1, open ? 15 : 12, pal::kSteel[3]);
}

Canvas Chest(bool open) {
  Canvas c(20, 16);
  ChestBody(c, open);
  if (!open) {
    c.FillRect(9, 8, 2, 3, pal::kSteel[4]);
  }
  Finish(c);
  return c;
}

Canvas KeyChest(bool open) {
  Canvas c(20, 16);
  ChestBody(c, open);
  // The padlock belongs to the closed frame only, so opening the chest removes it. The dials of
  // CodeChest stay in both frames and change colour instead.
  if (!open) {  // heavy padlock with a keyhole
    c.ShadeEllipse(10, 7, 2, 2, pal::kSteel, 0.3f);
    c.Set(10, 7, pal::kInk[0]);
    c.ShadeBox(8, 9, 5, 4, pal::kBone, 0.7f, 0.4f);
    c.Set(10, 10, pal::kOutline);
    c.Set(10, 11, pal::kOutline);
  }
  Finish(c);
  return c;
}

Canvas CodeChest(bool open) {
  Canvas c(20, 16);
  ChestBody(c, open);
  c.ShadeBox(6, 10, 9, 4, pal::kSteel, 0.6f, 0.4f);  // three dials
  for (int i = 0; i < 3; ++i) {
    c.Set(7 + i * 3, 11, open ? pal::kMoss[5] : pal::kBone[5]);
    c.Set(7 + i * 3, 12, pal::kInk[1]);
  }
  Finish(c);
  return c;
}

Canvas Ladder() {
  Canvas c(16, 48);
  c.FillRect(1, 0, 14, 6, pal::kBlack);  // the hatch it leads to
  c.StrokeRect(0, 0, 16, 7, pal::kWood[2]);
  for (int y = 1; y < 6; ++y) {  // a breath of light from above
    for (int x = 2; x < 14; ++x) {
      // The threshold shrinks from 0.21 on row 1 to 0.05 on row 5, so the light thins out further
      // down the hatch.
      if (Bayer4(x, y) < 0.25f - static_cast<float>(y) * 0.04f) {
        c.Set(x, y, pal::kInk[3]);
      }
    }
  }
  c.ShadeBox(2, 3, 2, 45, pal::kWood, 0.75f, 0.4f);
  c.ShadeBox(12, 3, 2, 45, pal::kWood, 0.65f, 0.3f);
  for (int y = 8; y < 47; y += 6) {
    c.ShadeBox(4, y, 8, 2, pal::kWood, 0.8f, 0.4f);
  }
  Finish(c);
  return c;
}

Canvas Pentagram() {
  Canvas c(48, 48);
  const float cx = 23.5f;
  const float cy = 24.5f;
  const auto chalk = [&](float x, float y) {
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    // The gaps depend on the pixel, not on the sample. The outer circle hits a pixel nearly six
    // times, so a random draw per call would fill almost all the gaps; the hash answers the same
    // way each time and about 15 % stay bare.
    if (Hash2(ix, iy, 13u) < 0.85f) {
      c.Set(ix, iy, Hash2(ix, iy, 14u) < 0.3f ? pal::kRose[3] : pal::kRose[4]);
    }
  };
  for (int i = 0; i < 720; ++i) {
    const float a = static_cast<float>(i) * kTau / 720.0f;
    chalk(cx + std::cos(a) * 20.0f, cy + std::sin(a) * 20.0f);
    chalk(cx + std::cos(a) * 17.5f, cy + std::sin(a) * 17.5f);
  }
  std::vector<Point> star;
  for (int i = 0; i < 5; ++i) {
    // The first point is a quarter turn back from the x axis, which is straight up because y grows
    // downwards.
    const float a = -kTau / 4.0f + static_cast<float>(i) * kTau / 5.0f;
    star.emplace_back(cx + std::cos(a) * 17.5f, cy + std::sin(a) * 17.5f);
  }
  for (int i = 0; i < 5; ++i) {
    const auto [ax, ay] = star[static_cast<std::size_t>(i)];
    // Joining each point to the second one after it gives the star: 0-2, 1-3, 2-4, 3-0 and 4-1.
    // Using i + 1 would draw a plain pentagon.
    const auto [bx, by] = star[static_cast<std::size_t>((i + 2) % 5)];
    // A side is about 33 px long, so 80 steps move less than half a pixel each and leave no holes
    // besides the chalk's own.
    for (int s = 0; s <= 80; ++s) {
      const float t = static_cast<float>(s) / 80.0f;
      chalk(ax + (bx - ax) * t, ay + (by - ay) * t);
    }
  }
  for (const auto& [x, y] : star) {  // candles: the only warm pixels in the room
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    c.FillRect(ix - 1, iy - 1, 2, 3, pal::kBone[4]);
    c.Set(ix - 1, iy - 2, pal::kWarm[3]);
    c.Set(ix - 1, iy - 3, pal::kWarm[4]);
    c.Set(ix, iy - 2, pal::kWarm[2]);
  }
  return c;
}

Canvas PortalFrame(int frame) {
  Canvas c(32, 48);
  const float cx = 15.5f;
  const float cy = 24.0f;
  // Six frames cover one full turn of the phase, so a seventh would equal frame 0 and the loop has
  // no jump. This 6 must match the number of frames built in GenerateWorldSprites.
  const float phase = static_cast<float>(frame) * kTau / 6.0f;
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 32; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - cx) / 13.0f;
      const float dy = (static_cast<float>(y) + 0.5f - cy) / 21.0f;
      const float r = std::sqrt(dx * dx + dy * dy);
      if (r > 1.0f) {
        continue;
      }
      const float angle = std::atan2(dy, dx);
      // Three spiral arms: the factor 3 sets their number and the r term twists them. One frame
      // advances the phase by 60 degrees, which turns the arms by 20.
      const float swirl = std::sin(angle * 3.0f + r * 9.0f - phase) * 0.5f + 0.5f;
      const float v = (1.0f - r) * 0.25f + swirl * r * 0.75f;
      c.Set(x, y, PickDithered(pal::kPurple, v, x, y));
      if (r > 0.9f) {
        c.Set(x, y, PickDithered(pal::kBone, 0.5f + swirl * 0.5f, x, y));
      }
    }
  }
  c.ShadeEllipse(cx, cy, 3, 5, Ramp{pal::kBlack, pal::kInk[0]}, -0.5f);
  // A seed per frame puts the sparks in new places each time, so they flicker instead of staying
  // fixed on the swirl.
  Random rng(500 + static_cast<std::uint64_t>(frame));
  for (int i = 0; i < 6; ++i) {  // sparks drifting out
    c.Set(rng.Int(2, 30), rng.Int(2, 46), pal::kBone[5]);
  }
  c.Outline(pal::kOutline);
  return c;
}

Canvas SaltCircle() {
  Canvas c(32, 32);
  for (int i = 0; i < 900; ++i) {
    // The second hash argument picks an independent value for the same grain: 0 for the angle, 1
    // for the radius, 2 for the colour. Grains land between radii 10.5 and 13.5, and later ones
    // overwrite earlier ones.
    const float a = Hash2(i, 0, 61u) * kTau;
    const float r = 12.0f + (Hash2(i, 1, 61u) - 0.5f) * 3.0f;
    const int x = static_cast<int>(15.5f + std::cos(a) * r);
    const int y = static_cast<int>(15.5f + std::sin(a) * r);
    c.Set(x, y, Hash2(i, 2, 61u) < 0.3f ? pal::kBone[3] : pal::kBone[5]);
  }
  return c;
}

}  // namespace

void GenerateWorldSprites(AssetWriter& out) {
  for (int v = 0; v < 3; ++v) {
    const std::string n = std::to_string(v + 1);
    out.Sprite("floor_wood_" + n, WoodFloor(v));
    out.Sprite("floor_stone_" + n, StoneFloor(v));
    out.Sprite("floor_carpet_" + n, CarpetFloor(v));
  }
  out.Sprite("wall_straight", WallStraight());
  out.Sprite("wall_corner", WallCorner());
  out.Sprite("wall_top", WallTop());
  out.Sprite("door_up", DoorUp());
  out.Sprite("door_down", DoorDown());
  out.Sprite("door_left", DoorSide(true));
  out.Sprite("door_right", DoorSide(false));
  out.Sprite("door_open", DoorOpen());

  // Puts the pivot near the base, where the object meets the floor. On the 40 px tall sprites 0.95
  // is row 38, the centre line of their FloorShadow. Beds, the painting and the flat floor
  // markings keep the default pivot.
  const Pivot feet{0.5f, 0.95f};
  out.Sprite("wardrobe", Wardrobe(), feet);
  out.Sprite("cabinet", Cabinet(), feet);
  out.Sprite("bookshelf", Bookshelf(), feet);
  out.Sprite("bed", Bed());
  out.Sprite("hide_bed", HideBed());
  out.Sprite("hide_closet", HideCloset(), feet);
  out.Sprite("vending_machine", VendingMachine(), feet);
  out.Sprite("angel_statue", AngelStatue(), feet);
  out.Sprite("painting", Painting());
  out.Sprite("cursed_place", CursedPlace());
  // Frame 0 is closed and frame 1 open in all three chest sheets; keep that order, since the frame
  // number is all that tells the states apart.
  out.Sheet("chest", {Chest(false), Chest(true)}, 0.0f, feet);
  out.Sheet("key_chest", {KeyChest(false), KeyChest(true)}, 0.0f, feet);
  out.Sheet("code_chest", {CodeChest(false), CodeChest(true)}, 0.0f, feet);
  out.Sprite("ladder", Ladder(), feet);
  out.Sprite("pentagram", Pentagram());
  std::vector<Canvas> portal;
  for (int f = 0; f < 6; ++f) {
    portal.push_back(PortalFrame(f));
  }
  out.Sheet("portal", portal, 8.0f, feet);
  out.Sprite("salt_circle", SaltCircle());
}

}  // namespace quillmere::assetgen

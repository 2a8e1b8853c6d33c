// Item icons (16x16, used both in inventory slots and lying on the floor) and
// the effect icons of the HUD's effect row.
#include <cmath>
#include <numbers>

#include "Generators.h"
#include "Palette.h"

namespace quillmere::assetgen {
namespace {

// Paints each icon on its own transparent 16x16 canvas from a few boxes, ellipses and single
// pixels, and GenerateItemSprites hands the results to the writer under their sprite names. Shapes
// are laid down back to front, so highlights and small details come last. Item icons start from an
// empty canvas and effect icons from Badge, and both end in Done, which gives the whole set the
// same shading and outline. The functions share no state, so one icon can be changed without
// touching the others.
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// The last step of an icon. The outline comes after the rim shading so that it keeps its own
// colour; anything drawn after this call would have neither.
Canvas Done(Canvas c) {
  c.RimShade(0.3f);
  c.Outline(pal::kOutline);
  return c;
}

Canvas Battery() {
  Canvas c(16, 16);
  c.ShadeBox(5, 3, 6, 11, pal::kSteel, 0.8f, 0.35f);
  c.ShadeBox(5, 6, 6, 5, pal::kMoss, 0.8f, 0.45f);
  c.FillRect(7, 1, 2, 2, pal::kBone[4]);
  c.FillRect(6, 8, 1, 1, pal::kMoss[5]);
  // Drawn after the green band so that the highlight runs unbroken down the whole side.
  c.FillRect(5, 3, 1, 11, pal::kSteel[5]);
  return Done(c);
}

Canvas Pills() {
  Canvas c(16, 16);
  c.ShadeBox(4, 5, 8, 9, pal::kBone, 0.9f, 0.45f);
  c.ShadeBox(4, 2, 8, 3, pal::kInk, 0.7f, 0.4f);
  c.ShadeBox(5, 8, 6, 4, pal::kRose, 0.7f, 0.4f);
  c.FillRect(6, 9, 4, 1, pal::kBone[5]);
  c.FillRect(4, 5, 1, 9, pal::kBone[5]);
  return Done(c);
}

// Shared by the three candies, which differ only in ramp. The highlight reads entry 5, so the ramp
// needs at least six colours.
Canvas Candy(const Ramp& ramp) {
  Canvas c(16, 16);
  c.ShadePolygon({{1, 5}, {5, 8}, {1, 11}}, ramp, 0.9f, 0.4f);
  c.ShadePolygon({{15, 5}, {11, 8}, {15, 11}}, ramp, 0.7f, 0.3f);
  // Reaches from x 4 to 12 and so covers the inner tips of both wrapper ends, at 5 and 11.
  c.ShadeEllipse(8, 8, 4, 3.5f, ramp, 0.1f);
  c.Line(6, 6, 9, 10, ramp[5]);
  return Done(c);
}

Canvas Coffee() {
  Canvas c(16, 16);
  c.ShadeBox(3, 6, 8, 8, pal::kBone, 0.9f, 0.4f);
  // Starts on the cup's last column, x 10, so the handle joins the cup without a gap.
  c.StrokeRect(10, 8, 3, 4, pal::kBone[3]);
  c.FillRect(4, 6, 6, 1, pal::kWood[0]);
  c.Set(4, 2, pal::kBone[2]);
  c.Set(5, 3, pal::kBone[2]);
  c.Set(5, 4, pal::kBone[1]);
  c.Set(8, 1, pal::kBone[2]);
  c.Set(7, 2, pal::kBone[1]);
  c.Set(8, 3, pal::kBone[1]);
  return Done(c);
}

Canvas Lighter() {
  Canvas c(16, 16);
  c.ShadeBox(5, 7, 6, 8, pal::kSteel, 0.85f, 0.35f);
  c.ShadeBox(5, 5, 4, 2, pal::kSteel, 0.6f, 0.4f);
  c.FillRect(9, 5, 2, 2, pal::kInk[2]);
  c.Set(7, 3, pal::kWarm[3]);  // the flame is light: warm
  c.Set(7, 4, pal::kWarm[4]);
  c.Set(8, 4, pal::kWarm[2]);
  c.Set(7, 2, pal::kWarm[2]);
  return Done(c);
}

Canvas Magnifier() {
  Canvas c(16, 16);
  // The handle goes first: its upper end lies inside the rim's radius of 5 and is hidden by it.
  c.Stroke({{10, 10}, {14, 14}}, 1.2f, 1.2f, pal::kWood[3]);
  c.FillEllipse(7, 7, 5, 5, pal::kSteel[3]);
  // A radius of 3.6 inside 5 leaves a metal ring about 1.4 pixels wide.
  c.ShadeEllipse(7, 7, 3.6f, 3.6f, pal::kInk, 0.2f);
  c.Set(5, 5, pal::kBone[5]);
  c.Set(6, 5, pal::kBone[4]);
  return Done(c);
}

Canvas Salt() {
  Canvas c(16, 16);
  c.ShadePolygon({{5, 5}, {11, 5}, {12, 14}, {4, 14}}, pal::kBone, 0.9f, 0.45f);
  c.ShadeEllipse(8, 4, 3, 2, pal::kSteel, 0.3f);
  c.Set(7, 3, pal::kOutline);
  c.Set(9, 3, pal::kOutline);
  c.Set(8, 4, pal::kOutline);
  c.FillRect(5, 9, 6, 1, pal::kInk[3]);
  return Done(c);
}

Canvas PlushBear() {
  Canvas c(16, 16);
  // A ramp of its own, from wood browns into bone. It has five colours, so index 4 is the last.
  const Ramp fur = {pal::kWood[1], pal::kWood[3], pal::kBone[1], pal::kBone[2], pal::kBone[3]};
  c.ShadeEllipse(8, 11, 4.5f, 4, fur, 0.0f);
  c.ShadeEllipse(4, 3, 1.8f, 1.8f, fur, 0.0f);
  c.ShadeEllipse(12, 3, 1.8f, 1.8f, fur, 0.0f);
  // The head is painted after body and ears so that it overlaps them.
  c.ShadeEllipse(8, 6, 4, 3.5f, fur, 0.1f);
  c.Set(6, 5, pal::kOutline);  // one button eye
  c.Set(9, 4, pal::kRose[3]);   // the other torn out, stitched with an X
  c.Set(11, 6, pal::kRose[3]);
  c.Set(10, 5, pal::kRose[3]);
  c.Set(9, 6, pal::kRose[3]);
  c.Set(11, 4, pal::kRose[3]);
  c.Set(8, 8, pal::kOutline);
  c.Line(7, 11, 7, 14, pal::kBone[1]);  // seam
  return Done(c);
}

Canvas Knife() {
  Canvas c(16, 16);
  c.Stroke({{3, 13}, {6, 10}}, 1.3f, 1.3f, pal::kWood[3]);
  c.FillPolygon({{6, 9}, {7, 11}, {14, 2}, {13, 2}}, pal::kSteel[4]);
  c.Line(7, 9, 13, 2, pal::kSteel[5]);
  // The guard, at right angles to the handle and laid over the base of the blade.
  c.Line(5, 8, 8, 11, pal::kSteel[2]);
  c.Set(12, 5, pal::kRose[2]);
  return Done(c);
}

Canvas Book() {
  Canvas c(16, 16);
  c.ShadeBox(3, 2, 10, 12, pal::kPurple, 0.8f, 0.35f);
  // The pages replace the cover's last column and stick out one pixel beyond it. Dark dots on
  // every second row then split them into leaves.
  c.FillRect(12, 3, 2, 11, pal::kBone[4]);
  for (int y = 4; y < 14; y += 2) {
    c.Set(13, y, pal::kBone[2]);
  }
  c.FillRect(3, 2, 1, 12, pal::kPurple[1]);
  c.StrokeRect(6, 5, 4, 5, pal::kBone[3]);  // sigil
  c.Set(7, 7, pal::kBone[5]);
  c.Set(8, 7, pal::kBone[5]);
  return Done(c);
}

Canvas Crucifix() {
  Canvas c(16, 16);
  c.ShadeBox(7, 1, 3, 14, pal::kBone, 0.95f, 0.4f);
  c.ShadeBox(3, 4, 11, 3, pal::kBone, 0.9f, 0.5f);
  // Drawn after both bars, so the light line passes through the crossing; the nail then goes on
  // top of it.
  c.FillRect(8, 2, 1, 12, pal::kBone[5]);
  c.Set(8, 5, pal::kSteel[2]);
  return Done(c);
}

Canvas Coin() {
  Canvas c(16, 16);
  c.ShadeEllipse(8, 8, 5.5f, 5.5f, pal::kSteel, 0.2f);
  // A raised ring between radius 3.2 and 4.4. Its light falls off diagonally: 0.48 at (5, 5), 0.12
  // at (11, 11).
  c.Paint([](float x, float y) { return std::fabs(std::hypot(x - 8.0f, y - 8.0f) - 3.8f) < 0.6f; },
          [](float x, float y) { return 0.3f + (16.0f - x - y) * 0.03f; }, pal::kSteel);
  c.FillRect(7, 6, 2, 5, pal::kSteel[2]);
  c.Set(6, 5, pal::kBone[5]);
  return Done(c);
}

Canvas RedChalk() {
  Canvas c(16, 16);
  c.Stroke({{3, 12}, {12, 4}}, 2.0f, 2.0f, pal::kRose[3]);
  // A thinner, lighter stroke on the upper left side of the stick makes it look round.
  c.Stroke({{4, 10}, {11, 4}}, 0.6f, 0.6f, pal::kRose[5]);
  c.Set(13, 13, pal::kRose[4]);
  c.Set(11, 14, pal::kRose[3]);
  c.Set(14, 11, pal::kRose[3]);
  return Done(c);
}

Canvas Key() {
  Canvas c(16, 16);
  // The bow is a ring from radius 1.7 to 3.9, and its middle is left unpainted. The shaft starts
  // at (7, 7), about 2.8 from the centre and so inside the ring.
  c.Paint([](float x, float y) { return std::fabs(std::hypot(x - 5.0f, y - 5.0f) - 2.8f) < 1.1f; },
          [](float x, float y) { return 0.85f - (x + y) * 0.04f; }, pal::kSteel);
  c.Stroke({{7, 7}, {13, 13}}, 1.0f, 1.0f, pal::kSteel[4]);
  c.FillRect(10, 12, 2, 2, pal::kSteel[3]);
  c.FillRect(12, 10, 2, 2, pal::kSteel[3]);
  return Done(c);
}

Canvas Mirror() {
  Canvas c(16, 16);
  // The handle starts just above the lower edge of the frame, which is painted over it and hides
  // the joint.
  c.Stroke({{8, 11}, {8, 15}}, 1.2f, 1.0f, pal::kBone[2]);
  c.ShadeEllipse(8, 6, 5, 5.5f, pal::kBone, 0.2f);
  c.ShadeEllipse(8, 6, 3.5f, 4, pal::kInk, 0.45f);
  c.Line(6, 4, 7, 3, pal::kBone[5]);
  c.Set(6, 5, pal::kInk[5]);
  return Done(c);
}

Canvas LadderItem() {
  Canvas c(16, 16);
  c.FillRect(4, 1, 2, 14, pal::kWood[4]);
  c.FillRect(10, 1, 2, 14, pal::kWood[3]);
  for (int y = 3; y < 15; y += 3) {
    // Rungs at rows 3, 6, 9 and 12 fill exactly the four columns between the rails.
    c.FillRect(6, y, 4, 1, pal::kWood[5]);
  }
  return Done(c);
}

// Effect icons sit on a small dark badge so they read on any floor.
Canvas Badge(const Ramp& rim) {
  // The centre at 7.5 is the middle of a 16 pixel canvas. The inner disc is one pixel smaller in
  // radius, which leaves a thin rim in the effect's colour.
  Canvas c(16, 16);
  c.FillEllipse(7.5f, 7.5f, 7.5f, 7.5f, rim[2]);
  c.ShadeEllipse(7.5f, 7.5f, 6.5f, 6.5f, pal::kInk, -0.1f);
  return c;
}

Canvas EffectSpeed() {
  Canvas c = Badge(pal::kMoss);
  // Two chevrons pointing right, four pixels apart. Each is drawn twice, one pixel across, for
  // thickness, and mirrored between rows 7 and 8.
  for (const int dx : {3, 7}) {
    c.Line(dx, 4, dx + 3, 7, pal::kMoss[5]);
    c.Line(dx + 3, 8, dx, 11, pal::kMoss[5]);
    c.Line(dx + 1, 4, dx + 4, 7, pal::kMoss[4]);
    c.Line(dx + 4, 8, dx + 1, 11, pal::kMoss[4]);
  }
  return Done(c);
}

Canvas EffectSlowness() {
  Canvas c = Badge(pal::kPurple);
  for (int i = 0; i < 40; ++i) {  // a spiral winding in
    // Forty steps of 0.32 radians make almost two turns, while the radius shrinks from 5.2 to
    // about 0.5. Beyond 43 steps it would turn negative and the spiral would wind out again.
    const float a = static_cast<float>(i) * 0.32f;
    const float r = 5.2f - static_cast<float>(i) * 0.12f;
    c.Set(static_cast<int>(7.5f + std::cos(a) * r), static_cast<int>(7.5f + std::sin(a) * r),
          i < 20 ? pal::kPurple[5] : pal::kPurple[4]);
  }
  return Done(c);
}

Canvas EffectAntidote() {
  Canvas c = Badge(pal::kRose);
  c.ShadeEllipse(7.5f, 9.5f, 3.5f, 3, pal::kMoss, 0.3f);
  c.FillRect(6, 3, 3, 4, pal::kBone[3]);
  c.FillRect(6, 3, 3, 1, pal::kBone[5]);
  c.Set(6, 9, pal::kBone[5]);
  c.Set(8, 10, pal::kOutline);
  c.Set(7, 10, pal::kOutline);
  return Done(c);
}

Canvas EffectNoEntities() {
  Canvas c = Badge(pal::kBone);
  // The eye is an ellipse with half-widths of 5 and about 2.4. The slash comes after the pupil so
  // that it strikes through the whole eye, and its second line thickens it.
  c.Paint([](float x, float y) { return (x - 7.5f) * (x - 7.5f) / 25.0f + (y - 7.5f) * (y - 7.5f) / 6.0f < 1.0f; },
          [](float, float) { return 0.9f; }, pal::kBone);
  c.FillEllipse(7.5f, 7.5f, 1.6f, 1.6f, pal::kOutline);
  c.Line(3, 12, 12, 3, pal::kRose[4]);
  c.Line(4, 12, 12, 4, pal::kRose[3]);
  return Done(c);
}

Canvas EffectProtect() {
  Canvas c = Badge(pal::kBone);
  // The lower point sits at x 7.5, midway between the sides at 4 and 11, so the shield is
  // symmetrical.
  c.ShadePolygon({{4, 3}, {11, 3}, {11, 8}, {7.5f, 13}, {4, 8}}, pal::kSteel, 0.9f, 0.4f);
  c.FillRect(7, 4, 1, 7, pal::kBone[5]);
  c.FillRect(5, 6, 5, 1, pal::kBone[5]);
  return Done(c);
}

Canvas EffectInsanity() {
  Canvas c = Badge(pal::kPurple);
  for (int i = 0; i < 16; ++i) {
    const float a = static_cast<float>(i) * kTau / 16.0f;
    // Even rays are long and odd ones short, which gives a star of eight points with short spikes
    // between them.
    const float r = (i % 2 == 0) ? 5.0f : 2.5f;
    c.Line(7, 7, static_cast<int>(7.5f + std::cos(a) * r), static_cast<int>(7.5f + std::sin(a) * r),
           pal::kPurple[5]);
  }
  c.Set(7, 7, pal::kBone[5]);
  return Done(c);
}

}  // namespace

void GenerateItemSprites(AssetWriter& out) {
  out.Sprite("item_battery", Battery());
  out.Sprite("item_pills", Pills());
  out.Sprite("item_candy_red", Candy(pal::kRose));
  out.Sprite("item_candy_blue", Candy(pal::kInk));
  out.Sprite("item_candy_purple", Candy(pal::kPurple));
  out.Sprite("item_coffee", Coffee());
  out.Sprite("item_lighter", Lighter());
  out.Sprite("item_magnifier", Magnifier());
  out.Sprite("item_salt", Salt());
  out.Sprite("item_plush_bear", PlushBear());
  out.Sprite("item_knife", Knife());
  out.Sprite("item_book", Book());
  out.Sprite("item_crucifix", Crucifix());
  out.Sprite("item_coin", Coin());
  out.Sprite("item_red_chalk", RedChalk());
  out.Sprite("item_key", Key());
  out.Sprite("item_mirror", Mirror());
  out.Sprite("item_ladder", LadderItem());

  // In EffectType order first: speed, slowness, poisoned antidote, no entities.
  out.Sprite("effect_speed", EffectSpeed());
  out.Sprite("effect_slowness", EffectSlowness());
  out.Sprite("effect_poisoned_antidote", EffectAntidote());
  out.Sprite("effect_no_entities", EffectNoEntities());
  out.Sprite("effect_protect", EffectProtect());
  out.Sprite("effect_insanity", EffectInsanity());
}

}  // namespace quillmere::assetgen

// The player: a child in a moss-green jumper, 16x24 frames, feet at the
// bottom centre. Drawn facing right; the game flips it to face left.
#include <cmath>

#include "Generators.h"
#include "Palette.h"

namespace quillmere::assetgen {
namespace {

// The poses below are brace-initialised by position, so reordering these fields would silently
// change the drawings.
struct Pose {
  int bob = 0;         // body raised by pixels
  int frontLeg = 0;    // forward (+) or back (-) offset of the near leg
  int backLeg = 0;
  bool eyesShut = false;
  bool armForward = false;
};

// All coordinates are relative to (ox, oy), so each pose can place the same head. The order
// matters: the face covers part of the hair, and the fringe covers the top of the face.
void DrawHead(Canvas& c, int ox, int oy, bool eyesShut) {
  c.ShadeEllipse(ox + 8.0f, oy + 6.0f, 4.5f, 4.5f, pal::kInk, 0.1f);   // hair
  c.ShadeEllipse(ox + 9.0f, oy + 7.5f, 3.2f, 3.0f, pal::kBone, 0.15f);  // face
  c.FillRect(ox + 5, oy + 3, 6, 2, pal::kInk[2]);                      // fringe
  c.Set(ox + 11, oy + 4, pal::kInk[3]);
  if (eyesShut) {
    c.FillRect(ox + 8, oy + 8, 2, 1, pal::kBone[1]);
    c.FillRect(ox + 11, oy + 8, 1, 1, pal::kBone[1]);
  } else {
    c.Set(ox + 8, oy + 7, pal::kOutline);
    c.Set(ox + 11, oy + 7, pal::kOutline);
    c.Set(ox + 8, oy + 8, pal::kInk[2]);
    c.Set(ox + 11, oy + 8, pal::kInk[2]);
  }
}

Canvas Player(const Pose& p) {
  Canvas c(16, 24);
  // At rest the figure starts one row down, which leaves room for a bob of 1 before it leaves the
  // frame.
  const int y0 = 1 - p.bob;
  // Legs first, behind the jumper.
  c.ShadeBox(6 + p.backLeg, y0 + 17, 2, 5 + p.bob, pal::kInk, 0.35f, 0.2f);
  // The leg grows by the same bob that lifts its top, so the feet stay planted: rows 18 to 22 at
  // rest, 17 to 22 with a bob of 1.
  c.ShadeBox(9 + p.frontLeg, y0 + 17, 2, 5 + p.bob, pal::kInk, 0.5f, 0.3f);
  c.FillRect(6 + p.backLeg, 22, 2, 1, pal::kOutline);
  c.FillRect(9 + p.frontLeg, 22, 3, 1, pal::kWood[2]);
  // Jumper.
  c.ShadeBox(5, y0 + 10, 7, 8, pal::kMoss, 0.7f, 0.35f);
  c.FillRect(5, y0 + 15, 7, 1, pal::kMoss[2]);
  if (p.armForward) {
    c.ShadeBox(10, y0 + 12, 4, 2, pal::kMoss, 0.75f, 0.5f);
    c.Set(14, y0 + 12, pal::kBone[4]);
  } else {
    c.ShadeBox(10, y0 + 11, 2, 6, pal::kMoss, 0.55f, 0.3f);
    c.Set(11, y0 + 17, pal::kBone[3]);
  }
  DrawHead(c, 0, y0, p.eyesShut);
  // Comes last so that the outline is worked out from the finished figure.
  c.Outline(pal::kOutline);
  return c;
}

// The two variants differ only in the shade of the ellipse and one pixel, so playing them in turn
// makes it flash without moving the figure.
Canvas MirrorPose(bool glint) {
  Canvas c = Player(Pose{0, 1, -1, false, true});
  c.ShadeEllipse(14.5f, 10.0f, 1.4f, 2.4f, pal::kInk, glint ? 0.6f : 0.2f);
  c.Set(14, 9, glint ? pal::kBone[5] : pal::kInk[5]);
  c.Set(15, 12, pal::kBone[3]);
  return c;
}

Canvas Hide() {
  Canvas c(16, 24);
  c.ShadeEllipse(8, 19, 5, 4, pal::kMoss, 0.0f);  // curled back
  // Drawn before the arms, which then cover rows 12 and 13 of the head.
  DrawHead(c, -1, 9, true);
  c.ShadeBox(5, 12, 6, 2, pal::kMoss, 0.6f, 0.4f);  // arms over the head
  c.Set(4, 13, pal::kBone[3]);
  c.Set(11, 13, pal::kBone[3]);
  c.Outline(pal::kOutline);
  return c;
}

// Lying on its back across the bottom of the frame, head to the left.
Canvas Lying(float pool) {
  Canvas c(16, 24);
  if (pool > 0.0f) {
    for (int y = 14; y < 24; ++y) {
      for (int x = 0; x < 16; ++x) {
        // Distance from (6, 19) with x squeezed by 1.6, so the shape is wider than tall. For a
        // pool of 3, pixels nearer than 2 get the inner colour and those from 2 to 3 the rim. The
        // body is painted afterwards and lies on top.
        const float d = std::hypot((static_cast<float>(x) - 6.0f) / 1.6f, static_cast<float>(y) - 19.0f);
        if (d < pool && Bayer4(x, y) < 0.9f) {
          c.Set(x, y, d < pool - 1.0f ? pal::kRose[1] : pal::kRose[0]);
        }
      }
    }
  }
  c.ShadeBox(6, 17, 6, 4, pal::kMoss, 0.6f, 0.3f);
  c.ShadeBox(12, 18, 4, 2, pal::kInk, 0.45f, 0.3f);
  c.ShadeEllipse(3.5f, 19, 3, 3, pal::kInk, 0.0f);
  c.ShadeEllipse(4, 18, 2, 1.8f, pal::kBone, 0.0f);
  c.Set(3, 18, pal::kOutline);
  c.Set(5, 18, pal::kOutline);
  c.Outline(pal::kOutline);
  return c;
}

Canvas Kneel() {
  Canvas c(16, 24);
  c.ShadeBox(5, 19, 7, 3, pal::kInk, 0.4f, 0.25f);
  c.ShadeBox(5, 12, 7, 7, pal::kMoss, 0.55f, 0.3f);
  DrawHead(c, 1, 5, true);
  c.Outline(pal::kOutline);
  return c;
}

}  // namespace

void GenerateActorSprites(AssetWriter& out) {
  // 0.96 of 24 rows is about 23, the edge just below the feet in row 22.
  const Pivot feet{0.5f, 0.96f};
  out.Sheet("player_idle", {Player(Pose{}), Player(Pose{1, 0, 0, false, false})}, 2.0f, feet);
  // The first and third frames swap the stride between the legs; the raised frames between them
  // have the legs together. Four frames at 8 per second make a half-second cycle.
  out.Sheet("player_walk",
            {Player(Pose{0, 2, -1}), Player(Pose{1, 0, 0}), Player(Pose{0, -1, 2}), Player(Pose{1, 0, 0})}, 8.0f,
            feet);
  out.Sprite("player_hide", Hide(), feet);
  out.Sprite("player_knocked", Lying(0.0f), feet);
  out.Sheet("player_mirror", {MirrorPose(false), MirrorPose(true)}, 6.0f, feet);
  // The same lying figure is used three times with a pool of 0, 3 and 6, so only the pool grows.
  out.Sheet("player_death", {Kneel(), Lying(0.0f), Lying(3.0f), Lying(6.0f)}, 6.0f, feet);
}

}  // namespace quillmere::assetgen

// The key and button hints drawn beside prompts: a keyboard key cap (9-slice,
// it stretches to fit "Space" or "Tab") and a round gamepad face button.
#include "Generators.h"
#include "Palette.h"

namespace quillmere::assetgen {
namespace {

Canvas KeyCap() {
  Canvas c(16, 16);
  c.FillRect(0, 0, 16, 16, pal::kOutline);
  c.ShadeBox(1, 1, 14, 13, pal::kBone, 0.85f, 0.65f);
  c.FillRect(1, 1, 14, 1, pal::kBone[5]);   // the lit top edge
  c.FillRect(1, 13, 14, 2, pal::kBone[2]);  // the key's side, seen from above
  c.StrokeRect(0, 0, 16, 16, pal::kOutline);
  return c;
}

Canvas PadButton() {
  Canvas c(16, 16);
  // A dark dome, so the face colour of the letter on it reads.
  c.FillEllipse(7.5f, 7.5f, 7.5f, 7.5f, pal::kSteel[3]);
  c.FillEllipse(7.5f, 7.5f, 6.6f, 6.6f, pal::kOutline);
  c.ShadeEllipse(7.5f, 7.2f, 6.0f, 6.0f, pal::kInk, -0.25f);
  return c;
}

}  // namespace

void GenerateHintSprites(AssetWriter& out) {
  out.NineSlice("hint_key", KeyCap(), 5);
  out.Sprite("hint_pad", PadButton());
}

}  // namespace quillmere::assetgen

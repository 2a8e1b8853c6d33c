// The key and button hints drawn beside prompts: a keyboard key cap (9-slice,
// it stretches to fit "Space" or "Tab") and a round gamepad face button.
#include "Generators.h"
#include "Palette.h"

namespace quillmere::assetgen {
namespace {

Canvas KeyCap() {
  Canvas c(16, 16);
  c.FillRect(0, 0, 16, 16, pal::kOutline);
  c.ShadeBox(1, 1, 14, 13, pal::kBone, 0.45f, 0.25f);
  c.FillRect(1, 1, 14, 1, pal::kBone[4]);   // the lit top edge
  c.FillRect(1, 13, 14, 2, pal::kBone[1]);  // the key's side, seen from above
  c.StrokeRect(0, 0, 16, 16, pal::kOutline);
  return c;
}

Canvas PadButton() {
  Canvas c(16, 16);
  c.FillEllipse(7.5f, 7.5f, 7.5f, 7.5f, pal::kOutline);
  c.ShadeEllipse(7.5f, 7.0f, 6.4f, 6.4f, pal::kSteel, 0.15f);
  c.FillEllipse(7.5f, 4.0f, 3.0f, 1.0f, WithAlpha(pal::kSteel[5], 120));  // a glint on the dome
  return c;
}

}  // namespace

void GenerateHintSprites(AssetWriter& out) {
  out.NineSlice("hint_key", KeyCap(), 5);
  out.Sprite("hint_pad", PadButton());
}

}  // namespace quillmere::assetgen

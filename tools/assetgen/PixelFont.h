#pragma once

#include <string>

#include "Canvas.h"

namespace quillmere::assetgen {

// A 5x7 bitmap font (upper-case letters, digits, a few marks) for the logo,
// the glowing lock digits and the intro's title card.
class PixelFont final {
 public:
  static constexpr int kGlyphWidth = 5;
  static constexpr int kGlyphHeight = 7;

  // True where glyph `c` has ink at (x, y); unknown characters are blank.
  static bool Ink(char c, int x, int y);
  // Draws text at scale (each font pixel becomes scale x scale), 1 font pixel of spacing.
  static void Draw(Canvas& canvas, const std::string& text, int x, int y, int scale, Rgba colour);
  static int TextWidth(const std::string& text, int scale);
};

}  // namespace quillmere::assetgen

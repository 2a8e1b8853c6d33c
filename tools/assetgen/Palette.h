#pragma once

#include "Canvas.h"

// The house palette: cold and narrow. Ink blue, moss green, bruised purple and
// bone white carry everything; the warm ramp is reserved for light (the
// flashlight, lit windows, candle flames) so warmth always means light.
namespace quillmere::assetgen::pal {

inline const Ramp kInk = {Hex(0x06070d), Hex(0x0d1120), Hex(0x161d35), Hex(0x222d4d), Hex(0x34436a),
                          Hex(0x4c5e88)};
inline const Ramp kMoss = {Hex(0x0b110d), Hex(0x152017), Hex(0x213222), Hex(0x324830), Hex(0x4a6341),
                           Hex(0x687f55)};
inline const Ramp kPurple = {Hex(0x100914), Hex(0x1d1027), Hex(0x2f1b3f), Hex(0x452a57), Hex(0x603f72),
                             Hex(0x805c92)};
inline const Ramp kBone = {Hex(0x2e2b28), Hex(0x524d45), Hex(0x7b7466), Hex(0xa59d88), Hex(0xcbc3aa),
                           Hex(0xebe4cf)};
// Old wood seen in cold light: a greyed plum, not a brown.
inline const Ramp kWood = {Hex(0x0f0c10), Hex(0x1b1519), Hex(0x2a2127), Hex(0x3b2e34), Hex(0x4f3f43),
                           Hex(0x665356)};
// Bruised rose for the few things that must read as "red" (candy, chalk, gums).
inline const Ramp kRose = {Hex(0x1a0b14), Hex(0x34121f), Hex(0x531b2d), Hex(0x74283b), Hex(0x94414f),
                           Hex(0xb16a6e)};
inline const Ramp kSteel = {Hex(0x111419), Hex(0x1f252d), Hex(0x323b45), Hex(0x4b5662), Hex(0x6c7884),
                            Hex(0x95a0a8)};
// Light only.
inline const Ramp kWarm = {Hex(0x5a2c10), Hex(0x9a5419), Hex(0xd9892f), Hex(0xf6b957), Hex(0xffe2a0),
                           Hex(0xfff6dc)};

inline constexpr Rgba kOutline = Hex(0x05060a);
inline constexpr Rgba kBlack = Hex(0x020203);
inline constexpr Rgba kClear = Rgba{0, 0, 0, 0};

}  // namespace quillmere::assetgen::pal

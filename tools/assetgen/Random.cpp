/*
 * Blends hashed grid-point values into smooth noise, then layers it at doubling frequency and
 * halving strength. Nothing is stored between calls, so results depend only on the arguments.
 */
#include "Random.h"

#include <cmath>

namespace quillmere::assetgen {

float ValueNoise(float x, float y, std::uint32_t seed) {
  // Floor, unlike a plain cast, keeps negatives continuous: -0.25 gives cell -1, fraction 0.75.
  const int ix = static_cast<int>(std::floor(x));
  const int iy = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(ix);
  const float fy = y - static_cast<float>(iy);
  const float sx = fx * fx * (3.0f - 2.0f * fx);
  const float sy = fy * fy * (3.0f - 2.0f * fy);
  const float a = Hash2(ix, iy, seed);
  const float b = Hash2(ix + 1, iy, seed);
  const float c = Hash2(ix, iy + 1, seed);
  const float d = Hash2(ix + 1, iy + 1, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float Fbm(float x, float y, std::uint32_t seed, int octaves) {
  float sum = 0.0f;
  float amplitude = 0.5f;
  float norm = 0.0f;
  for (int i = 0; i < octaves; ++i) {
    sum += amplitude * ValueNoise(x, y, seed + static_cast<std::uint32_t>(i) * 101u);
    norm += amplitude;
    x *= 2.0f;
    y *= 2.0f;
    amplitude *= 0.5f;
  }
  // Three octaves divide by 0.875; octaves must be at least 1.
  return sum / norm;
}

}  // namespace quillmere::assetgen

#pragma once

#include <cstdint>

namespace quillmere::assetgen {

// SplitMix64: small, fast and the same on every platform, so every run of the
// generator draws the same numbers for the same seed.
class Random final {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ULL << 24); }
  // Uniform in [-1, 1).
  float Signed() { return Unit() * 2.0f - 1.0f; }
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  // Uniform integer in [lo, hi).
  int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo)); }

 private:
  std::uint64_t state_;
};

// Stateless hash of a lattice point in [0, 1), for textures that must not
// depend on drawing order.
inline float Hash2(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x1000000);
}

// Smooth value noise in [0, 1).
float ValueNoise(float x, float y, std::uint32_t seed);
// Fractal value noise in [0, 1), `octaves` layers.
float Fbm(float x, float y, std::uint32_t seed, int octaves);

}  // namespace quillmere::assetgen

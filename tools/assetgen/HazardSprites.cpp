// The Host's cross and projectile, the spawners and the insanity pool.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "Generators.h"
#include "Palette.h"
#include "Random.h"

namespace quillmere::assetgen {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// A cross of two long bars of old bone, bound with rose cords where they
// meet and scratched with marks along the arms. Drawn upright; the game turns it.
Canvas HostCross() {
  const int size = 144;
  const int half = size / 2;
  const int thick = 10;
  Canvas c(size, size);
  c.ShadeBox(2, half - thick / 2, size - 4, thick, pal::kBone, 0.75f, 0.35f);
  c.ShadeBox(half - thick / 2, 2, thick, size - 4, pal::kBone, 0.8f, 0.4f);
  for (int i = 0; i < 24; ++i) {  // scratched marks along both bars
    const int along = 8 + static_cast<int>(Hash2(i, 3, 91u) * static_cast<float>(size - 16));
    if (std::abs(along - half) < thick) continue;
    const bool horizontal = i % 2 == 0;
    const int x = horizontal ? along : half - 2 + (i % 3);
    const int y = horizontal ? half - 2 + (i % 3) : along;
    c.FillRect(x, y, horizontal ? 1 : 3, horizontal ? 3 : 1, pal::kBone[1]);
  }
  c.ShadeBox(half - thick / 2 - 3, half - thick / 2 - 3, thick + 6, thick + 6, pal::kRose, 0.7f, 0.3f);
  c.Line(half - thick / 2 - 3, half - thick / 2 - 3, half + thick / 2 + 2, half + thick / 2 + 2, pal::kRose[1]);
  c.Line(half + thick / 2 + 2, half - thick / 2 - 3, half - thick / 2 - 3, half + thick / 2 + 2, pal::kRose[1]);
  c.Outline(pal::kOutline);
  return c;
}

// A clot of rose light with three barbs, turning.
Canvas HostBullet(int frame) {
  Canvas c(16, 16);
  const float a0 = static_cast<float>(frame) * kTau / 12.0f;
  c.FillEllipse(8, 8, 7.0f, 7.0f, WithAlpha(pal::kRose[3], 80));
  for (int i = 0; i < 3; ++i) {
    const float a = a0 + static_cast<float>(i) * kTau / 3.0f;
    c.Stroke({{8.0f, 8.0f}, {8.0f + std::cos(a) * 6.5f, 8.0f + std::sin(a) * 6.5f}}, 1.6f, 0.5f, pal::kRose[4]);
  }
  c.ShadeEllipse(8, 8, 3.5f, 3.5f, pal::kRose, 0.3f);
  c.FillRect(7, 7, 2, 2, frame % 2 == 0 ? pal::kBone[5] : pal::kRose[5]);
  return c;
}

// A squat stone idol with one sigil eye: what fires runes or practice shots.
Canvas Spawner() {
  Canvas c(20, 28);
  c.ShadePolygon({{3.0f, 27.0f}, {17.0f, 27.0f}, {15.0f, 8.0f}, {10.0f, 2.0f}, {5.0f, 8.0f}}, pal::kSteel, 0.7f, 0.2f);
  c.FillRect(2, 24, 16, 4, pal::kSteel[1]);
  c.ShadeEllipse(10, 12, 4.0f, 3.0f, pal::kPurple, 0.3f);
  c.FillEllipse(10, 12, 1.5f, 2.0f, pal::kBone[5]);
  for (int y = 17; y < 23; y += 2) c.Line(6, y, 14, y, pal::kSteel[0]);
  c.Outline(pal::kOutline);
  return c;
}

// A low pool of purple haze on the floor, breathing: the insanity area.
Canvas Miasma(int frame) {
  Canvas c(64, 40);
  const float breath = static_cast<float>(frame) / 3.0f;
  c.Paint(
      [&](float x, float y) {
        const float dx = (x - 32.0f) / (29.0f + breath);
        const float dy = (y - 20.0f) / (17.0f + breath * 0.5f);
        return dx * dx + dy * dy + (Hash2(static_cast<int>(x), static_cast<int>(y), 7u) - 0.5f) * 0.25f < 1.0f;
      },
      [&](float x, float y) {
        const float dx = (x - 32.0f) / 30.0f;
        const float dy = (y - 20.0f) / 18.0f;
        return 0.8f - std::sqrt(dx * dx + dy * dy) * 0.7f + (Hash2(static_cast<int>(x) / 3, static_cast<int>(y) / 3, 11u + static_cast<std::uint32_t>(frame)) - 0.5f) * 0.2f;
      },
      pal::kPurple);
  c.FadeAlpha(0.7f);
  return c;
}

}  // namespace

void GenerateHazardSprites(AssetWriter& out) {
  out.Sprite("host_cross", HostCross());
  std::vector<Canvas> bullet;
  for (int i = 0; i < 4; ++i) bullet.push_back(HostBullet(i));
  out.Sheet("host_bullet", bullet, 12.0f);
  out.Sprite("spawner", Spawner());
  std::vector<Canvas> pool;
  for (int i = 0; i < 4; ++i) pool.push_back(Miasma(i));
  out.Sheet("miasma", pool, 4.0f);
}

}  // namespace quillmere::assetgen

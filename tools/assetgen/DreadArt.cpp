// Dread: the darkness that closes in on the view as insanity rises, the edge
// of an unlit room, the frost of darkness starting to bite, the pictures of the
// death moment that have no monster of their own, and the sounds that follow
// insanity (a looping drone, the darkness cue).
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Dsp.h"
#include "Generators.h"
#include "Palette.h"
#include "Random.h"

namespace quillmere::assetgen {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
constexpr int kSize = 256;
constexpr int kRate = AssetWriter::kSoundRate;

using dsp::Biquad;
using dsp::Hit;
using dsp::Samples;
using Osc = dsp::Osc<kRate>;

std::uint8_t Alpha(float a) { return static_cast<std::uint8_t>(std::clamp(std::lround(a * 255.0f), 0L, 255L)); }
float Smooth(float a) {
  a = std::clamp(a, 0.0f, 1.0f);
  return a * a * (3.0f - 2.0f * a);
}

// Distance from the centre in half-widths (1 at the middle of an edge) and the angle, at a pixel centre.
struct Polar {
  float r;
  float angle;
};
Polar PolarAt(int x, int y) {
  const float dx = (static_cast<float>(x) + 0.5f - kSize * 0.5f) / (kSize * 0.5f);
  const float dy = (static_cast<float>(y) + 0.5f - kSize * 0.5f) / (kSize * 0.5f);
  return {std::sqrt(dx * dx + dy * dy), std::atan2(dy, dx)};
}

// Noise around the circle that wraps: sampled on a ring so the seam at +-pi vanishes.
float RingNoise(float angle, float scale, std::uint32_t seed) {
  return Fbm(40.0f + std::cos(angle) * scale, 40.0f + std::sin(angle) * scale, seed, 4);
}

// The closing darkness: a bruised-black edge whose border is torn by noise,
// with dark veins reaching in. Stretched over the screen and grown or shrunk
// by the game, so the clear middle is what closes in.
Canvas DreadVignette() {
  Canvas c(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const Polar p = PolarAt(x, y);
      const float tear = (RingNoise(p.angle, 3.0f, 71u) - 0.5f) * 0.34f;
      const float grain = (Hash2(x, y, 72u) - 0.5f) * 0.05f;
      const float a = Smooth((p.r - 0.30f + tear + grain) / 0.62f);
      const Rgba ink = Mix(pal::kPurple[0], pal::kBlack, Smooth((p.r - 0.5f) / 0.5f));
      c.Set(x, y, WithAlpha(ink, Alpha(a)));
    }
  }
  // Veins: thin strokes from the edge toward the middle, darker than what they cross.
  Random rng(73);
  for (int i = 0; i < 22; ++i) {
    float angle = rng.Range(0.0f, kTau);
    float r = 1.05f;
    std::vector<Point> points;
    const float reach = rng.Range(0.42f, 0.62f);
    while (r > reach) {
      points.emplace_back(kSize * 0.5f + std::cos(angle) * r * kSize * 0.5f,
                          kSize * 0.5f + std::sin(angle) * r * kSize * 0.5f);
      angle += rng.Range(-0.09f, 0.09f);
      r -= 0.05f;
    }
    c.Stroke(points, 2.2f, 0.6f, WithAlpha(pal::kBlack, 235));
  }
  return c;
}

// The edge of an unlit room: cold ink-black, smooth, heaviest in the corners.
Canvas DreadDarkRoom() {
  Canvas c(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = std::fabs((static_cast<float>(x) + 0.5f) / (kSize * 0.5f) - 1.0f);
      const float dy = std::fabs((static_cast<float>(y) + 0.5f) / (kSize * 0.5f) - 1.0f);
      // A rounded box distance, so the long sides of the screen darken too.
      const float d = std::pow(std::pow(dx, 4.0f) + std::pow(dy, 4.0f), 0.25f);
      const float a = Smooth((d - 0.42f) / 0.58f);
      c.Set(x, y, WithAlpha(pal::kInk[0], Alpha(a)));
    }
  }
  return c;
}

// Frost creeping in from the edges, with crystal cracks: shown for a moment
// when darkness starts to cost sanity.
Canvas DreadFrost() {
  Canvas c(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const Polar p = PolarAt(x, y);
      const float tear = (RingNoise(p.angle, 5.0f, 81u) - 0.5f) * 0.3f;
      const float a = Smooth((p.r - 0.66f + tear) / 0.45f) * 0.6f;
      const float sparkle = Hash2(x, y, 82u) > 0.93f ? 0.3f : 0.0f;
      const Rgba frost = Mix(Mix(pal::kInk[3], pal::kPurple[3], 0.5f), pal::kBone[3], sparkle);
      c.Set(x, y, WithAlpha(frost, Alpha(a)));
    }
  }
  Random rng(83);
  for (int i = 0; i < 24; ++i) {
    float angle = rng.Range(0.0f, kTau);
    float r = 1.1f;
    std::vector<Point> points;
    const float reach = rng.Range(0.7f, 0.85f);
    while (r > reach) {
      points.emplace_back(kSize * 0.5f + std::cos(angle) * r * kSize * 0.5f,
                          kSize * 0.5f + std::sin(angle) * r * kSize * 0.5f);
      angle += rng.Range(-0.25f, 0.25f);  // crystals break at sharp angles
      r -= 0.04f;
    }
    c.Stroke(points, 0.9f, 0.4f, WithAlpha(pal::kBone[2], 150));
  }
  return c;
}

// Killed by the dark: two pale eyes in a face of shadow, seen only by their glint.
Canvas DeathDarkness() {
  Canvas c(kSize, kSize);
  c.Clear(WithAlpha(pal::kBlack, 255));
  // A head of shadow a step lighter than the black around it.
  c.Paint([](float x, float y) { return std::hypot((x - 128.0f) / 78.0f, (y - 130.0f) / 100.0f) < 1.0f; },
          [](float x, float y) { return 0.25f - 0.2f * std::hypot((x - 128.0f) / 78.0f, (y - 110.0f) / 100.0f); },
          pal::kInk);
  for (const float ex : {98.0f, 158.0f}) {
    c.FillEllipse(ex, 118.0f, 17.0f, 7.0f, pal::kBone[2]);
    c.FillEllipse(ex, 118.0f, 12.0f, 5.0f, pal::kBone[4]);
    c.FillEllipse(ex, 118.0f, 3.0f, 4.5f, pal::kBlack);
  }
  // A mouth that is only a darker tear.
  c.Stroke({{96, 178}, {114, 184}, {128, 186}, {142, 184}, {160, 178}}, 2.5f, 2.5f, pal::kBlack);
  // Mist: noise that eats the outline so the face has no edge.
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float n = Fbm(x * 0.03f, y * 0.03f, 91u, 4);
      if (n < 0.42f) {
        const Rgba under = c.Get(x, y);
        c.Set(x, y, Mix(under, pal::kBlack, std::clamp((0.42f - n) * 6.0f, 0.0f, 1.0f)));
      }
    }
  }
  return c;
}

// Killed by a stranger's candy: the wrapper split open, the sweet grinning inside.
Canvas DeathStupidity() {
  Canvas c(kSize, kSize);
  c.Clear(WithAlpha(pal::kBlack, 255));
  // The twisted ends of the wrapper.
  c.ShadePolygon({{20, 90}, {80, 118}, {80, 142}, {20, 170}, {36, 130}}, pal::kRose, 0.8f, 0.3f);
  c.ShadePolygon({{236, 90}, {176, 118}, {176, 142}, {236, 170}, {220, 130}}, pal::kRose, 0.7f, 0.2f);
  c.ShadeEllipse(128, 130, 60, 44, pal::kPurple, 0.25f);
  // Its grin.
  c.Stroke({{94, 138}, {110, 152}, {128, 156}, {146, 152}, {162, 138}}, 3.0f, 3.0f, pal::kBlack);
  for (int i = 0; i < 6; ++i) {
    const float x = 102.0f + static_cast<float>(i) * 10.5f;
    c.FillPolygon({{x, 143}, {x + 8, 143}, {x + 4, 151}}, pal::kBone[4]);
  }
  for (const float ex : {106.0f, 150.0f}) {
    c.Line(static_cast<int>(ex) - 7, 108, static_cast<int>(ex) + 7, 122, pal::kBone[4]);
    c.Line(static_cast<int>(ex) + 7, 108, static_cast<int>(ex) - 7, 122, pal::kBone[4]);
  }
  c.Outline(pal::kOutline);
  return c;
}

// The insanity drone, a seamless loop: a low cluster a quarter-tone apart that
// beats slowly, over breath-like band noise. The game fades it in with insanity.
Samples DreadDrone() {
  Random rng(101);
  Osc o[6];
  const float freqs[] = {55.0f, 56.6f, 82.4f, 84.1f, 110.0f, 164.8f};
  const float gains[] = {0.34f, 0.30f, 0.22f, 0.2f, 0.12f, 0.06f};
  Biquad band = Biquad::BandPass(500, 2.5f, kRate);
  constexpr float kLength = 8.0f;
  Samples s = dsp::Render(kLength + 1.0f, kRate, [&](float t) {
    float v = 0.0f;
    for (int i = 0; i < 6; ++i) v += o[i].Sine(freqs[i]) * gains[i];
    // Breathing: the noise band opens and closes twice a loop.
    const float breath = 0.5f + 0.5f * std::sin(t * kTau / 4.0f);
    band.SetBandPass(380.0f + 900.0f * breath, 2.5f, kRate);
    v += band.Process(rng.Signed()) * (0.12f + 0.22f * breath);
    return v;
  });
  dsp::Saturate(s, 1.4f);
  dsp::MakeLoop(s, kRate, 1.0f);
  dsp::Normalize(s, 0.7f);
  return s;
}

// Darkness starts to bite: a cold intake of breath rising into a hiss, over a sub thud.
Samples DarkCreep() {
  Random rng(102);
  Osc sub;
  Biquad hiss = Biquad::BandPass(2500, 1.5f, kRate);
  constexpr float kLength = 1.6f;
  Samples s = dsp::Render(kLength, kRate, [&](float t) {
    hiss.SetBandPass(1200.0f + 3200.0f * t / kLength, 1.8f, kRate);
    const float breath = std::pow(t / kLength, 1.3f) * dsp::Span(t, kLength, 0.05f, 0.35f);
    const float thud = sub.Sine(42.0f * (1.0f + 0.8f * std::exp(-t * 30.0f))) * Hit(t, 0.0f, 0.01f, 0.25f);
    return hiss.Process(rng.Signed()) * breath * 0.9f + thud * 0.8f;
  });
  dsp::Reverb(s, kRate, 1.6f, 0.3f, 0.6f);
  dsp::Normalize(s, 0.7f);
  return s;
}

}  // namespace

void GenerateDreadArt(AssetWriter& out) {
  out.Sprite("dread_vignette", DreadVignette());
  out.Sprite("dread_dark_room", DreadDarkRoom());
  out.Sprite("dread_frost", DreadFrost());
  out.Sprite("death_darkness", DeathDarkness());
  out.Sprite("death_stupidity", DeathStupidity());
  out.Wav("dread_drone", DreadDrone());
  out.Wav("dark_creep", DarkCreep());
}

}  // namespace quillmere::assetgen

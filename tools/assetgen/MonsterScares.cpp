// The jump-scare pictures of the Mimic and the Hunter (full screen, 256x256)
// and the monsters' own clips: the ghost's shriek, the rune's shot, the
// Watcher's hit and death, the Hunter's catch and the Mimic's strike.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Dsp.h"
#include "Generators.h"
#include "Palette.h"
#include "Random.h"

namespace quillmere::assetgen {
namespace {

using dsp::Biquad;
using dsp::Hit;
using dsp::Samples;

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
constexpr int kRate = AssetWriter::kSoundRate;
using Osc = dsp::Osc<kRate>;

// ---- the Hunter's face -----------------------------------------------------------------

// A gaunt head lunging into the lens: sunken sockets with two white points,
// the jaw torn open over a black throat, lit from below in cold bone.
Canvas HunterScare() {
  Canvas c(256, 256);
  // Head: a long skull, narrow at the chin.
  c.Paint(
      [](float x, float y) {
        const float dx = (x - 128.0f) / (92.0f - std::max(0.0f, y - 150.0f) * 0.35f);
        const float dy = (y - 120.0f) / 118.0f;
        return dx * dx + dy * dy <= 1.0f;
      },
      [](float x, float y) { return 0.85f - std::fabs(x - 128.0f) / 120.0f - (y < 60 ? (60 - y) / 80.0f : 0.0f); },
      pal::kBone);
  // Sockets sinking into the dark.
  for (float side : {-1.0f, 1.0f}) {
    const float ex = 128.0f + side * 40.0f;
    c.ShadeEllipse(ex, 92, 26, 20, Ramp{pal::kBlack, pal::kInk[0], pal::kInk[1], pal::kBone[0]}, -0.4f);
    c.FillEllipse(ex, 94, 16, 12, pal::kBlack);
    c.FillEllipse(ex + side * 2.0f, 92, 3.5f, 3.5f, pal::kBone[5]);  // the pinpoint stare
  }
  // Cheekbones cut hollow under the eyes.
  for (float side : {-1.0f, 1.0f}) {
    c.Stroke({{128.0f + side * 70.0f, 118}, {128.0f + side * 38.0f, 150}}, 4.0f, 1.5f, pal::kBone[1]);
  }
  // Nose: two slits.
  c.FillRect(120, 122, 4, 12, pal::kInk[0]);
  c.FillRect(132, 122, 4, 12, pal::kInk[0]);
  // The jaw hanging open, far too wide.
  c.FillEllipse(128, 190, 46, 52, pal::kRose[0]);
  c.FillEllipse(128, 196, 38, 44, pal::kBlack);
  Random rng(81);
  for (int i = 0; i < 14; ++i) {  // long teeth, upper and lower rows
    const float x = 94.0f + static_cast<float>(i) * 5.2f;
    const float top = rng.Range(14.0f, 24.0f);
    c.FillPolygon({{x, 150}, {x + 4.5f, 150}, {x + 2.2f, 150 + top}}, pal::kBone[4]);
    const float bottom = rng.Range(10.0f, 20.0f);
    c.FillPolygon({{x, 238}, {x + 4.5f, 238}, {x + 2.2f, 238 - bottom}}, pal::kBone[3]);
  }
  // Skin torn at the corners of the mouth.
  c.Stroke({{82, 172}, {70, 150}}, 2.0f, 0.5f, pal::kRose[3]);
  c.Stroke({{174, 172}, {186, 150}}, 2.0f, 0.5f, pal::kRose[3]);
  c.Outline(pal::kOutline);
  return c;
}

// ---- the Mimic's maw -------------------------------------------------------------------

// The dark shape unfolding over the whole view: a black mass of limbs with a
// ring of teeth round a throat, and the bone-white eyes it stole.
Canvas MimicScare() {
  Canvas c(256, 256);
  Random rng(82);
  // Limbs reaching in from every side.
  for (int i = 0; i < 11; ++i) {
    const float a = static_cast<float>(i) * kTau / 11.0f + rng.Range(-0.2f, 0.2f);
    const float r0 = 120.0f;
    const float bend = rng.Range(-0.5f, 0.5f);
    c.Stroke({{128 + std::cos(a) * r0 * 1.1f, 128 + std::sin(a) * r0 * 1.1f},
              {128 + std::cos(a + bend) * 70.0f, 128 + std::sin(a + bend) * 70.0f},
              {128 + std::cos(a) * 30.0f, 128 + std::sin(a) * 30.0f}},
             14.0f, 4.0f, pal::kPurple[1]);
  }
  c.ShadeEllipse(128, 128, 88, 84, Ramp{pal::kBlack, pal::kPurple[0], pal::kPurple[1], pal::kPurple[2]}, -0.2f);
  // The maw: rings of teeth pointing in.
  c.FillEllipse(128, 136, 54, 48, pal::kRose[1]);
  c.FillEllipse(128, 136, 44, 38, pal::kBlack);
  for (int ring = 0; ring < 2; ++ring) {
    const float r = ring == 0 ? 50.0f : 40.0f;
    const int teeth = ring == 0 ? 22 : 16;
    for (int i = 0; i < teeth; ++i) {
      const float a = static_cast<float>(i) * kTau / static_cast<float>(teeth) + static_cast<float>(ring) * 0.2f;
      const float len = rng.Range(10.0f, 18.0f);
      const float w = 0.09f;
      c.FillPolygon({{128 + std::cos(a - w) * r, 136 + std::sin(a - w) * r * 0.9f},
                     {128 + std::cos(a + w) * r, 136 + std::sin(a + w) * r * 0.9f},
                     {128 + std::cos(a) * (r - len), 136 + std::sin(a) * (r - len) * 0.9f}},
                    ring == 0 ? pal::kBone[4] : pal::kBone[2]);
    }
  }
  // Eyes scattered over the mass, some half shut.
  for (int i = 0; i < 7; ++i) {
    const float a = rng.Range(0.0f, kTau);
    const float r = rng.Range(62.0f, 80.0f);
    const float ex = 128 + std::cos(a) * r;
    const float ey = 128 + std::sin(a) * r * 0.9f;
    c.FillEllipse(ex, ey, 6, 4, pal::kBone[5]);
    c.FillEllipse(ex, ey, 2, 3, pal::kBlack);
  }
  c.Outline(pal::kOutline);
  return c;
}

// ---- clips --------------------------------------------------------------------------------------

Samples Noise(Random& rng, float length, float hz, float q, const std::function<float(float)>& envelope) {
  Biquad band = Biquad::BandPass(hz, q, kRate);
  return dsp::Render(length, kRate, [&](float t) { return band.Process(rng.Signed()) * envelope(t); });
}

// A breathy rising shriek: the ghost is heard before it leaps.
Samples GhostShriek() {
  Random rng(91);
  Osc a, b;
  Biquad band = Biquad::BandPass(900, 4, kRate);
  Samples s = dsp::Render(0.9f, kRate, [&](float t) {
    const float hz = 420.0f + 700.0f * t * t;
    band.SetBandPass(hz * 2.0f, 4.0f, kRate);
    const float voice = a.Saw(hz) * 0.4f + b.Sine(hz * 1.5f) * 0.3f;
    return (band.Process(rng.Signed()) * 0.8f + voice * 0.35f) * dsp::Span(t, 0.9f, 0.12f, 0.35f);
  });
  dsp::Reverb(s, kRate, 1.2f, 0.4f, 0.7f);
  dsp::Normalize(s, 0.6f);
  return s;
}

// The rune leaving the eye: a hollow falling whoosh over a glassy tone.
Samples RuneShot() {
  Random rng(92);
  Osc o;
  Biquad band = Biquad::BandPass(2000, 2, kRate);
  Samples s = dsp::Render(0.35f, kRate, [&](float t) {
    band.SetBandPass(2400.0f - 4000.0f * t, 2.0f, kRate);
    return band.Process(rng.Signed()) * Hit(t, 0, 0.01f, 0.12f) + o.Sine(1320.0f - 900.0f * t) * 0.25f *
                                                                     Hit(t, 0, 0.005f, 0.08f);
  });
  dsp::Normalize(s, 0.55f);
  return s;
}

// A returned rune striking the eye: a wet thud and a cry.
Samples WatcherHit() {
  Random rng(93);
  Osc o;
  Samples s = Noise(rng, 0.5f, 180, 1.2f, [](float t) { return Hit(t, 0, 0.002f, 0.06f) * 2.0f; });
  dsp::MixInto(s, dsp::Render(0.45f, kRate, [&](float t) {
                 return o.Saw(330.0f - 160.0f * t) * Hit(t, 0.02f, 0.02f, 0.18f) * 0.5f;
               }),
               0, 1.0f);
  dsp::Filter(s, Biquad::LowPass(2400, 0.8f, kRate));
  dsp::Normalize(s, 0.7f);
  return s;
}

// The Watcher dying: a long sinking wail that tears apart.
Samples WatcherDeath() {
  Random rng(94);
  Osc a, b;
  Samples s = dsp::Render(1.6f, kRate, [&](float t) {
    const float hz = 260.0f * std::exp(-t * 1.1f);
    const float tear = rng.Signed() * std::min(1.0f, t * 0.8f);
    return (a.Saw(hz) * 0.5f + b.Saw(hz * 1.02f) * 0.4f + tear * 0.4f) * dsp::Span(t, 1.6f, 0.02f, 0.6f);
  });
  dsp::Filter(s, Biquad::LowPass(1800, 0.7f, kRate));
  dsp::Reverb(s, kRate, 1.4f, 0.35f, 0.75f);
  dsp::Normalize(s, 0.75f);
  return s;
}

// The Hunter's catch: a slam, a screech and a low roar, at full scale.
Samples HunterJumpscare() {
  Random rng(95);
  Osc a, b, c;
  Samples s = Noise(rng, 1.2f, 90, 0.9f, [](float t) { return Hit(t, 0, 0.001f, 0.12f) * 3.0f; });
  dsp::MixInto(s, Noise(rng, 0.9f, 3200, 1.5f, [](float t) { return Hit(t, 0.02f, 0.01f, 0.35f); }), 0, 1.0f);
  dsp::MixInto(s, dsp::Render(1.1f, kRate, [&](float t) {
                 const float hz = 70.0f + 20.0f * std::sin(t * 9.0f);
                 return (a.Saw(hz) + b.Square(hz * 1.49f) * 0.5f + c.Saw(1800.0f - 600.0f * t) * 0.2f) *
                        Hit(t, 0.01f, 0.01f, 0.5f) * 0.5f;
               }),
               0, 1.0f);
  dsp::Saturate(s, 2.5f);
  dsp::Normalize(s, 1.0f);
  return s;
}

// The Mimic's strike: a tearing snap and a clicking chorus of teeth.
Samples MimicStrike() {
  Random rng(96);
  Osc a;
  Samples s = Noise(rng, 1.0f, 600, 0.8f, [](float t) { return Hit(t, 0, 0.001f, 0.09f) * 2.5f; });
  for (int k = 0; k < 18; ++k) {
    const float at = 0.05f + static_cast<float>(k) * 0.045f + rng.Range(0.0f, 0.02f);
    dsp::MixInto(s, Noise(rng, 0.04f, rng.Range(2500.0f, 4500.0f), 6, [](float t) { return Hit(t, 0, 0.0005f, 0.01f); }),
                 dsp::Length(at, kRate), 0.6f);
  }
  dsp::MixInto(s, dsp::Render(0.9f, kRate, [&](float t) {
                 return a.Saw(55.0f + 30.0f * t) * Hit(t, 0.0f, 0.02f, 0.4f) * 0.6f;
               }),
               0, 1.0f);
  dsp::Saturate(s, 2.0f);
  dsp::Normalize(s, 0.95f);
  return s;
}

}  // namespace

void GenerateMonsterScares(AssetWriter& out) {
  out.Sprite("hunter_scare", HunterScare());
  out.Sprite("mimic_scare", MimicScare());
  out.Wav("ghost_shriek", GhostShriek());
  out.Wav("rune_shot", RuneShot());
  out.Wav("watcher_hit", WatcherHit());
  out.Wav("watcher_death", WatcherDeath());
  out.Wav("hunter_jumpscare", HunterJumpscare());
  out.Wav("mimic_strike", MimicStrike());
}

}  // namespace quillmere::assetgen

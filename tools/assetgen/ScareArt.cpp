// Jump-scare pictures and sounds of Happy Face, the Pope, the Persecutor and
// Michael, and the pictures of the Mimic's and the Hunter's strikes: the full-screen faces the overlays throw at the player, the
// tentacles that coil around a bound player, and the clips that go with them.
#include <cmath>
#include <numbers>

#include "Dsp.h"
#include "Generators.h"
#include "Palette.h"
#include "Random.h"

namespace quillmere::assetgen {
namespace {

constexpr int kRate = AssetWriter::kSoundRate;
constexpr float kPi = std::numbers::pi_v<float>;
using Osc = dsp::Osc<kRate>;
using dsp::Biquad;
using dsp::Hit;
using dsp::Samples;
using namespace pal;

// Pictures ------------------------------------------------------------------------------------

// The Persecutor seen from too close: a shadow head that fills the frame,
// two pale slits for eyes and a maw of tentacles reaching out of it.
Canvas PersecutorFace() {
  Canvas c(256, 256);
  Random rng(501);
  c.Paint([](float x, float y) {
            const float dx = (x - 128.0f) / 112.0f, dy = (y - 122.0f) / 118.0f;
            return dx * dx + dy * dy < 1.0f;
          },
          [&](float x, float y) {
            const float n = rng.Unit() * 0.08f;
            return 0.45f - 0.35f * std::hypot(x - 110.0f, y - 90.0f) / 150.0f + n;
          },
          kInk);
  // Eyes: slanted slits, bone white with a dark pupil line.
  for (int side = -1; side <= 1; side += 2) {
    const float cx = 128.0f + static_cast<float>(side) * 48.0f;
    c.FillPolygon({{cx - 30.0f * side, 96.0f}, {cx + 30.0f * side, 84.0f}, {cx + 26.0f * side, 106.0f},
                   {cx - 24.0f * side, 110.0f}},
                  kBone[5]);
    c.FillRect(static_cast<int>(cx) - 2, 88, 5, 20, kBlack);
  }
  // The maw: a dark hole with tentacles curling out of it.
  c.FillEllipse(128.0f, 182.0f, 58.0f, 40.0f, kBlack);
  for (int i = 0; i < 7; ++i) {
    const float a = kPi * 0.1f + static_cast<float>(i) * kPi * 0.8f / 6.0f;
    std::vector<Point> curve;
    for (int k = 0; k <= 8; ++k) {
      const float r = 10.0f + static_cast<float>(k) * 11.0f;
      const float bend = std::sin(static_cast<float>(k) * 0.7f + static_cast<float>(i)) * 0.35f;
      curve.push_back({128.0f + std::cos(a + bend) * r * 1.2f, 186.0f - std::sin(a + bend) * r * -0.9f});
    }
    c.Stroke(curve, 7.0f, 2.0f, kPurple[3 + i % 3]);
  }
  c.Outline(kOutline);
  return c;
}

// Michael at the final blow: a pale mask with hollow eyes and a mouth torn
// open, framed by black wings.
Canvas MichaelFace() {
  Canvas c(256, 256);
  // Wings behind the head.
  for (int side = -1; side <= 1; side += 2) {
    const float s = static_cast<float>(side);
    c.FillPolygon({{128.0f, 60.0f}, {128.0f + s * 126.0f, 20.0f}, {128.0f + s * 110.0f, 120.0f},
                   {128.0f + s * 124.0f, 200.0f}, {128.0f + s * 60.0f, 250.0f}, {128.0f, 210.0f}},
                  kInk[1]);
    for (int f = 0; f < 5; ++f) {
      const float y = 40.0f + static_cast<float>(f) * 38.0f;
      c.Line(128 + side * 40, static_cast<int>(y + 30.0f), 128 + side * 118, static_cast<int>(y), kInk[3]);
    }
  }
  c.ShadeEllipse(128.0f, 128.0f, 70.0f, 92.0f, kBone, 0.05f);
  for (int side = -1; side <= 1; side += 2) {
    const float cx = 128.0f + static_cast<float>(side) * 28.0f;
    c.FillEllipse(cx, 108.0f, 17.0f, 22.0f, kBlack);
    c.FillEllipse(cx, 110.0f, 3.0f, 3.0f, kRose[5]);
  }
  // The mouth, open in a scream, with a red depth.
  c.FillEllipse(128.0f, 178.0f, 24.0f, 30.0f, kBlack);
  c.FillEllipse(128.0f, 186.0f, 14.0f, 16.0f, kRose[2]);
  // Cracks across the mask.
  c.Line(96, 60, 112, 92, kBone[1]);
  c.Line(112, 92, 104, 120, kBone[1]);
  c.Line(160, 150, 176, 176, kBone[1]);
  c.Outline(kOutline);
  return c;
}

// Tentacles coiled around a bound player, seen from above: a ring of them
// that tightens and loosens over the frames.
Canvas BindFrame(int frame) {
  Canvas c(48, 48);
  const float phase = static_cast<float>(frame) * kPi / 2.0f;
  for (int i = 0; i < 6; ++i) {
    const float a0 = static_cast<float>(i) * kPi / 3.0f + phase * 0.25f;
    std::vector<Point> curve;
    for (int k = 0; k <= 10; ++k) {
      const float u = static_cast<float>(k) / 10.0f;
      const float r = 21.0f - 12.0f * u + 1.5f * std::sin(phase + static_cast<float>(i));
      const float a = a0 + u * 1.6f;
      curve.push_back({24.0f + std::cos(a) * r, 26.0f + std::sin(a) * r * 0.8f});
    }
    c.Stroke(curve, 3.2f, 1.0f, kPurple[2 + (i + frame) % 3]);
  }
  c.Outline(WithAlpha(kOutline, 200));
  return c;
}

// Sounds --------------------------------------------------------------------------------------

// Formant voice: a buzzing source through two resonances.
Samples Voice(float length, const std::function<float(float)>& pitch, const std::function<float(float)>& amp,
              const std::function<float(float)>& vowel1, const std::function<float(float)>& vowel2, float breath,
              std::uint64_t seed) {
  Random rng(seed);
  Osc o;
  Biquad a = Biquad::BandPass(500, 6, kRate);
  Biquad b = Biquad::BandPass(1500, 8, kRate);
  return dsp::Render(length, kRate, [&](float t) {
    a.SetBandPass(vowel1(t), 6, kRate);
    b.SetBandPass(vowel2(t), 8, kRate);
    const float src = o.Saw(pitch(t)) + rng.Signed() * breath;
    return (a.Process(src) + 0.7f * b.Process(src)) * amp(t);
  });
}

// Happy Face's laugh: "ha-ha-ha-HAA", rising, loud and close, unlike its
// distant giggle.
Samples HappyLaugh() {
  constexpr float kSyl = 0.16f;
  Samples s = Voice(
      1.3f,
      [](float t) {
        const int syl = static_cast<int>(t / kSyl);
        return 260.0f + static_cast<float>(std::min(syl, 5)) * 45.0f + 30.0f * std::sin(t * 40.0f);
      },
      [](float t) {
        const int syl = static_cast<int>(t / kSyl);
        if (syl > 5) return 0.0f;
        const float local = t - static_cast<float>(syl) * kSyl;
        const float len = syl == 5 ? 0.45f : 0.11f;
        return dsp::Span(local, len, 0.008f, syl == 5 ? 0.3f : 0.05f);
      },
      [](float) { return 800.0f; }, [](float) { return 1250.0f; }, 0.3f, 502);
  dsp::Saturate(s, 2.0f);
  dsp::Reverb(s, kRate, 0.5f, 0.2f, 0.5f);
  dsp::Normalize(s, 0.85f);
  return s;
}

// The Pope's line: a slow, low chant of two phrases with a sliding vowel,
// the rare twin's voice.
Samples PopeLine() {
  Samples s = Voice(
      2.2f,
      [](float t) { return (t < 1.0f ? 150.0f : 135.0f) + 6.0f * std::sin(t * 30.0f); },
      [](float t) {
        const float first = dsp::Span(t, 0.9f, 0.05f, 0.2f);
        const float second = t > 1.05f ? dsp::Span(t - 1.05f, 1.1f, 0.05f, 0.5f) : 0.0f;
        return first + second;
      },
      [](float t) { return 350.0f + 400.0f * std::fabs(std::sin(t * 5.0f)); },
      [](float t) { return 900.0f + 900.0f * std::fabs(std::sin(t * 3.3f)); }, 0.15f, 503);
  dsp::Reverb(s, kRate, 1.4f, 0.35f, 0.7f);
  dsp::Normalize(s, 0.8f);
  return s;
}

// The Persecutor's scare: three seconds of a rising screech over a pounding
// low cluster, cut off by the game at the end of the scare.
Samples PersecutorScare() {
  Random rng(504);
  Osc low[3];
  Osc screech, tremor;
  const float cluster[] = {55.0f, 58.3f, 82.4f};
  Biquad hiss = Biquad::HighPass(3000, 0.7f, kRate);
  Samples s = dsp::Render(3.2f, kRate, [&](float t) {
    float v = 0.0f;
    for (int i = 0; i < 3; ++i) v += low[i].Saw(cluster[i]) * 0.35f;
    const float pound = 0.6f + 0.4f * std::sin(t * 2.0f * kPi * 2.2f);
    v *= pound;
    v += screech.Saw(700.0f + 500.0f * t + 80.0f * tremor.Sine(9.0f)) * 0.35f * std::min(1.0f, t * 2.0f);
    v += hiss.Process(rng.Signed()) * 0.3f;
    v += rng.Signed() * Hit(t, 0, 0.001f, 0.1f);
    return v * dsp::Span(t, 3.2f, 0.005f, 0.2f);
  });
  dsp::Saturate(s, 2.5f);
  dsp::Normalize(s, 0.95f);
  return s;
}

// Breaking free: a wet snap and the shadow's hiss falling away.
Samples PersecutorFree() {
  Random rng(505);
  Biquad snap = Biquad::BandPass(1800, 3, kRate);
  Biquad hiss = Biquad::BandPass(2400, 2, kRate);
  Samples s = dsp::Render(0.9f, kRate, [&](float t) {
    hiss.SetBandPass(2600.0f - 2000.0f * t, 2, kRate);
    return snap.Process(rng.Signed()) * Hit(t, 0, 0.001f, 0.03f) * 1.5f +
           hiss.Process(rng.Signed()) * Hit(t, 0.03f, 0.02f, 0.3f);
  });
  dsp::Normalize(s, 0.7f);
  return s;
}

// Michael's blow: a sub drop with a metallic slam on top, played twice by
// the game (the picture, then the blow).
Samples MichaelBlow() {
  Random rng(506);
  Osc sub, metal1, metal2;
  Samples s = dsp::Render(1.1f, kRate, [&](float t) {
    const float drop = sub.Sine(90.0f * std::exp(-t * 3.0f) + 28.0f) * Hit(t, 0, 0.002f, 0.5f);
    const float slam = (metal1.Sine(311.0f) + 0.7f * metal2.Sine(743.0f)) * Hit(t, 0, 0.001f, 0.12f);
    return drop + 0.5f * slam + rng.Signed() * Hit(t, 0, 0.001f, 0.05f);
  });
  dsp::Saturate(s, 3.0f);
  dsp::Normalize(s, 0.98f);
  return s;
}

}  // namespace

void GenerateScareArt(AssetWriter& out) {
  out.Sprite("persecutor_scare", PersecutorFace());
  out.Sprite("michael_scare", MichaelFace());
  std::vector<Canvas> bind;
  for (int i = 0; i < 4; ++i) bind.push_back(BindFrame(i));
  out.Sheet("persecutor_bind", bind, 6.0f);
  out.Wav("happy_laugh", HappyLaugh());
  out.Wav("pope_line", PopeLine());
  out.Wav("persecutor_scare", PersecutorScare());
  out.Wav("persecutor_free", PersecutorFree());
  out.Wav("michael_blow", MichaelBlow());
}

}  // namespace quillmere::assetgen

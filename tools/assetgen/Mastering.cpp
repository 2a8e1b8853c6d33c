#include "Mastering.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace quillmere::assetgen::dsp {
namespace {

// One biquad stage with its coefficients as BS.1770 gives them for any rate.
struct Stage {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double Process(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// The K filter: a +4 dB shelf above about 1.5 kHz (the head), then a high-pass at about 38 Hz.
std::vector<double> KWeighted(const Samples& s, int rate) {
  const double pi = std::numbers::pi;
  double k = std::tan(pi * 1681.974450955533 / rate);
  const double vh = std::pow(10.0, 3.999843853973347 / 20.0), vb = std::pow(vh, 0.4996667741545416);
  double q = 0.7071752369554196, a0 = 1.0 + k / q + k * k;
  Stage shelf{(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
              2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
  k = std::tan(pi * 38.13547087602444 / rate);
  q = 0.5003270373238773;
  a0 = 1.0 + k / q + k * k;
  Stage highPass{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
  std::vector<double> out(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) out[i] = highPass.Process(shelf.Process(s[i]));
  return out;
}

double Lufs(double power) { return -0.691 + 10.0 * std::log10(power); }

// Round off what passes the knee so nothing passes the ceiling; below the knee the sound is untouched.
void SoftLimit(Samples& s, float ceiling) {
  const float knee = ceiling * 0.7f;
  const float room = ceiling - knee;
  for (float& x : s) {
    const float a = std::fabs(x);
    if (a > knee) x = std::copysign(knee + room * std::tanh((a - knee) / room), x);
  }
}

}  // namespace

// Mean K-weighted power of each 400 ms block, stepped by 100 ms; a sound
// shorter than a block counts as one block padded with silence.
std::vector<double> BlockPowers(const Samples& s, int rate) {
  const std::vector<double> w = KWeighted(s, rate);
  const std::size_t block = static_cast<std::size_t>(0.4 * rate), step = static_cast<std::size_t>(0.1 * rate);
  std::vector<double> prefix(std::max(w.size(), block) + 1, 0.0);
  for (std::size_t i = 0; i + 1 < prefix.size(); ++i) prefix[i + 1] = prefix[i] + (i < w.size() ? w[i] * w[i] : 0.0);
  std::vector<double> powers;
  for (std::size_t at = 0; at + block + 1 <= prefix.size(); at += step) {
    powers.push_back((prefix[at + block] - prefix[at]) / static_cast<double>(block));
  }
  return powers;
}

float IntegratedLoudness(const Samples& s, int rate) {
  // Gated at -70 LUFS, then 10 LU under the mean of what passed.
  const std::vector<double> powers = BlockPowers(s, rate);
  auto mean = [](const std::vector<double>& v) {
    double sum = 0.0;
    for (double p : v) sum += p;
    return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
  };
  std::vector<double> gated;
  for (double p : powers) {
    if (p > 0.0 && Lufs(p) > -70.0) gated.push_back(p);
  }
  if (gated.empty()) return -std::numeric_limits<float>::infinity();
  const double relative = Lufs(mean(gated)) - 10.0;
  std::erase_if(gated, [&](double p) { return Lufs(p) <= relative; });
  return gated.empty() ? -std::numeric_limits<float>::infinity() : static_cast<float>(Lufs(mean(gated)));
}

float MomentaryMax(const Samples& s, int rate) {
  double loudest = 0.0;
  for (double p : BlockPowers(s, rate)) loudest = std::max(loudest, p);
  return loudest > 0.0 ? static_cast<float>(Lufs(loudest)) : -std::numeric_limits<float>::infinity();
}

void MasterToLoudness(Samples& s, int rate, float lufs, float ceiling) {
  // Limiting takes a little loudness away: a few rounds settle within a tenth of a decibel.
  for (int round = 0; round < 4; ++round) {
    const float now = IntegratedLoudness(s, rate);
    if (!std::isfinite(now) || std::fabs(now - lufs) < 0.1f) break;
    const float gain = std::pow(10.0f, (lufs - now) / 20.0f);
    for (float& x : s) x *= gain;
    SoftLimit(s, ceiling);
  }
}

Samples MasteredEffect(const Samples& s, int rate) {
  Samples out = s;
  // The make-up for all; more for a sound whose loudest moment would still be
  // under the floor, up to the most a soft limiter takes without tearing.
  const float loudest = MomentaryMax(s, rate);
  float gainDb = kEffectMakeUpDb;
  if (std::isfinite(loudest)) gainDb = std::clamp(kEffectFloorLufs - loudest, kEffectMakeUpDb, kEffectMostDb);
  const float gain = std::pow(10.0f, gainDb / 20.0f);
  for (float& x : out) x *= gain;
  SoftLimit(out, kEffectCeiling);
  return out;
}

}  // namespace quillmere::assetgen::dsp

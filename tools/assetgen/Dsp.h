#pragma once

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "Random.h"

// Offline synthesis helpers: everything works on whole float buffers in [-1, 1].
namespace quillmere::assetgen::dsp {

using Samples = std::vector<float>;

int Length(float seconds, int rate);

// RBJ biquad filter; Process runs one sample through it.
class Biquad final {
 public:
  static Biquad LowPass(float hz, float q, int rate);
  static Biquad HighPass(float hz, float q, int rate);
  static Biquad BandPass(float hz, float q, int rate);
  float Process(float x);
  // Re-tunes in place, keeping the filter's memory (for sweeps).
  void SetBandPass(float hz, float q, int rate);
  void SetLowPass(float hz, float q, int rate);

 private:
  void Set(float b0, float b1, float b2, float a0, float a1, float a2);
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A phase accumulator at Rate samples a second, so frequency can glide without clicks.
template <int Rate>
class Osc final {
 public:
  float Sine(float hz) { return std::sin(Advance(hz) * kTau); }
  float Saw(float hz) { return Advance(hz) * 2.0f - 1.0f; }
  float Square(float hz) { return Advance(hz) < 0.5f ? 1.0f : -1.0f; }
  float Tri(float hz) { return 4.0f * std::fabs(Advance(hz) - 0.5f) - 1.0f; }

 private:
  static constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
  float Advance(float hz) {
    const float p = phase_;
    phase_ += hz / static_cast<float>(Rate);
    phase_ -= std::floor(phase_);
    return p;
  }
  float phase_ = 0.0f;
};

// Renders `seconds` of sound, calling voice(t) for each sample time t in seconds.
Samples Render(float seconds, int rate, const std::function<float(float)>& voice);
// Attack-decay envelope: 0 before start, rises over attack, then decays exponentially with `decay` seconds.
float Hit(float t, float start, float attack, float decay);
// Linear fade-in over `in` seconds and fade-out over `out` seconds of a span [0, length].
float Span(float t, float length, float in, float out);
void MixInto(Samples& dst, const Samples& src, int offset, float gain);
void Normalize(Samples& s, float peak);
float Rms(const Samples& s);
void Saturate(Samples& s, float drive);
void Filter(Samples& s, Biquad filter);
// Small Schroeder room: `mix` of wet signal, `size` scales the delay lines (1 = a small room).
void Reverb(Samples& s, int rate, float size, float mix, float feedback);
// Crossfades the last `fade` seconds onto the start and cuts them off, so the buffer loops seamlessly.
void MakeLoop(Samples& s, int rate, float fade);

}  // namespace quillmere::assetgen::dsp

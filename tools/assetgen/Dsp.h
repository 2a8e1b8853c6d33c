#pragma once

#include <functional>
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

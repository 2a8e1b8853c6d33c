/*
 * Builds and finishes sounds as whole float buffers. Render calls a voice function once per sample
 * in time order, and that function can combine envelopes such as Hit and Span with filters that
 * carry state between calls. The remaining passes then rework the buffer in place. Normalize fits
 * last, since filtering, reverb and the loop crossfade can all change the peak.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quillmere::assetgen::dsp {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}

int Length(float seconds, int rate) { return static_cast<int>(seconds * static_cast<float>(rate)); }

// Dividing by a0 here spares Process a division per sample. The history is left untouched, so a
// filter can be retuned mid-sound.
void Biquad::Set(float b0, float b1, float b2, float a0, float a1, float a2) {
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = a1 / a0;
  a2_ = a2 / a0;
}

Biquad Biquad::LowPass(float hz, float q, int rate) {
  Biquad f;
  f.SetLowPass(hz, q, rate);
  return f;
}

void Biquad::SetLowPass(float hz, float q, int rate) {
  // The cap at 0.45 of the rate, 19845 Hz at 44100, keeps w below pi, where alpha stays positive
  // and the filter stable.
  const float w = 2.0f * kPi * std::min(hz, 0.45f * static_cast<float>(rate)) / static_cast<float>(rate);
  const float alpha = std::sin(w) / (2.0f * q);
  const float c = std::cos(w);
  Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::HighPass(float hz, float q, int rate) {
  Biquad f;
  // No cap is applied here, so hz must be below half the rate.
  const float w = 2.0f * kPi * hz / static_cast<float>(rate);
  const float alpha = std::sin(w) / (2.0f * q);
  const float c = std::cos(w);
  f.Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
  return f;
}

Biquad Biquad::BandPass(float hz, float q, int rate) {
  Biquad f;
  f.SetBandPass(hz, q, rate);
  return f;
}

void Biquad::SetBandPass(float hz, float q, int rate) {
  const float w = 2.0f * kPi * std::min(hz, 0.45f * static_cast<float>(rate)) / static_cast<float>(rate);
  const float alpha = std::sin(w) / (2.0f * q);
  const float c = std::cos(w);
  // These coefficients give a gain of 1 at the centre frequency, whatever q is.
  Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::Process(float x) {
  const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older value must be shifted before the newer one overwrites it.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

Samples Render(float seconds, int rate, const std::function<float(float)>& voice) {
  Samples s(static_cast<std::size_t>(Length(seconds, rate)));
  for (std::size_t i = 0; i < s.size(); ++i) {
    s[i] = voice(static_cast<float>(i) / static_cast<float>(rate));
  }
  return s;
}

// An attack of 0 skips the ramp without dividing by it. With attack 0.01 and decay 0.25, the level
// 0.26 s after start is exp(-1), about 0.37.
float Hit(float t, float start, float attack, float decay) {
  if (t < start) {
    return 0.0f;
  }
  const float u = t - start;
  if (u < attack) {
    return u / attack;
  }
  return std::exp(-(u - attack) / decay);
}

float Span(float t, float length, float in, float out) {
  if (t < 0.0f || t > length) {
    return 0.0f;
  }
  float g = 1.0f;
  if (in > 0.0f && t < in) {
    g = t / in;
  }
  if (out > 0.0f && t > length - out) {
    // Taking the smaller gain lets the two fades overlap in a short span.
    g = std::min(g, (length - t) / out);
  }
  return g;
}

// The offset is in samples. A negative one drops the beginning of src, and dst never grows.
void MixInto(Samples& dst, const Samples& src, int offset, float gain) {
  for (std::size_t i = 0; i < src.size(); ++i) {
    const long at = static_cast<long>(offset) + static_cast<long>(i);
    if (at >= 0 && at < static_cast<long>(dst.size())) {
      dst[static_cast<std::size_t>(at)] += src[i] * gain;
    }
  }
}

void Normalize(Samples& s, float peak) {
  float m = 0.0f;
  for (const float v : s) {
    m = std::max(m, std::fabs(v));
  }
  // Silence and empty buffers stay as they are, which avoids dividing by zero.
  if (m > 0.0f) {
    for (float& v : s) {
      v *= peak / m;
    }
  }
}

float Rms(const Samples& s) {
  double sum = 0.0;
  for (const float v : s) {
    sum += static_cast<double>(v) * v;
  }
  return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

void Saturate(Samples& s, float drive) {
  for (float& v : s) {
    v = std::tanh(v * drive);
  }
}

// The filter is taken by value, so the caller's copy keeps its own history.
void Filter(Samples& s, Biquad filter) {
  for (float& v : s) {
    v = filter.Process(v);
  }
}

// Four parallel combs build the echoes, then two allpasses in series smear them. The buffer keeps
// its length, so a tail running past the end is cut. Feedback should stay below 1 for the echoes
// to die away.
void Reverb(Samples& s, int rate, float size, float mix, float feedback) {
  const float scale = size * static_cast<float>(rate) / 44100.0f;
  const int combLengths[] = {1557, 1617, 1491, 1422};
  const int allpassLengths[] = {225, 556};
  Samples wet(s.size(), 0.0f);
  for (const int base : combLengths) {
    // Base lengths are for 44100 Hz. At least one sample is needed for the index and modulo to be
    // valid.
    const auto n = static_cast<std::size_t>(std::max(1.0f, static_cast<float>(base) * scale));
    Samples line(n, 0.0f);
    float damp = 0.0f;
    std::size_t at = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const float out = line[at];
      // Smoothing inside the feedback path makes high frequencies fade faster with each repeat.
      damp = out * 0.6f + damp * 0.4f;
      line[at] = s[i] + damp * feedback;
      wet[i] += out * 0.25f;
      at = (at + 1) % n;
    }
  }
  for (const int base : allpassLengths) {
    const auto n = static_cast<std::size_t>(std::max(1.0f, static_cast<float>(base) * scale));
    Samples line(n, 0.0f);
    std::size_t at = 0;
    for (float& v : wet) {
      const float buffered = line[at];
      const float out = -v + buffered;
      line[at] = v + buffered * 0.5f;
      v = out;
      at = (at + 1) % n;
    }
  }
  for (std::size_t i = 0; i < s.size(); ++i) {
    s[i] = s[i] * (1.0f - mix) + wet[i] * mix;
  }
}

void MakeLoop(Samples& s, int rate, float fade) {
  const auto n = static_cast<std::size_t>(Length(fade, rate));
  // The faded head and tail may not overlap, so a buffer shorter than two fades is left unlooped.
  if (n == 0 || n * 2 > s.size()) {
    return;
  }
  const std::size_t body = s.size() - n;
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    // Equal-power crossfade: the tail fades out over the head fading in.
    const float in = std::sin(t * kPi * 0.5f);
    const float out = std::cos(t * kPi * 0.5f);
    // At i = 0 this is exactly s[body], the sample that followed the new last one, so the wrap is
    // continuous. A 9 s buffer with a 1 s fade becomes an 8 s loop.
    s[i] = s[i] * in + s[body + i] * out;
  }
  s.resize(body);
}

}  // namespace quillmere::assetgen::dsp

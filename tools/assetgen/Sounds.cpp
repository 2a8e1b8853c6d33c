// Sound effects: short, dry, 16-bit mono WAV at 44.1 kHz. Everyday sounds peak
// around -3 dBFS; monster warnings sit a little lower so they feel distant;
// the jump-scare sting is the one sound that goes right to the top.
#include <cmath>

#include "Dsp.h"
#include "Generators.h"

namespace quillmere::assetgen {
namespace {

using dsp::Biquad;
using dsp::Hit;
using dsp::Samples;

// Synthesises the sound effects from oscillators, noise and filters, and hands each finished
// buffer to the AssetWriter under a fixed name. A few builders (Knock, Ping, FilteredNoise, Creak,
// Voice) return raw layers; the per-sound recipes mix them with renders of their own, then filter,
// saturate or add reverb where wanted. Each recipe ends with Normalize, so the gains before it
// mainly set the balance between layers. Oscillators, filters and random generators are local to a
// recipe, so GenerateSounds may call the recipes in any order, but inside a recipe the order of
// random draws is part of the sound.
constexpr int kRate = AssetWriter::kSoundRate;

using Osc = dsp::Osc<kRate>;

// A short resonant knock: noise burst through a band-pass, like wood or metal struck.
Samples Knock(Random& rng, float hz, float q, float decay, float length) {
  Biquad band = Biquad::BandPass(hz, q, kRate);
  // The envelope shapes the noise before it enters the filter, so the band-pass keeps ringing
  // after the burst has died. Multiplying after the filter, as FilteredNoise does, would cut that
  // ring off. A higher q gives a longer, more pitched ring.
  return dsp::Render(length, kRate, [&](float t) { return band.Process(rng.Signed() * Hit(t, 0, 0.0008f, decay)); });
}

// Inharmonic metallic ping (coins, keys, hangers).
Samples Ping(float hz, float decay, float length) {
  // Sine is given only a frequency, so an oscillator has to carry its own phase from sample to
  // sample. Each partial therefore needs its own; sharing one would advance it several times per
  // sample.
  Osc a, b, c;
  return dsp::Render(length, kRate, [&](float t) {
    const float e = Hit(t, 0, 0.001f, decay);
    // The partials sit at 1, 2.76 and 5.4 times hz, which are not whole multiples, hence the
    // metallic colour. The upper two are multiplied by a second, shorter envelope on top of e, so
    // they die first and the tail is almost a pure tone at hz.
    return e * (a.Sine(hz) + 0.6f * b.Sine(hz * 2.76f) * Hit(t, 0, 0.001f, decay * 0.5f) + 0.4f * c.Sine(hz * 5.4f) *
                                                                                           Hit(t, 0, 0.001f, decay * 0.3f));
  });
}

// Filters steady noise and applies the envelope afterwards, so where the envelope is zero the
// result is truly silent, with no filter ring left over. The envelope receives the time in seconds
// from the start of this layer, not of the sound it is mixed into.
Samples FilteredNoise(Random& rng, float length, float hz, float q, const std::function<float(float)>& envelope) {
  Biquad band = Biquad::BandPass(hz, q, kRate);
  return dsp::Render(length, kRate, [&](float t) { return band.Process(rng.Signed()) * envelope(t); });
}

Samples Click() {
  Random rng(1);
  // The buffer must be long enough for the later layer: the second knock starts at 0.035 s and
  // lasts 0.04 s, ending at 0.075 s of the 0.09 s. Both knocks draw from the same generator, so
  // swapping them changes the noise in each.
  Samples s(static_cast<std::size_t>(dsp::Length(0.09f, kRate)), 0.0f);
  dsp::MixInto(s, Knock(rng, 3200, 6, 0.004f, 0.03f), 0, 1.0f);
  dsp::MixInto(s, Knock(rng, 1800, 5, 0.006f, 0.04f), dsp::Length(0.035f, kRate), 0.7f);
  dsp::Normalize(s, 0.7f);
  return s;
}

Samples UiClick(float hz, float gain) {
  Random rng(2);
  Samples s = Knock(rng, hz, 8, 0.005f, 0.05f);
  Osc o;
  // A short sine an octave below the knock gives the click some body. For the 2400 Hz click it
  // sounds at 1200 Hz.
  dsp::MixInto(s, dsp::Render(0.05f, kRate, [&](float t) { return o.Sine(hz * 0.5f) * Hit(t, 0, 0.001f, 0.01f); }), 0,
               0.4f);
  dsp::Normalize(s, gain);
  return s;
}

// Stick-slip friction: a train of pulses at a wandering rate through the door's resonances.
Samples Creak(Random& rng, float length, float rate0, float rate1, float body) {
  Biquad r1 = Biquad::BandPass(body, 8, kRate);
  Biquad r2 = Biquad::BandPass(body * 2.3f, 10, kRate);
  Biquad r3 = Biquad::BandPass(body * 4.1f, 12, kRate);
  float phase = 0.0f;
  return dsp::Render(length, kRate, [&](float t) {
    const float u = t / length;
    // The pulse rate glides from rate0 to rate1, with a slow 18 Hz sway and up to about 8 Hz of
    // jitter added. It has to stay positive for pulses to keep coming; the lowest rate passed in
    // here, 40, still leaves about 14 Hz.
    const float hz = rate0 + (rate1 - rate0) * u + 18.0f * std::sin(t * 9.0f) + rng.Signed() * 8.0f;
    phase += hz / static_cast<float>(kRate);
    float pulse = 0.0f;
    if (phase >= 1.0f) {
      // Subtracting 1 rather than resetting to 0 keeps the fraction left over, so the average rate
      // stays exact. At 77.5 Hz, halfway through the door creak before the sway, a pulse falls
      // about every 569 samples at 44.1 kHz.
      phase -= 1.0f;
      pulse = 1.0f + rng.Signed() * 0.3f;
    }
    const float env = dsp::Span(t, length, 0.05f, 0.15f) * (0.6f + 0.4f * std::sin(t * 5.0f));
    // Single-sample pulses go through three resonances in parallel, which turn the clicks into a
    // creaking body. They must be processed on silent samples too, since the ring between pulses
    // is most of what is heard.
    return (r1.Process(pulse) + r2.Process(pulse) * 0.8f + r3.Process(pulse) * 0.5f) * env;
  });
}

Samples DoorCreak() {
  Random rng(3);
  Samples s = Creak(rng, 0.85f, 45.0f, 110.0f, 520.0f);
  dsp::MixInto(s, Knock(rng, 180, 2, 0.04f, 0.12f), dsp::Length(0.72f, kRate), 2.5f);  // the latch
  dsp::Normalize(s, 0.7f);
  return s;
}

// Sliding noise with knocks scattered over it. With hangers set the hits are pings at their own
// random pitch and knockHz is ignored, which is why the wardrobe call passes 0. The length must
// exceed 0.12 s, or the range for the hit times turns upside down.
Samples Rummage(std::uint64_t seed, float length, float slideHz, int knocks, float knockHz, bool hangers) {
  Random rng(seed);
  Samples s = FilteredNoise(rng, length, slideHz, 1.2f, [&](float t) {
    // The rectified sine swells about 7.3 times a second (23 / pi) and never drops below half
    // level, so the noise sounds like repeated strokes rather than separate bursts.
    return dsp::Span(t, length, 0.03f, 0.2f) * (0.5f + 0.5f * std::fabs(std::sin(t * 23.0f)));
  });
  for (int k = 0; k < knocks; ++k) {
    const int at = dsp::Length(rng.Range(0.02f, length - 0.1f), kRate);
    if (hangers) {
      dsp::MixInto(s, Ping(rng.Range(1900.0f, 3300.0f), 0.04f, 0.12f), at, 0.35f);
    } else {
      dsp::MixInto(s, Knock(rng, knockHz * rng.Range(0.7f, 1.4f), 4, 0.012f, 0.06f), at, 2.0f);
    }
  }
  dsp::Normalize(s, 0.65f);
  return s;
}

Samples Purchase() {
  Random rng(5);
  Samples s(static_cast<std::size_t>(dsp::Length(0.4f, kRate)), 0.0f);
  dsp::MixInto(s, Ping(2350, 0.08f, 0.25f), 0, 0.6f);
  dsp::MixInto(s, Ping(2620, 0.07f, 0.22f), dsp::Length(0.06f, kRate), 0.5f);
  dsp::MixInto(s, Knock(rng, 160, 2, 0.05f, 0.2f), dsp::Length(0.17f, kRate), 3.0f);  // it drops into the tray
  dsp::Normalize(s, 0.7f);
  return s;
}

Samples Loot() {
  Random rng(6);
  Samples s = FilteredNoise(rng, 0.3f, 2200, 1.5f, [](float t) { return Hit(t, 0, 0.01f, 0.06f); });
  dsp::MixInto(s, Knock(rng, 900, 6, 0.015f, 0.08f), dsp::Length(0.09f, kRate), 1.5f);
  dsp::Normalize(s, 0.65f);
  return s;
}

Samples HideRustle() {
  Random rng(7);
  Samples s = FilteredNoise(rng, 0.5f, 1600, 0.9f, [](float t) {
    return dsp::Span(t, 0.5f, 0.02f, 0.25f) * (0.3f + 0.7f * std::pow(std::fabs(std::sin(t * 31.0f)), 3.0f));
  });
  dsp::Filter(s, Biquad::LowPass(3500, 0.7f, kRate));
  dsp::Normalize(s, 0.6f);
  return s;
}

Samples MirrorShimmer() {
  Osc o[6];
  const float partials[] = {1318.5f, 1760.0f, 2093.0f, 2637.0f, 3136.0f, 3951.0f};
  Samples s = dsp::Render(0.9f, kRate, [&](float t) {
    float v = 0.0f;
    for (int i = 0; i < 6; ++i) {
      const float start = static_cast<float>(i) * 0.05f;
      // Each partial enters 50 ms after the one before and is weaker by 1 / (i + 1), so the sixth
      // starts at 0.25 s with a sixth of the gain. Adding i inside the sine puts their 0.4 % pitch
      // wobbles out of step, which makes the shimmer.
      v += o[i].Sine(partials[i] * (1.0f + 0.004f * std::sin(t * 7.0f + static_cast<float>(i)))) *
           Hit(t, start, 0.03f, 0.25f) * (1.0f / static_cast<float>(i + 1));
    }
    return v;
  });
  dsp::Reverb(s, kRate, 0.6f, 0.35f, 0.7f);
  dsp::Normalize(s, 0.55f);
  return s;
}

// Builds one of four steps from variants 0 to 3. The variant picks the seed, the thump pitch (70
// to 97 Hz) and the scuff band (900 to 1680 Hz), so repeated steps do not sound like one sample
// played over.
Samples Footstep(int variant) {
  Random rng(10 + static_cast<std::uint64_t>(variant));
  Osc thump;
  const float base = 70.0f + static_cast<float>(variant) * 9.0f;
  Samples s = dsp::Render(0.14f, kRate, [&](float t) {
    // The pitch starts at 2.5 times base and drops with a time constant of about 17 ms, for
    // example from 175 Hz towards 70 Hz in variant 0. That fast fall is what makes a sine read as
    // an impact.
    return thump.Sine(base * (1.0f + 1.5f * std::exp(-t * 60.0f))) * Hit(t, 0, 0.002f, 0.03f);
  });
  Samples scuff = FilteredNoise(rng, 0.14f, 900.0f + static_cast<float>(variant) * 260.0f, 1.0f,
                                [](float t) { return Hit(t, 0.003f, 0.004f, 0.025f); });
  dsp::MixInto(s, scuff, 0, 1.4f);
  if (variant == 3) {  // a floorboard gives under the weight
    dsp::MixInto(s, Creak(rng, 0.1f, 90, 70, 700), dsp::Length(0.03f, kRate), 0.3f);
  }
  dsp::Normalize(s, 0.5f);
  return s;
}

Samples Heartbeat() {
  Osc o;
  Samples s = dsp::Render(0.85f, kRate, [&](float t) {
    const float lub = Hit(t, 0.0f, 0.008f, 0.06f);
    const float dub = Hit(t, 0.26f, 0.008f, 0.07f) * 0.75f;
    // Each beat starts high and sags towards 48 Hz. The second term stays at 1 until 0.26 s, so
    // the first beat falls from 105.6 to about 76.8 Hz and the second from 76.8 to 48 Hz. The max
    // is essential: without it the exponent would be positive at the start and the bend would
    // reach tens of thousands.
    const float bend = 1.0f + 0.6f * (std::exp(-t * 40.0f) + std::exp(-std::max(0.0f, t - 0.26f) * 40.0f));
    return o.Sine(48.0f * bend) * (lub + dub);
  });
  dsp::Filter(s, Biquad::LowPass(180, 0.7f, kRate));
  dsp::Normalize(s, 0.85f);
  return s;
}

// Everything at once: clustered saws, a screech sliding up and a noise blast, clipped hard.
Samples JumpscareSting() {
  Random rng(20);
  Osc saws[5];
  Osc screech;
  const float cluster[] = {92.0f, 97.5f, 138.6f, 146.8f, 207.7f};
  Samples s = dsp::Render(1.0f, kRate, [&](float t) {
    float v = 0.0f;
    for (int i = 0; i < 5; ++i) {
      v += saws[i].Saw(cluster[i] * (1.0f - 0.1f * t)) * 0.3f;
    }
    // The screech climbs from 900 to 2500 Hz in the first quarter second, then the min holds it
    // there while the 60 Hz wobble goes on.
    v += screech.Saw(900.0f + 1600.0f * std::min(1.0f, t * 4.0f) + 60.0f * std::sin(t * 70.0f)) * 0.4f;
    v += rng.Signed() * 0.8f * Hit(t, 0, 0.001f, 0.12f);
    return v * Hit(t, 0, 0.002f, 0.45f);
  });
  // Saturation changes the level, so it has to come before Normalize. The amount of clipping
  // depends on the levels summed above, so changing a layer's gain alters the harshness as well as
  // the balance.
  dsp::Saturate(s, 3.0f);
  dsp::Normalize(s, 0.98f);
  return s;
}

// Vocal-ish pulse through two formants: the base for giggles and moans.
Samples Voice(float length, const std::function<float(float)>& pitch, const std::function<float(float)>& amp,
              float f1, float f2, float breath, std::uint64_t seed) {
  Random rng(seed);
  Osc o;
  Biquad a = Biquad::BandPass(f1, 6, kRate);
  Biquad b = Biquad::BandPass(f2, 9, kRate);
  return dsp::Render(length, kRate, [&](float t) {
    const float src = o.Saw(pitch(t)) + rng.Signed() * breath;
    // The amplitude is applied after the formant filters, so both the saw and the breath stop
    // between syllables. Both filters must see the same source sample, which is why it is computed
    // once.
    return (a.Process(src) + 0.7f * b.Process(src)) * amp(t);
  });
}

Samples WarnHappyFace() {
  // "hee-hee-hee-hee", each syllable a little lower, the last one drawn out.
  Samples s = Voice(
      1.0f,
      [](float t) {
        // Time is cut into slots of 0.13 s and the pitch steps down 25 Hz per slot, from 520 Hz in
        // slot 0 to 395 Hz in slot 5. The amplitude function below uses the same slot length, and
        // the two must change together.
        const int syl = static_cast<int>(t / 0.13f);
        return 520.0f - static_cast<float>(syl) * 25.0f + 40.0f * std::sin(t * 35.0f);
      },
      [](float t) {
        const float local = std::fmod(t, 0.13f);
        const int syl = static_cast<int>(t / 0.13f);
        // Slots 0 to 5 are voiced. The last starts at 0.65 s and runs 0.12 s instead of 0.08 s;
        // the silence after it leaves room for the reverb tail.
        if (syl > 5) {
          return 0.0f;
        }
        const float len = syl == 5 ? 0.12f : 0.08f;
        return dsp::Span(local, len, 0.01f, 0.04f);
      },
      420, 2600, 0.35f, 30);
  dsp::Reverb(s, kRate, 0.8f, 0.25f, 0.6f);
  dsp::Normalize(s, 0.55f);
  return s;
}

Samples WarnPersecutor() {
  // A whisper: breath through formants that move like unclear words.
  Random rng(31);
  Biquad a = Biquad::BandPass(700, 5, kRate);
  Biquad b = Biquad::BandPass(2200, 7, kRate);
  Samples s = dsp::Render(1.1f, kRate, [&](float t) {
    // Both filters are retuned for every sample before use, so the centres given at construction
    // are never heard. The first sweeps 200 to 1000 Hz and the second 1100 to 2900 Hz at different
    // speeds, so the vowel does not settle into an obvious loop.
    a.SetBandPass(600.0f + 400.0f * std::sin(t * 13.0f), 5, kRate);
    b.SetBandPass(2000.0f + 900.0f * std::sin(t * 9.0f + 1.0f), 7, kRate);
    const float n = rng.Signed();
    const float syllables = std::pow(std::fabs(std::sin(t * 11.0f)), 2.0f);
    return (a.Process(n) + b.Process(n) * 0.8f) * syllables * dsp::Span(t, 1.1f, 0.1f, 0.3f);
  });
  dsp::Reverb(s, kRate, 0.7f, 0.3f, 0.6f);
  dsp::Normalize(s, 0.5f);
  return s;
}

Samples WarnGhost() {
  Samples s = Voice(
      1.0f, [](float t) { return 330.0f + 260.0f * std::sin(t * 2.6f) + 9.0f * std::sin(t * 38.0f); },
      [](float t) { return dsp::Span(t, 1.0f, 0.2f, 0.35f); }, 380, 900, 0.6f, 32);
  Osc o;
  dsp::MixInto(s, dsp::Render(1.0f, kRate, [&](float t) {
    // This whistle follows the same 2.6 rad/s curve as the voice at twice the frequency, so it
    // stays an octave above, apart from the vibrato. It is mixed in before the reverb so that both
    // share one space.
    return o.Sine(660.0f + 520.0f * std::sin(t * 2.6f)) * dsp::Span(t, 1.0f, 0.25f, 0.35f);
  }), 0, 0.15f);
  dsp::Reverb(s, kRate, 1.0f, 0.4f, 0.7f);
  dsp::Normalize(s, 0.5f);
  return s;
}

Samples WarnWatcher() {
  Osc mains[3];
  Osc rise;
  Samples s = dsp::Render(1.1f, kRate, [&](float t) {
    const float hum = mains[0].Sine(60.0f) + 0.5f * mains[1].Sine(120.3f) + 0.3f * mains[2].Square(180.0f) * 0.3f;
    const float eye = rise.Sine(220.0f + 160.0f * t) * (0.5f + 0.5f * std::sin(t * 40.0f));
    return (hum * 0.6f + eye * 0.4f) * dsp::Span(t, 1.1f, 0.2f, 0.2f);
  });
  dsp::Normalize(s, 0.5f);
  return s;
}

Samples WarnHunter() {
  Random rng(34);
  Osc throat;
  Osc rough;
  Samples s = dsp::Render(1.0f, kRate, [&](float t) {
    const float am = 0.6f + 0.4f * rough.Sine(31.0f);
    // The growl's span is 0.6 s although the buffer lasts 1 s; the rest is left for the footfalls
    // at 0.52, 0.67 and 0.82 s.
    return (throat.Saw(68.0f + 6.0f * std::sin(t * 5.0f)) + rng.Signed() * 0.3f) * am *
           dsp::Span(t, 0.6f, 0.06f, 0.25f);
  });
  // The low-pass runs before the feet are mixed in, so it dulls only the growl. Saturate comes
  // after them and glues growl and feet together.
  dsp::Filter(s, Biquad::LowPass(700, 1.2f, kRate));
  for (int step = 0; step < 3; ++step) {  // heavy running feet after the growl
    Osc thud;
    const Samples foot = dsp::Render(0.15f, kRate, [&](float t) {
      return thud.Sine(55.0f * (1.0f + 2.0f * std::exp(-t * 50.0f))) * Hit(t, 0, 0.002f, 0.05f);
    });
    dsp::MixInto(s, foot, dsp::Length(0.52f + static_cast<float>(step) * 0.15f, kRate), 1.2f);
  }
  dsp::Saturate(s, 1.8f);
  dsp::Normalize(s, 0.5f);
  return s;
}

Samples WarnMimic() {
  Random rng(35);
  Samples s(static_cast<std::size_t>(dsp::Length(0.6f, kRate)), 0.0f);
  for (int k = 0; k < 4; ++k) {  // bone cracks
    Biquad hp = Biquad::HighPass(1500, 0.7f, kRate);
    const Samples crack = dsp::Render(0.03f, kRate, [&](float t) { return hp.Process(rng.Signed()) * Hit(t, 0, 0.0003f, 0.004f); });
    // Cracks are spaced 50 ms apart with up to 20 ms of random delay, so they sound uneven but
    // cannot change places.
    dsp::MixInto(s, crack, dsp::Length(0.02f + static_cast<float>(k) * 0.05f + rng.Range(0.0f, 0.02f), kRate), 1.2f);
  }
  Biquad wet = Biquad::BandPass(1200, 8, kRate);
  const Samples squelch = dsp::Render(0.4f, kRate, [&](float t) {
    // The band slides down from 1600 Hz towards 200 Hz, passing about 968 Hz after 0.1 s, which
    // turns plain noise into something wet.
    wet.SetBandPass(1400.0f * std::exp(-t * 6.0f) + 200.0f, 8, kRate);
    return wet.Process(rng.Signed()) * Hit(t, 0, 0.01f, 0.12f);
  });
  dsp::MixInto(s, squelch, dsp::Length(0.15f, kRate), 3.0f);
  dsp::Normalize(s, 0.6f);
  return s;
}

Samples WarnMichael() {
  Osc a, b, c;
  Samples s = dsp::Render(1.2f, kRate, [&](float t) {
    const float swell = dsp::Span(t, 1.2f, 0.7f, 0.35f);
    return (a.Sine(41.2f) + 0.6f * b.Sine(82.6f) + 0.25f * c.Sine(61.9f + 0.8f * t)) * swell;
  });
  dsp::Normalize(s, 0.6f);
  return s;
}

Samples WarnHost() {
  Random rng(37);
  Osc s1, s2, s3;
  Biquad vowel = Biquad::BandPass(650, 2.5f, kRate);
  Samples s = dsp::Render(1.2f, kRate, [&](float t) {
    const float pitch = 55.0f + 30.0f * std::sin(std::min(t, 1.2f) * 2.2f);
    // The second saw is 1.3 % sharp, so it beats slowly against the first, about 0.7 times a
    // second at 55 Hz. The third runs an octave lower for weight.
    const float src = s1.Saw(pitch) + s2.Saw(pitch * 1.013f) + s3.Saw(pitch * 0.5f) + rng.Signed() * 0.8f;
    return vowel.Process(src) * dsp::Span(t, 1.2f, 0.1f, 0.5f);
  });
  dsp::Saturate(s, 2.5f);
  dsp::Reverb(s, kRate, 1.2f, 0.3f, 0.7f);
  dsp::Normalize(s, 0.7f);
  return s;
}

Samples InsanityDrone() {
  Random rng(40);
  Osc o[5];
  const float freqs[] = {110.0f, 116.5f, 164.8f, 174.6f, 233.1f};
  Biquad band = Biquad::BandPass(400, 2, kRate);
  Samples s = dsp::Render(1.7f, kRate, [&](float t) {
    float v = 0.0f;
    for (int i = 0; i < 5; ++i) {
      v += o[i].Sine(freqs[i] * (1.0f + 0.02f * t)) * 0.2f;
    }
    band.SetBandPass(300.0f + 1800.0f * t / 1.7f, 3, kRate);
    v += band.Process(rng.Signed()) * 0.6f;
    // The power curve holds the drone back: halfway through it is at about a third of full swell.
    // It is loudest right at the end, so the 80 ms release on the next line is what prevents a
    // click.
    const float swell = std::pow(t / 1.7f, 1.6f);
    return v * swell * dsp::Span(t, 1.7f, 0.0f, 0.08f);
  });
  dsp::Normalize(s, 0.6f);
  return s;
}

Samples Death() {
  Random rng(41);
  Osc a, b;
  Samples s = dsp::Render(1.1f, kRate, [&](float t) {
    const float fall = std::exp(-t * 1.5f);
    return (a.Saw(90.0f * fall + 30.0f) * 0.4f + b.Sine(45.0f * fall + 20.0f)) * Hit(t, 0, 0.005f, 0.6f);
  });
  dsp::Filter(s, Biquad::LowPass(900, 0.9f, kRate));
  // The impact is added after the low-pass, so it keeps its full band, but before the reverb, so
  // it rings in the same room as the falling tone.
  dsp::MixInto(s, Knock(rng, 120, 1.5f, 0.08f, 0.3f), 0, 4.0f);
  dsp::Reverb(s, kRate, 1.0f, 0.3f, 0.7f);
  dsp::Normalize(s, 0.8f);
  return s;
}

Samples EscapeChime() {
  Samples s(static_cast<std::size_t>(dsp::Length(1.05f, kRate)), 0.0f);
  const float notes[] = {523.3f, 659.3f, 784.0f, 1046.5f};
  for (int i = 0; i < 4; ++i) {
    dsp::MixInto(s, Ping(notes[i], 0.35f, 0.9f), dsp::Length(static_cast<float>(i) * 0.11f, kRate), 0.5f);
  }
  dsp::Reverb(s, kRate, 0.9f, 0.35f, 0.7f);
  dsp::Normalize(s, 0.65f);
  return s;
}

Samples BatteryEmpty() {
  Random rng(43);
  Osc o;
  Samples s = dsp::Render(0.35f, kRate, [&](float t) {
    // The pitch switches at 0.12 s, the moment the second envelope starts; keep the two times
    // equal or the second beep will begin on the wrong note.
    const float hz = t < 0.12f ? 880.0f : 587.0f;
    return o.Square(hz) * 0.3f * (Hit(t, 0, 0.002f, 0.04f) + Hit(t, 0.12f, 0.002f, 0.08f));
  });
  dsp::Filter(s, Biquad::LowPass(2500, 0.7f, kRate));
  dsp::MixInto(s, FilteredNoise(rng, 0.12f, 4000, 1, [](float t) { return Hit(t, 0, 0.002f, 0.03f) * 0.3f; }),
               dsp::Length(0.22f, kRate), 1.0f);
  dsp::Normalize(s, 0.55f);
  return s;
}

Samples LockTick() {
  Random rng(44);
  Samples s = Knock(rng, 4200, 10, 0.003f, 0.04f);
  dsp::MixInto(s, Ping(3100, 0.008f, 0.04f), 0, 0.2f);
  dsp::Normalize(s, 0.55f);
  return s;
}

Samples ChestOpen() {
  Random rng(45);
  Samples s(static_cast<std::size_t>(dsp::Length(0.7f, kRate)), 0.0f);
  dsp::MixInto(s, Knock(rng, 2600, 8, 0.006f, 0.05f), 0, 1.0f);  // latch
  dsp::MixInto(s, Creak(rng, 0.35f, 70, 40, 800), dsp::Length(0.06f, kRate), 0.8f);
  dsp::MixInto(s, Knock(rng, 150, 2, 0.05f, 0.2f), dsp::Length(0.45f, kRate), 3.0f);  // lid falls back
  dsp::Normalize(s, 0.7f);
  return s;
}

Samples ItemPickup() {
  Random rng(46);
  Samples s = Ping(1568, 0.05f, 0.2f);
  dsp::MixInto(s, FilteredNoise(rng, 0.08f, 2500, 1.5f, [](float t) { return Hit(t, 0, 0.004f, 0.02f); }), 0, 1.0f);
  dsp::Normalize(s, 0.55f);
  return s;
}

Samples Paper() {
  Random rng(47);
  Biquad hp = Biquad::HighPass(2000, 0.7f, kRate);
  Samples s = dsp::Render(0.4f, kRate, [&](float t) {
    // About 2 % of samples carry a spike, some 350 over the 0.4 s at 44.1 kHz. At up to twice full
    // scale against 0.3 for the hiss, they stand out as crackle.
    const float crinkle = rng.Unit() < 0.02f ? rng.Signed() * 2.0f : 0.0f;
    return hp.Process(rng.Signed() * 0.3f + crinkle) * dsp::Span(t, 0.4f, 0.02f, 0.15f) *
           (0.5f + 0.5f * std::fabs(std::sin(t * 17.0f)));
  });
  dsp::Normalize(s, 0.55f);
  return s;
}

Samples PlayerArrive() {
  Random rng(48);
  Biquad band = Biquad::BandPass(300, 1.5f, kRate);
  Samples s = dsp::Render(0.8f, kRate, [&](float t) {
    band.SetBandPass(200.0f + 600.0f * t, 1.5f, kRate);
    return band.Process(rng.Signed()) * dsp::Span(t, 0.8f, 0.35f, 0.35f);
  });
  dsp::Normalize(s, 0.45f);
  return s;
}

Samples LighterFlick() {
  Random rng(49);
  // The knock itself fades within milliseconds; the 0.3 s length is there to make the buffer hold
  // the 0.25 s of flame noise mixed in next.
  Samples s = Knock(rng, 3000, 4, 0.004f, 0.3f);
  dsp::MixInto(s, FilteredNoise(rng, 0.25f, 900, 0.7f, [](float t) { return Hit(t, 0.03f, 0.02f, 0.12f) * 0.6f; }), 0,
               1.0f);
  dsp::Normalize(s, 0.55f);
  return s;
}

Samples ItemBreak() {
  Random rng(50);
  Samples s(static_cast<std::size_t>(dsp::Length(0.35f, kRate)), 0.0f);
  for (int k = 0; k < 7; ++k) {
    dsp::MixInto(s, Ping(rng.Range(2500.0f, 5500.0f), 0.03f, 0.1f), dsp::Length(rng.Range(0.0f, 0.12f), kRate), 0.5f);
  }
  dsp::MixInto(s, FilteredNoise(rng, 0.2f, 5000, 0.8f, [](float t) { return Hit(t, 0, 0.001f, 0.04f); }), 0, 1.0f);
  dsp::Normalize(s, 0.6f);
  return s;
}

}  // namespace

// Writes the whole set. The strings are the names the assets are stored under, so renaming one
// means changing whatever loads it.
void GenerateSounds(AssetWriter& out) {
  out.Wav("ui_click", UiClick(2400, 0.5f));
  out.Wav("ui_hover", UiClick(3400, 0.3f));
  out.Wav("flashlight_click", Click());
  out.Wav("door_creak", DoorCreak());
  out.Wav("drawer_rummage", Rummage(51, 0.6f, 700, 4, 1100, false));
  out.Wav("wardrobe_rummage", Rummage(52, 0.8f, 1400, 5, 0, true));
  out.Wav("purchase", Purchase());
  out.Wav("loot", Loot());
  out.Wav("hide_rustle", HideRustle());
  out.Wav("mirror_shimmer", MirrorShimmer());
  for (int v = 0; v < 4; ++v) {
    // Files are numbered from 1 while variants count from 0, so footstep_4 is variant 3, the one
    // with the creaking board.
    out.Wav("footstep_" + std::to_string(v + 1), Footstep(v));
  }
  out.Wav("heartbeat", Heartbeat());
  out.Wav("jumpscare_sting", JumpscareSting());
  out.Wav("warn_happy_face", WarnHappyFace());
  out.Wav("warn_persecutor", WarnPersecutor());
  out.Wav("warn_ghost", WarnGhost());
  out.Wav("warn_watcher", WarnWatcher());
  out.Wav("warn_hunter", WarnHunter());
  out.Wav("warn_mimic", WarnMimic());
  out.Wav("warn_michael", WarnMichael());
  out.Wav("warn_host", WarnHost());
  out.Wav("insanity_drone", InsanityDrone());
  out.Wav("death", Death());
  out.Wav("escape_chime", EscapeChime());
  out.Wav("battery_empty", BatteryEmpty());
  out.Wav("lock_tick", LockTick());
  out.Wav("chest_open", ChestOpen());
  out.Wav("item_pickup", ItemPickup());
  out.Wav("paper", Paper());
  out.Wav("player_arrive", PlayerArrive());
  out.Wav("lighter_flick", LighterFlick());
  out.Wav("item_break", ItemBreak());
}

}  // namespace quillmere::assetgen

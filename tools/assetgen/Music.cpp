// Looping tracks (Vorbis, mono, 22.05 kHz): two ambient beds, a chase, the
// boss, the menu theme, plus the intro film's score, each mastered to one
// loudness (not one peak) under the effects, so warnings always cut through.
#include <cmath>
#include <numbers>

#include "Dsp.h"
#include "Generators.h"
#include "Mastering.h"

namespace quillmere::assetgen {
namespace {

using dsp::Biquad;
using dsp::Hit;
using dsp::Samples;

constexpr int kRate = 22050;
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
constexpr float kMusicPeak = 0.35f;
constexpr float kQuality = -0.1f;

using Osc = dsp::Osc<kRate>;

// Equal temperament: twelve semitones double the frequency, so -12 gives 220 Hz and -36 gives 55
// Hz.
float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

// The upper partials sit slightly off whole multiples (2.01 and 3.98) for a metallic ring, and
// their extra exponentials make them fade before the fundamental.
Samples Bell(float hz, float decay, float length) {
  Osc a, b, c;
  return dsp::Render(length, kRate, [&](float t) {
    return Hit(t, 0, 0.002f, decay) * (a.Sine(hz) + 0.5f * b.Sine(hz * 2.01f) * std::exp(-t * 3.0f) +
                                       0.25f * c.Sine(hz * 3.98f) * std::exp(-t * 6.0f));
  });
}

// The pitch starts at 2.8 times hz and drops within a few hundredths of a second, which gives the
// drum its punch: 55 Hz begins at 154 Hz. The buffer grows with decay, so 0.08 renders 0.48 s.
Samples Thump(float hz, float decay) {
  Osc o;
  return dsp::Render(decay * 6.0f, kRate, [&](float t) {
    return o.Sine(hz * (1.0f + 1.8f * std::exp(-t * 35.0f))) * Hit(t, 0, 0.003f, decay);
  });
}

Samples DistantKnocks(Random& rng, int count) {
  Samples s(static_cast<std::size_t>(dsp::Length(1.5f, kRate)), 0.0f);
  for (int k = 0; k < count; ++k) {
    Biquad band = Biquad::BandPass(rng.Range(140.0f, 220.0f), 3, kRate);
    const Samples knock = dsp::Render(0.2f, kRate, [&](float t) { return band.Process(rng.Signed() * Hit(t, 0, 0.001f, 0.03f)); });
    dsp::MixInto(s, knock, dsp::Length(static_cast<float>(k) * 0.32f, kRate), 1.0f);
  }
  return s;
}

Samples Moan(Random& rng, float length, float hz) {
  Osc o;
  Biquad formant = Biquad::BandPass(500, 4, kRate);
  return dsp::Render(length, kRate, [&](float t) {
    // Pitch sags by 15% over the length, 110 Hz ending near 93.5 Hz, with a slow 3 Hz wobble on
    // top. The noise adds breath before the formant filter colours both together.
    const float src = o.Saw(hz * (1.0f - 0.15f * t / length) + 3.0f * std::sin(t * 6.0f)) + rng.Signed() * 0.4f;
    return formant.Process(src) * dsp::Span(t, length, length * 0.4f, length * 0.5f);
  });
}

// Low drone plus room tone: the bed both ambient tracks stand on.
Samples DroneBed(Random& rng, float seconds, float root, float beat, float roomHz) {
  Osc a, b, c;
  Biquad room = Biquad::LowPass(roomHz, 0.6f, kRate);
  return dsp::Render(seconds, kRate, [&](float t) {
    // Swell moves between 0.5 and 1.0 over 15 seconds and scales only the drone; the room noise
    // stays level.
    const float swell = 0.75f + 0.25f * std::sin(t * kTau / 15.0f);
    // The fifth is sharpened by beat and the octave flattened by half of it, so the three sines
    // drift against each other instead of repeating one fixed waveform.
    const float drone = a.Sine(root) + 0.7f * b.Sine(root * 1.5f + beat) + 0.35f * c.Sine(root * 2.0f - beat * 0.5f);
    return drone * 0.25f * swell + room.Process(rng.Signed()) * 0.35f;
  });
}

// Reverb runs before the loop is made so that its tail is folded in too, and the peak is set last
// because both earlier steps change it. loopFade should equal the extra seconds the caller
// rendered.
void Finish(Samples& s, float reverbSize, float loopFade) {
  dsp::Reverb(s, kRate, reverbSize, 0.3f, 0.75f);
  dsp::MakeLoop(s, kRate, loopFade);
  dsp::Normalize(s, kMusicPeak);
}

Samples AmbientHouse() {
  constexpr float kLength = 48.0f;
  Random rng(600);
  // Renders 52 s: 48 s of loop plus the 4 s that Finish folds back. The bed, knocks and moan draw
  // from one rng in this order, so moving or adding an event changes the noise of those after it.
  Samples s = DroneBed(rng, kLength + 4.0f, 55.0f, 0.13f, 280.0f);
  dsp::MixInto(s, DistantKnocks(rng, 3), dsp::Length(11.0f, kRate), 0.6f);
  dsp::MixInto(s, Moan(rng, 3.5f, 110.0f), dsp::Length(24.0f, kRate), 0.25f);
  dsp::MixInto(s, DistantKnocks(rng, 2), dsp::Length(37.5f, kRate), 0.4f);
  Finish(s, 1.6f, 4.0f);
  return s;
}

Samples AmbientCellar() {
  constexpr float kLength = 48.0f;
  Random rng(601);
  Samples s = DroneBed(rng, kLength + 4.0f, 41.2f, 0.09f, 180.0f);
  Biquad wind = Biquad::BandPass(400, 3, kRate);
  Osc shimmer;
  const Samples air = dsp::Render(kLength + 4.0f, kRate, [&](float t) {
    // The filter is retuned on each sample, sweeping its centre between 50 and 550 Hz over 13 s.
    // The gusts below swell on a separate 9 s cycle, so pitch and loudness do not move in step.
    wind.SetBandPass(300.0f + 250.0f * std::sin(t * kTau / 13.0f), 3, kRate);
    return wind.Process(rng.Signed()) * 0.6f * (0.5f + 0.5f * std::sin(t * kTau / 9.0f)) +
           shimmer.Sine(1108.7f) * 0.015f * (0.5f + 0.5f * std::sin(t * 3.1f));
  });
  dsp::MixInto(s, air, 0, 1.0f);
  for (int d = 0; d < 9; ++d) {  // drips, irregular
    Osc o;
    const float hz = rng.Range(1400.0f, 2200.0f);
    // The pitch rises as the drip fades: the factor 1 + 4.8t reaches about 1.58 at 0.12 s. Start
    // times stay below kLength, so no drip begins inside the 4 s tail.
    const Samples drip = dsp::Render(0.12f, kRate, [&](float t) { return o.Sine(hz * (1.0f + 0.6f * t * 8.0f)) * Hit(t, 0, 0.001f, 0.02f); });
    dsp::MixInto(s, drip, dsp::Length(rng.Range(1.0f, kLength), kRate), 0.12f);
  }
  dsp::MixInto(s, Moan(rng, 4.0f, 82.0f), dsp::Length(31.0f, kRate), 0.2f);
  Finish(s, 2.0f, 4.0f);
  return s;
}

// Tempo-locked tracks render whole bars plus one bar of tail, then fold the tail onto the head.
Samples Chase() {
  constexpr float kBpm = 150.0f;
  constexpr float kBeat = 60.0f / kBpm;
  constexpr int kBars = 20;
  // A beat is 0.4 s and a bar 1.6 s, so 21 bars render 33.6 s and folding one bar leaves a 32 s
  // loop.
  const float length = kBeat * 4.0f * static_cast<float>(kBars + 1);
  Random rng(602);
  Samples s(static_cast<std::size_t>(dsp::Length(length, kRate)), 0.0f);
  const int riff[8] = {-36, -36, -35, -36, -33, -36, -35, -31};  // A1 rooted, semitone grinding
  Osc bass, bass2;
  Biquad lp = Biquad::LowPass(500, 1.5f, kRate);
  // The riff advances every half beat (0.2 s), eight steps to a bar. The envelope and filter
  // restart from local at each step, while the oscillators live outside the lambda and keep their
  // phase across notes. The cutoff falls from 1200 Hz to about 380 Hz within a step.
  const Samples line = dsp::Render(length, kRate, [&](float t) {
    const int step = static_cast<int>(t / (kBeat * 0.5f));
    const float local = std::fmod(t, kBeat * 0.5f);
    const float hz = Note(riff[step % 8]);
    lp.SetLowPass(300.0f + 900.0f * std::exp(-local * 12.0f), 2.0f, kRate);
    return lp.Process(bass.Saw(hz) + bass2.Saw(hz * 1.005f)) * Hit(local, 0, 0.005f, 0.15f);
  });
  dsp::MixInto(s, line, 0, 0.5f);
  for (int beat = 0; beat < (kBars + 1) * 4; ++beat) {
    dsp::MixInto(s, Thump(55.0f, 0.08f), dsp::Length(static_cast<float>(beat) * kBeat, kRate), 0.9f);
    if (beat % 2 == 1) {  // a dry snap on the off-beats
      // A new filter for each snap keeps the ringing of the previous one out of it.
      Biquad hp = Biquad::HighPass(2500, 0.7f, kRate);
      const Samples snap = dsp::Render(0.1f, kRate, [&](float t) { return hp.Process(rng.Signed()) * Hit(t, 0, 0.001f, 0.02f); });
      dsp::MixInto(s, snap, dsp::Length(static_cast<float>(beat) * kBeat, kRate), 0.35f);
    }
  }
  Osc str1, str2;  // tremolo strings, a tritone apart, rising every 4 bars
  const Samples strings = dsp::Render(length, kRate, [&](float t) {
    // The pitch climbs a semitone per 6.4 s phrase and wraps after four, so the 20-bar loop runs
    // through offsets 0, 1, 2, 3, 0.
    const int phrase = static_cast<int>(t / (kBeat * 16.0f)) % 4;
    const float trem = 0.5f + 0.5f * std::sin(t * kTau * 12.0f);
    return (str1.Saw(Note(-12 + phrase)) + str2.Saw(Note(-6 + phrase)) * 0.7f) * trem * 0.12f;
  });
  dsp::MixInto(s, strings, 0, 1.0f);
  dsp::Reverb(s, kRate, 0.8f, 0.18f, 0.6f);
  dsp::MakeLoop(s, kRate, kBeat * 4.0f);
  dsp::Normalize(s, kMusicPeak + 0.05f);
  return s;
}

Samples Boss() {
  constexpr float kBpm = 96.0f;
  constexpr float kBeat = 60.0f / kBpm;
  // Chords last three bars, so four of them fill 12 bars and the 13th returns to the first. The
  // extra tail bar is on that first chord too, matching the head it is folded onto.
  constexpr int kBars = 13;
  const float length = kBeat * 4.0f * static_cast<float>(kBars + 1);
  Random rng(603);
  Samples s(static_cast<std::size_t>(dsp::Length(length, kRate)), 0.0f);
  // Semitones from A4, as Note expects: -33 is about 65.4 Hz. The first entry of each row is the
  // root, which the sub-bass plays an octave lower.
  const int chords[4][3] = {{-33, -29, -26}, {-32, -28, -25}, {-33, -30, -26}, {-35, -31, -28}};
  Osc v[6];
  Biquad choir = Biquad::BandPass(700, 2, kRate);
  const Samples pad = dsp::Render(length, kRate, [&](float t) {
    const auto& chord = chords[static_cast<int>(t / (kBeat * 12.0f)) % 4];
    float x = 0.0f;
    for (int i = 0; i < 3; ++i) {
      // Each chord note uses two saws 0.7% apart, v[i] and v[i + 3], for a choir-like width. Six
      // oscillators are needed so that each voice keeps its own phase.
      x += v[i].Saw(Note(chord[i])) + v[i + 3].Saw(Note(chord[i]) * 1.007f);
    }
    return choir.Process(x) * 0.5f;
  });
  dsp::MixInto(s, pad, 0, 1.0f);
  Osc sub;
  const Samples low = dsp::Render(length, kRate, [&](float t) {
    const auto& chord = chords[static_cast<int>(t / (kBeat * 12.0f)) % 4];
    return sub.Sine(Note(chord[0] - 12)) * 0.5f;
  });
  dsp::MixInto(s, low, 0, 1.0f);
  const int pattern[8] = {1, 0, 0, 1, 0, 1, 0, 0};  // war drums, eighth notes
  for (int e = 0; e < (kBars + 1) * 8; ++e) {
    if (pattern[e % 8] != 0) {
      dsp::MixInto(s, Thump(48.0f, 0.16f), dsp::Length(static_cast<float>(e) * kBeat * 0.5f, kRate), 1.1f);
    }
    // One tom every two bars, on the third beat of the second, where the drum pattern has a rest.
    if (e % 16 == 12) {
      Biquad band = Biquad::BandPass(220, 1.5f, kRate);
      const Samples tom = dsp::Render(0.4f, kRate, [&](float t) { return band.Process(rng.Signed()) * Hit(t, 0, 0.002f, 0.08f); });
      dsp::MixInto(s, tom, dsp::Length(static_cast<float>(e) * kBeat * 0.5f, kRate), 1.4f);
    }
  }
  // Saturating before the reverb distorts the dry mix only and leaves the tail smooth.
  dsp::Saturate(s, 1.3f);
  dsp::Reverb(s, kRate, 1.4f, 0.25f, 0.7f);
  dsp::MakeLoop(s, kRate, kBeat * 4.0f);
  dsp::Normalize(s, kMusicPeak + 0.05f);
  return s;
}

// A music box lullaby gone slightly out of tune, over the house drone.
Samples Menu() {
  constexpr float kBeat = 0.6f;
  // Semitones above the C at 523 Hz, because 3 is added to each before Note.
  const int melody[] = {0, 3, 7, 3, 8, 7, 3, 2, 0, 3, 7, 12, 11, 7, 8, 2,
                        0, 3, 7, 3, 8, 7, 3, 2, -1, 2, 5, 8, 7, 3, 2, 0};
  const int count = static_cast<int>(sizeof(melody) / sizeof(melody[0]));
  // Two passes of the tune; the second drops an octave for its last phrase.
  const float length = kBeat * static_cast<float>(count * 2 + 8);
  Random rng(604);
  Samples s = DroneBed(rng, length, 55.0f, 0.11f, 220.0f);
  for (float& x : s) {
    x *= 0.6f;
  }
  for (int i = 0; i < count * 2; ++i) {
    // The detune stays within 0.6%, about a tenth of a semitone. It follows the running index, not
    // the melody position, so the second pass is out of tune in different places.
    const float detune = 1.0f + 0.006f * std::sin(static_cast<float>(i) * 1.7f);  // the worn spring
    const int octave = i >= count + count / 2 ? -12 : 0;
    const float hz = Note(melody[i % count] + 3 + octave) * detune;
    const float swing = (i % 2 == 1) ? 0.04f : 0.0f;
    dsp::MixInto(s, Bell(hz, 0.5f, 1.6f), dsp::Length(static_cast<float>(i) * kBeat + swing, kRate), 0.22f);
  }
  dsp::Reverb(s, kRate, 1.6f, 0.4f, 0.8f);
  dsp::MakeLoop(s, kRate, kBeat * 8.0f);
  dsp::Normalize(s, kMusicPeak);
  return s;
}

// The intro film's score, timed to its frames: wind and drone, a creak as the
// door opens, silence, then the sting when the face comes.
Samples IntroScore() {
  constexpr float kLength = 8.0f;
  Random rng(605);
  Samples s = DroneBed(rng, kLength, 49.0f, 0.2f, 300.0f);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(kRate);
    // Shapes the bed before the creak and sting are mixed in; applied later it would also act on
    // them. The envelope ends at 6.4 s, leaving a gap before the sting at 6.6 s.
    s[i] *= dsp::Span(t, 6.4f, 1.0f, 0.6f);
  }
  Osc o;
  Biquad body = Biquad::BandPass(500, 8, kRate);
  const Samples creak = dsp::Render(1.4f, kRate, [&](float t) {
    return body.Process(o.Saw(40.0f + 60.0f * t + 10.0f * std::sin(t * 11.0f))) * dsp::Span(t, 1.4f, 0.2f, 0.4f);
  });
  dsp::MixInto(s, creak, dsp::Length(2.9f, kRate), 2.5f);
  Osc a, b, c;
  // The two low saws, 5.5 Hz apart, beat roughly against each other while the third climbs from
  // 1800 to 2640 Hz. Starting at 6.6 s, the 1.4 s sting ends exactly with the 8 s score.
  const Samples sting = dsp::Render(1.4f, kRate, [&](float t) {
    return (a.Saw(92.0f) + b.Saw(97.5f) + c.Saw(1800.0f + 600.0f * t) * 0.5f + rng.Signed() * Hit(t, 0, 0.001f, 0.1f)) *
           Hit(t, 0, 0.003f, 0.5f);
  });
  dsp::MixInto(s, sting, dsp::Length(6.6f, kRate), 0.5f);
  dsp::Reverb(s, kRate, 1.2f, 0.3f, 0.7f);
  // There is no MakeLoop step here, so the cues keep their places against the film.
  dsp::Normalize(s, 0.6f);
  return s;
}

// Every track at one loudness, so that the game's output sits near -16 LUFS
// with the default volumes (see docs/AUDIO.md); peaks are kept under -1 dBFS.
constexpr float kMusicLoudness = -12.6f;
// A linear amplitude: 0.89 is about -1.01 dBFS, just under the stated limit.
constexpr float kMusicCeiling = 0.89f;

// Takes the track by value, so it can be mastered in place and passed straight on to the writer.
Samples Mastered(Samples s) {
  dsp::MasterToLoudness(s, kRate, kMusicLoudness, kMusicCeiling);
  return s;
}

}  // namespace

// Each track seeds its own Random (600 to 605), so reordering these calls or changing one track
// leaves the sound of the others as it was.
void GenerateMusic(AssetWriter& out) {
  out.Ogg("ambient_house", Mastered(AmbientHouse()), kRate, kQuality);
  out.Ogg("ambient_cellar", Mastered(AmbientCellar()), kRate, kQuality);
  out.Ogg("chase", Mastered(Chase()), kRate, kQuality);
  out.Ogg("boss", Mastered(Boss()), kRate, kQuality);
  out.Ogg("menu", Mastered(Menu()), kRate, kQuality);
  out.Ogg("intro", Mastered(IntroScore()), kRate, kQuality);
}

}  // namespace quillmere::assetgen

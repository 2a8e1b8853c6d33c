#pragma once

#include "Dsp.h"

// Mastering to a loudness instead of a peak: tracks normalised to one peak
// differ by many decibels in how loud they sound, so each is brought to a
// loudness (ITU-R BS.1770: K-weighted, gated, in LUFS) and its few peaks
// above the ceiling are rounded off by a soft limiter.
namespace quillmere::assetgen::dsp {

// Integrated loudness of a mono buffer in LUFS (-inf for silence).
float IntegratedLoudness(const Samples& s, int rate);
// Gains s to `lufs` integrated, keeping every sample within +-ceiling.
void MasterToLoudness(Samples& s, int rate, float lufs, float ceiling);
// The loudest 400 ms of a mono buffer (the momentary loudness), LUFS.
float MomentaryMax(const Samples& s, int rate);
// The effects' make-up: every sound effect is raised by at least
// kEffectMakeUpDb, a quiet one further until its loudest moment reaches
// kEffectFloorLufs (at most kEffectMostDb in all), with its peaks rounded off
// under kEffectCeiling; so all of them stand clearly above the music while
// the loud ones keep their lead (docs/AUDIO.md).
inline constexpr float kEffectMakeUpDb = 11.0f;
inline constexpr float kEffectFloorLufs = -6.0f;
inline constexpr float kEffectMostDb = 18.0f;
inline constexpr float kEffectCeiling = 0.97f;
Samples MasteredEffect(const Samples& s, int rate);

}  // namespace quillmere::assetgen::dsp

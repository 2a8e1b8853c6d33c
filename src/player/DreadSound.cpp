#include "player/DreadSound.h"

#include "platform/Engine.h"
#include "player/Dread.h"
#include "player/Player.h"
#include "shell/AudioManager.h"
#include "shell/Captions.h"
#include "shell/Settings.h"

#include <algorithm>
#include <cmath>

namespace quillmere {

namespace {

float Ramp(float value, float from, float to) {
    if (to <= from) return value >= to ? 1.0f : 0.0f;
    return std::clamp((value - from) / (to - from), 0.0f, 1.0f);
}

/// How fast the pulse the view shows dies away after a beat, per second.
constexpr float kPulseDecay = 5.0f;

} // namespace

DreadSound* DreadSound::Instance() { return Single::Get(); }

void DreadSound::Describe(platform::FieldSet<DreadSound>& f) {
    f.Add("drone", &DreadSound::drone).Add("heartbeat", &DreadSound::heartbeat);
    f.Add("droneFrom", &DreadSound::droneFrom).Add("droneFull", &DreadSound::droneFull);
    f.Add("droneVolume", &DreadSound::droneVolume);
    f.Add("droneLowPitch", &DreadSound::droneLowPitch).Add("droneHighPitch", &DreadSound::droneHighPitch);
    f.Add("heartFrom", &DreadSound::heartFrom).Add("heartQuietVolume", &DreadSound::heartQuietVolume);
    f.Add("heartVolume", &DreadSound::heartVolume);
    f.Add("slowBpm", &DreadSound::slowBpm).Add("fastBpm", &DreadSound::fastBpm);
    f.Add("endFade", &DreadSound::endFade);
}

void DreadSound::Awake() { Single::Claim(*this); }

// The sound manager makes its channels when it wakes; every object of the
// scene has woken by the first Start.
void DreadSound::Start() { MakeChannels(); }

void DreadSound::MakeChannels() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio || !audio->device() || voices_.drone) return;
    voices_.drone = std::make_unique<platform::AudioChannel>(*audio->device());
    voices_.drone->SetLoop(true);
    voices_.drone->SetVolume(0.0f);
    voices_.drone->SetClip(drone.asset);
    for (auto& heart : voices_.hearts) {
        heart = std::make_unique<platform::AudioChannel>(*audio->device());
        heart->SetClip(heartbeat.asset);
    }
    voices_.cue = std::make_unique<platform::AudioChannel>(*audio->device());
}

void DreadSound::Cue(std::shared_ptr<const platform::AudioClip> clip) {
    platform::AudioChannel* cue = voices_.cue.get();
    if (!cue || !clip) return;
    cue->SetClip(std::move(clip));
    cue->SetVolume(EffectsVolume());
    cue->Play();
}

void DreadSound::OnDestroy() {
    voices_.drone.reset();
    for (auto& heart : voices_.hearts) heart.reset();
    voices_.cue.reset();
}

float DreadSound::EffectsVolume() {
    const AudioManager* audio = AudioManager::Instance();
    return audio ? audio->globalVolume * audio->sfxVolume : 0.0f;
}

float DreadSound::BeatsPerMinute(float level) const {
    if (level < heartFrom) return 0.0f;
    return slowBpm + (fastBpm - slowBpm) * Ramp(level, heartFrom, 1.0f);
}

float DreadSound::DroneShare(float level) const {
    const float t = Ramp(level, droneFrom, droneFull);
    return droneVolume * t * t; // heard late, then quickly unbearable
}

float DreadSound::pulse() const { return bpm_ > 0.0f ? std::exp(-sinceBeat_ * kPulseDecay) : 0.0f; }

void DreadSound::Update() {
    platform::AudioChannel* droneVoice = voices_.drone.get();
    if (!droneVoice) return;
    // Paused: the drone holds with the game; the beat stands still (no game time passes).
    if (Settings::Pause != droneVoice->IsPaused()) {
        if (Settings::Pause) droneVoice->Pause();
        else droneVoice->Resume();
    }
    const float dt = platform::Time::deltaTime();
    const float effects = EffectsVolume();
    const Player* player = Player::Instance();
    if (player && player->runEnded()) {
        // The heart stops; the drone dies away.
        if (endLeft_ < 0.0f) {
            endLeft_ = endFade;
            endFrom_ = droneVoice->volume();
        }
        endLeft_ = std::max(0.0f, endLeft_ - dt);
        droneVoice->SetVolume(endFade > 0.0f ? endFrom_ * endLeft_ / endFade : 0.0f);
        if (endLeft_ <= 0.0f && droneVoice->IsPlaying()) droneVoice->Stop();
        bpm_ = 0.0f;
        return;
    }
    const float level = Dread::InsanityLevel();
    const float share = DroneShare(level);
    droneVoice->SetVolume(share * effects);
    droneVoice->SetPitch(droneLowPitch + (droneHighPitch - droneLowPitch) * Ramp(level, droneFrom, 1.0f));
    if (share > 0.0f && !droneVoice->IsPlaying()) droneVoice->Play();
    else if (share <= 0.0f && droneVoice->IsPlaying()) droneVoice->Stop();

    bpm_ = BeatsPerMinute(level);
    sinceBeat_ += dt;
    if (bpm_ <= 0.0f) {
        phase_ = 0.0f;
        heartVolumeNow_ = 0.0f;
        return;
    }
    phase_ += dt * bpm_ / 60.0f;
    if (phase_ >= 1.0f || beats_ == 0) {
        phase_ = std::fmod(phase_, 1.0f);
        Beat(effects, level);
    }
}

void DreadSound::Beat(float effects, float level) {
    const float t = Ramp(level, heartFrom, 1.0f);
    heartVolumeNow_ = (heartQuietVolume + (heartVolume - heartQuietVolume) * t) * effects;
    // Two channels in turn: at a fast rate a beat starts before the last one has rung out.
    platform::AudioChannel* heart = voices_.hearts[nextHeart_].get();
    nextHeart_ = (nextHeart_ + 1) % voices_.hearts.size();
    if (heart) {
        heart->SetVolume(heartVolumeNow_);
        heart->Play();
    }
    sinceBeat_ = 0.0f;
    ++beats_;
    // Once the heart is what a player hears over the music, it is a warning
    // like any other and has its caption (kept up beat after beat).
    if (level >= heartCaptionFrom) Captions::Warn(Captions::kHeartbeat);
}

} // namespace quillmere

/*
 * Plays a scene's sounds through channels on one audio device: a pool for effects, one channel for
 * the ambient track and one for the event sound. Awake makes the channels before it starts the
 * track, since SetTrack does nothing without its channel. Effects asked for by index or by clip
 * meet in Play, which takes a free channel or drops the sound. Channels receive their volume as a
 * plain number, so a change to a volume field reaches a channel already playing only through
 * UpdateVolume.
 */
#include "shell/AudioManager.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"

#include <string>

namespace quillmere {

namespace {

constexpr float kMinRandomPitch = 0.8f;
constexpr float kMaxRandomPitch = 1.3f;
constexpr float kMinEventPitch = 1.0f;
constexpr float kMaxEventPitch = 1.3f;
/// Clips handed in by callers are mixed quieter than the indexed effects.
constexpr float kClipVolumeDivisor = 3.0f;
// With global volume 0.8 and effects volume 1.0, an indexed effect plays at 0.8, a caller's clip
// at about 0.27 and the event sound at about 0.13.
constexpr float kEventVolumeDivisor = 6.0f;

} // namespace

// Copies the configured fields only. The channels and the own device have one owner each and
// cannot be copied, so the copy has none until its own Awake makes them.
AudioManager::AudioManager(const AudioManager& other)
    : Component(other),
      globalVolume(other.globalVolume),
      ambientVolume(other.ambientVolume),
      sfxVolume(other.sfxVolume),
      sfxChannelCount(other.sfxChannelCount),
      ambientLoop(other.ambientLoop),
      soundEffects(other.soundEffects),
      musicList(other.musicList),
      defalutAmbient(other.defalutAmbient) {}

AudioManager::~AudioManager() {
    // OnDestroy may have released everything already; a second call only resets pointers that are
    // null.
    ReleaseChannels();
}

AudioManager* AudioManager::Instance() { return Single::Get(); }

void AudioManager::Describe(platform::FieldSet<AudioManager>& f) {
    f.Add("globalVolume", &AudioManager::globalVolume)
        .Add("ambientVolume", &AudioManager::ambientVolume)
        .Add("sfxVolume", &AudioManager::sfxVolume)
        .Add("sfxChannelCount", &AudioManager::sfxChannelCount)
        .Add("ambientLoop", &AudioManager::ambientLoop)
        .Add("soundEffects", &AudioManager::soundEffects)
        .Add("musicList", &AudioManager::musicList)
        .Add("defalutAmbient", &AudioManager::defalutAmbient);
}

void AudioManager::Awake() {
    Single::Claim(*this);
    MakeChannels();
    SetTrack(defalutAmbient);
}

void AudioManager::Update() {
    // Only the manager's own device is driven from here; ownDevice_ is null when the application's
    // device is in use.
    if (ownDevice_) ownDevice_->Update(platform::Time::realtimeSinceStartup());
}

void AudioManager::OnDestroy() {
    // Sounds and the track end with the scene.
    ReleaseChannels();
}

void AudioManager::MakeChannels() {
    device_ = platform::AudioDevice::Current();
    if (device_ == nullptr) {
        ownDevice_ = std::make_unique<platform::AudioDevice>();
        ownDevice_->Open(true);
        ownDevice_->Update(platform::Time::realtimeSinceStartup());
        // device_ never owns: it points either to the application's device or into ownDevice_, so
        // it must be cleared together with the latter.
        device_ = ownDevice_.get();
    }
    sfxPlayers = std::make_unique<platform::AudioChannelPool>(*device_, sfxChannelCount);
    ambientPlayer = std::make_unique<platform::AudioChannel>(*device_);
    ambientPlayer->SetLoop(ambientLoop);
    eventPlayer = std::make_unique<platform::AudioChannel>(*device_);
}

void AudioManager::ReleaseChannels() {
    // Channels first: they must not outlive the device they play on.
    sfxPlayers.reset();
    ambientPlayer.reset();
    eventPlayer.reset();
    // Only our own silent device is closed here; the application's stays open.
    ownDevice_.reset();
    device_ = nullptr;
}

void AudioManager::SetTrack(int trackIndex) {
    if (!ambientPlayer) return;
    ambientPlayer->Stop();
    ambientPlayer->SetVolume(globalVolume * ambientVolume);
    // The test for negative values must stay ahead of the cast below, which would turn -1 into a
    // huge index.
    if (trackIndex < 0 || trackIndex >= static_cast<int>(musicList.size())) {
        platform::Log::Warning("No ambient track at index " + std::to_string(trackIndex));
        ambientPlayer->SetClip(nullptr);
        return;
    }
    ambientPlayer->SetClip(musicList[static_cast<std::size_t>(trackIndex)].asset);
    ambientPlayer->Play();
}

void AudioManager::UpdateVolume() {
    if (ambientPlayer) ambientPlayer->SetVolume(globalVolume * ambientVolume);
    if (eventPlayer) eventPlayer->SetVolume(EffectsVolume() / kEventVolumeDivisor);
    if (sfxPlayers) {
        for (int i = 0; i < sfxPlayers->size(); ++i) sfxPlayers->at(i).SetVolume(EffectsVolume());
    }
}

AudioManager::ClipPtr AudioManager::SoundAt(int soundIndex) const {
    if (soundIndex < 0 || soundIndex >= static_cast<int>(soundEffects.size())) {
        platform::Log::Warning("No sound effect at index " + std::to_string(soundIndex));
        return nullptr;
    }
    return soundEffects[static_cast<std::size_t>(soundIndex)].asset;
}

platform::AudioChannel* AudioManager::Play(const ClipPtr& clip, float pitch, float volume) {
    // A null clip ends here, so PlaySound can pass on the result of SoundAt unchecked.
    if (!sfxPlayers || !clip) return nullptr;
    platform::AudioChannel* channel = sfxPlayers->FirstFree();
    if (channel == nullptr) return nullptr; // a full pool drops the sound
    channel->SetPitch(pitch);
    channel->SetVolume(volume);
    channel->SetClip(clip);
    channel->Play();
    return channel;
}

void AudioManager::PlaySound(int soundIndex) { Play(SoundAt(soundIndex), 1.0f, EffectsVolume()); }

void AudioManager::PlaySound(ClipPtr sound) { Play(sound, 1.0f, EffectsVolume() / kClipVolumeDivisor); }

void AudioManager::PlaySoundWithRPitch(int soundIndex) {
    ClipPtr clip = SoundAt(soundIndex);
    // Returns before the pitch is drawn, so a missing sound uses up no random number.
    if (!clip) return;
    Play(clip, platform::Random::Range(kMinRandomPitch, kMaxRandomPitch), EffectsVolume());
}

void AudioManager::PlaySoundWithRPitch(ClipPtr sound) {
    if (!sound) return;
    Play(sound, platform::Random::Range(kMinRandomPitch, kMaxRandomPitch), EffectsVolume());
}

platform::Sequence AudioManager::SoundEndAfter(ClipPtr sound, float duration) {
    platform::AudioChannel* channel = Play(sound, 1.0f, EffectsVolume());
    if (channel == nullptr) {
        // A dropped sound ends the sequence on the next frame instead of waiting out the duration.
        co_await platform::NextFrame();
        co_return;
    }
    // The channel is an index into our pool, which lives as long as this
    // sequence (both end with the manager).
    int index = 0;
    while (&sfxPlayers->at(index) != channel) ++index;
    co_await platform::Wait(duration);
    // The pool is tested again after the wait, as ReleaseChannels may have reset it in the
    // meantime.
    if (sfxPlayers && index < sfxPlayers->size()) sfxPlayers->at(index).Stop();
}

void AudioManager::SetEventSound(ClipPtr sound) {
    if (!eventPlayer) return;
    if (sound) {
        eventPlayer->SetClip(std::move(sound));
    } else {
        eventPlayer->SetClip(nullptr);
        eventPlayer->Stop();
    }
}

void AudioManager::PlayEventSound() {
    // A call while the sound is running neither restarts it nor changes its pitch, so a caller may
    // repeat the call every frame.
    if (!eventPlayer || eventPlayer->IsPlaying()) return;
    eventPlayer->SetPitch(platform::Random::Range(kMinEventPitch, kMaxEventPitch));
    eventPlayer->Play();
}

void AudioManager::EndEventSound() {
    if (eventPlayer) eventPlayer->Stop();
}

} // namespace quillmere

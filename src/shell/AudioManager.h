#pragma once

#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "platform/audio/AudioAssets.h"
#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioChannelPool.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"

#include <memory>
#include <vector>

namespace quillmere {

/// The one place that plays sound in a scene: a fixed pool of effect
/// channels, one ambient (music) channel and one event channel, with the
/// three user volumes applied.
///
/// Effect sounds are addressed by their index in soundEffects:
///   0 ui_click (clicks, toggles), 1 flashlight_click, 2 purchase, 3 loot
///   (looting with random pitch, chests and bookshelves plain), 4 hide_rustle,
///   5 ui_hover (menu buttons; the ladder and pentagram complaint), 6 door_creak.
/// Tracks by their index in musicList:
///   0 ambient_house, 1 chase (hunts, the Watcher), 2 ambient_cellar,
///   3 menu, 7 boss (the Host); the others are spare ambient loops.
///
/// Channels play on the application's audio device; without one (tests,
/// tools) the manager keeps a silent device of its own on real time.
class AudioManager final : public platform::Component {
public:
    using ClipRef = platform::AssetRef<platform::AudioClip>;
    using ClipPtr = std::shared_ptr<const platform::AudioClip>;

    AudioManager() = default;
    AudioManager(const AudioManager& other);
    ~AudioManager() override;

    /// The newest live instance, or null.
    static AudioManager* Instance();
    /// One per scene; the newest instance is the live one.
    using Single = platform::SingleInstance<AudioManager, platform::InstanceLifetime::OneSceneNewest()>;

    /// Volumes 0..1; configured, replaced by the stored ones when the scene starts.
    float globalVolume = 0.8f;
    float ambientVolume = 0.6f;
    float sfxVolume = 1.0f;
    /// How many effect channels the pool has (fixed for the scene).
    int sfxChannelCount = 12;
    /// Whether the ambient channel loops its track.
    bool ambientLoop = true;
    std::vector<ClipRef> soundEffects;
    std::vector<ClipRef> musicList;
    /// Track started when the manager is created.
    int defalutAmbient = 0;

    /// The channels, made when the manager wakes (null before).
    std::unique_ptr<platform::AudioChannelPool> sfxPlayers;
    std::unique_ptr<platform::AudioChannel> ambientPlayer;
    std::unique_ptr<platform::AudioChannel> eventPlayer;

    static void Describe(platform::FieldSet<AudioManager>& f);

    /// Restarts the ambient channel on musicList[trackIndex] at global x ambient.
    /// An index outside the list stops the music (logged).
    void SetTrack(int trackIndex);
    /// Applies the three volumes to every channel at once.
    void UpdateVolume();

    /// soundEffects[soundIndex] at pitch 1, volume global x effects. Dropped
    /// when every effect channel is busy or the index is outside the list.
    void PlaySound(int soundIndex);
    /// A caller's clip at pitch 1, volume global x effects / 3.
    void PlaySound(ClipPtr sound);
    /// soundEffects[soundIndex] at a random pitch in [0.8, 1.3], global x effects.
    void PlaySoundWithRPitch(int soundIndex);
    void PlaySoundWithRPitch(ClipPtr sound);
    /// Plays a clip and cuts it off after duration seconds of game time;
    /// start it with StartSequence on this manager.
    platform::Sequence SoundEndAfter(ClipPtr sound, float duration);

    /// Arms the event channel with a clip (not started); null clears and stops it.
    void SetEventSound(ClipPtr sound);
    /// Starts the armed event sound at a random pitch in [1.0, 1.3], unless it plays.
    void PlayEventSound();
    void EndEventSound();

    /// The device the channels play on.
    platform::AudioDevice* device() const { return device_; }

protected:
    /// Claims the instance, makes the channels and starts defalutAmbient.
    void Awake() override;
    /// Keeps an own silent device on real time.
    void Update() override;
    void OnDestroy() override;

private:
    void MakeChannels();
    void ReleaseChannels();
    ClipPtr SoundAt(int soundIndex) const;
    /// Plays on the first free effect channel; the channel, or null when dropped.
    platform::AudioChannel* Play(const ClipPtr& clip, float pitch, float volume);
    float EffectsVolume() const { return globalVolume * sfxVolume; }

    std::unique_ptr<platform::AudioDevice> ownDevice_;
    platform::AudioDevice* device_ = nullptr;
};

} // namespace quillmere

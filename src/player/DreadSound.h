#pragma once

#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "platform/audio/AudioAssets.h"
#include "platform/audio/AudioChannel.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"

#include <array>
#include <memory>

namespace quillmere {

/// What the player hears of their own fear: the insanity drone, fading in
/// and rising in pitch as insanity climbs, and a heartbeat that starts at a
/// level of insanity and then beats faster and louder. Both play on channels
/// of their own on the sound manager's device, at the effects volume (global
/// x effects), so the effect pool stays free for the game's sounds.
///
/// Hooks: every frame (Update) follows insanity on game time: the beat
/// stands still and the drone holds while the game is paused; both end with
/// the run.
class DreadSound final : public platform::Component {
public:
    static DreadSound* Instance();
    /// One per scene; the newest instance is the live one.
    using Single = platform::SingleInstance<DreadSound, platform::InstanceLifetime::OneSceneNewest()>;

    platform::AssetRef<platform::AudioClip> drone;
    platform::AssetRef<platform::AudioClip> heartbeat;
    /// Insanity (fraction of the maximum) where the drone becomes audible, and where it is at its loudest.
    float droneFrom = 0.15f;
    float droneFull = 0.9f;
    float droneVolume = 0.3f; ///< share of the effects volume at its loudest
    float droneLowPitch = 0.85f;
    float droneHighPitch = 1.15f;
    /// Insanity where the heartbeat starts; below it there is none.
    float heartFrom = 0.25f;
    float heartQuietVolume = 0.2f; ///< share of the effects volume at heartFrom
    float heartVolume = 0.55f;     ///< ... and at full insanity
    float slowBpm = 60.0f;
    float fastBpm = 150.0f;
    /// Seconds the drone takes to die away once the run has ended.
    float endFade = 1.5f;

    static void Describe(platform::FieldSet<DreadSound>& f);

    /// Beats a minute at an insanity level (0..1); 0 below heartFrom.
    float BeatsPerMinute(float level) const;
    /// The drone's share of the effects volume at an insanity level.
    float DroneShare(float level) const;
    /// 1 at a beat, decaying to 0 before the next: what the view pulses with.
    float pulse() const;
    /// Plays a cue of the dread (darkness starting to bite) on a channel of
    /// its own at the effects volume: heard over the drone and never dropped
    /// for want of a free effect channel.
    void Cue(std::shared_ptr<const platform::AudioClip> clip);
    const platform::AudioChannel* cueChannel() const { return voices_.cue.get(); }

    // What is playing, for the view and for tests.
    const platform::AudioChannel* droneChannel() const { return voices_.drone.get(); }
    float droneVolumeNow() const { return voices_.drone ? voices_.drone->volume() : 0.0f; }
    float bpmNow() const { return bpm_; }
    float heartVolumeNow() const { return heartVolumeNow_; }
    int beats() const { return beats_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Insanity (0..1) from which each beat also shows the heartbeat caption.
    static constexpr float heartCaptionFrom = 0.5f;

private:
    void MakeChannels();
    void Beat(float effects, float level);
    static float EffectsVolume();

    /// The channels, made on the first frame. A copy (a template being
    /// instantiated) starts without any: channels belong to one live object.
    struct Voices {
        Voices() = default;
        Voices(const Voices&) {}
        Voices& operator=(const Voices&) { return *this; }
        std::unique_ptr<platform::AudioChannel> drone;
        std::array<std::unique_ptr<platform::AudioChannel>, 2> hearts;
        std::unique_ptr<platform::AudioChannel> cue;
    };
    Voices voices_;
    std::size_t nextHeart_ = 0;
    float phase_ = 0.0f;      ///< 0..1 through the current beat
    float sinceBeat_ = 10.0f; ///< seconds since the last beat
    float bpm_ = 0.0f;
    float heartVolumeNow_ = 0.0f;
    float endLeft_ = -1.0f; ///< seconds of the drone's fade after the run ended, negative before
    float endFrom_ = 0.0f;  ///< the drone's volume when the run ended
    int beats_ = 0;
};

} // namespace quillmere

#pragma once

#include <memory>

namespace quillmere::platform {

class AudioClip;
class AudioDevice;
class AudioStream;

/// One voice: plays one clip at a time, not positioned in the world.
/// With a live device it is one OpenAL source; on a silent device it tracks
/// the same state by the device's time (see AudioDevice::Update), so
/// IsPlaying and time behave as if the sound were heard.
///
/// "Playing" lasts from Play() until Stop(), a new clip, or the end of a
/// non-looping clip (at start + length / pitch); a paused channel still
/// counts as playing (it holds its sound for Resume).
///
/// A clip read from an .ogg file (music) is played in pieces from its file
/// (AudioStream), refilled as the device's Update comes every frame; other
/// clips play from one buffer of the whole clip.
class AudioChannel final {
public:
    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 16.0f;

    explicit AudioChannel(AudioDevice& device);
    ~AudioChannel();
    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;

    /// Sets the clip (nullptr clears it); stops the channel.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }

    /// Loudness 0..1 (clamped; NaN is ignored); applies at once, also to a sound already playing.
    void SetVolume(float volume);
    float volume() const { return volume_; }

    /// Playback speed and pitch factor, 1 = as recorded (clamped to
    /// kMinPitch..kMaxPitch; NaN is ignored); applies at once.
    void SetPitch(float pitch);
    float pitch() const { return pitch_; }

    /// A looping channel plays its clip again and again until stopped.
    void SetLoop(bool loop);
    bool loop() const { return loop_; }

    /// Starts the clip from its beginning (restarts it if it was playing) and
    /// clears a pause. Without a clip it does nothing.
    void Play();
    void Stop();
    /// Holds the sound where it is; Resume goes on from there.
    void Pause();
    void Resume();
    bool IsPaused() const { return paused_; }
    bool IsPlaying() const;

    /// Seconds into the clip (at pitch 1 speed of the clip's own timeline),
    /// 0 when not playing.
    double time() const;

    /// The OpenAL source name, 0 on a silent channel (for diagnostics and tests).
    unsigned int alSource() const { return source_; }

private:
    friend class AudioDevice;

    /// The device is closing: drop the source and carry on silent, stopped.
    void Detach();
    /// Keeps a stream fed (called by the device's Update).
    void Pump();
    /// The device's pause-all changed, or this channel's own pause did.
    void ApplyHold();
    bool IsHeld() const;
    /// Position on the silent timeline, seconds into the clip, unwrapped.
    double SilentPosition() const;
    /// Fixes the silent timeline at the current position before a change of speed or hold.
    void Rebase();
    double ClipLength() const;
    double Now() const;
    /// True when the OpenAL source carries the sound; false means the silent timeline does.
    bool UsesSource() const { return source_ != 0 && (buffer_ != 0 || stream_ != nullptr); }

    AudioDevice* device_;
    unsigned int source_ = 0;
    unsigned int buffer_ = 0;
    std::unique_ptr<AudioStream> stream_; ///< the clip in pieces, instead of buffer_
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool paused_ = false;
    // Silent timeline: at device time anchor_, the clip was at position_ seconds.
    bool started_ = false;
    bool held_ = false;
    double position_ = 0.0;
    double anchor_ = 0.0;
};

} // namespace quillmere::platform

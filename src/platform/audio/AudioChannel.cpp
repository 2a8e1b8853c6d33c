/*
 * Plays one clip either through an OpenAL source or on a silent timeline made of a position and
 * the device time at which it was taken. SetClip gives the source a stream or a whole buffer, and
 * the other methods ask UsesSource which of the two carries the sound. Play starts the timeline in
 * both cases, so a stream that fails to start falls back to it. A hold combines the channel's own
 * pause with the device's pause-all, and a change of hold or pitch must rebase the timeline first.
 */
#include "platform/audio/AudioChannel.h"

#include "platform/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioStream.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

namespace quillmere::platform {

AudioChannel::AudioChannel(AudioDevice& device) : device_(&device) {
    device.Register(*this);
    if (device.IsSilent()) return;
    // Clears any older error, so the check below reports only on alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("Audio: no source left for a channel, it plays silent");
        return;
    }
    source_ = source;
    // Channels are not placed in the world: every sound is heard as recorded.
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
}

AudioChannel::~AudioChannel() {
    Detach();
    if (device_ != nullptr) device_->Unregister(*this);
}

// The clip and settings stay, so a later Play finds no source and runs on the silent timeline.
void AudioChannel::Detach() {
    stream_.reset(); // its buffers leave the source before it goes
    if (source_ != 0) {
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteSources(1, &source_);
    }
    source_ = 0;
    buffer_ = 0;
    started_ = false;
}

void AudioChannel::SetClip(std::shared_ptr<const AudioClip> clip) {
    Stop();
    clip_ = std::move(clip);
    if (source_ == 0) return;
    stream_.reset();
    buffer_ = 0;
    // Safe to swap now: a stopped source accepts a new buffer.
    if (clip_ != nullptr && !clip_->streamFile().empty()) {
        alSourcei(source_, AL_BUFFER, 0);
        stream_ = std::make_unique<AudioStream>(clip_->streamFile(), source_);
    } else {
        buffer_ = device_ != nullptr ? device_->BufferFor(clip_) : 0;
        alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer_));
    }
    // A stream loops by going back to its file's start itself.
    alSourcei(source_, AL_LOOPING, loop_ && !stream_ ? AL_TRUE : AL_FALSE);
}

void AudioChannel::SetVolume(float volume) {
    if (std::isnan(volume)) return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (source_ != 0) alSourcef(source_, AL_GAIN, volume_);
}

void AudioChannel::SetPitch(float pitch) {
    if (std::isnan(pitch)) return;
    // Time already played must be counted at the old pitch. Started at device time 10 and changed
    // from pitch 1 to 2 at time 12, the position is fixed at 2; without this it would jump to 4.
    Rebase();
    pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
    if (source_ != 0) alSourcef(source_, AL_PITCH, pitch_);
}

void AudioChannel::SetLoop(bool loop) {
    // A looping silent sound that is made non-looping ends at the end of the lap it is in.
    if (started_ && loop_ && !loop && ClipLength() > 0.0) {
        // With a 3 s clip at unwrapped position 7, two full laps (6 s) are taken off, leaving 1 s
        // played and 2 s to go. Without this, 7 is past the length and the sound would end at
        // once.
        const double lap = std::floor(SilentPosition() / ClipLength()) * ClipLength();
        position_ -= lap;
    }
    loop_ = loop;
    if (source_ != 0) alSourcei(source_, AL_LOOPING, loop_ && !stream_ ? AL_TRUE : AL_FALSE);
}

void AudioChannel::Play() {
    if (clip_ == nullptr) return;
    paused_ = false;
    // Set directly rather than through ApplyHold: a sound started during pause-all begins held at
    // position 0.
    held_ = IsHeld();
    started_ = true;
    position_ = 0.0;
    anchor_ = Now();
    if (!UsesSource()) return;
    if (stream_) {
        alSourceStop(source_);
        // A file that cannot be read plays silent (logged), on the timeline.
        if (!stream_->Start(loop_)) {
            stream_.reset();
            return;
        }
    }
    alSourcePlay(source_); // restarts from the beginning when already playing
    // Leaves the source in AL_PAUSED, the state ApplyHold looks for when the hold ends.
    if (held_) alSourcePause(source_);
}

void AudioChannel::Stop() {
    started_ = false;
    paused_ = false;
    if (source_ != 0) alSourceStop(source_);
    if (stream_) stream_->Stop();
}

void AudioChannel::Pump() {
    if (stream_ && started_) stream_->Pump(loop_, !held_);
}

void AudioChannel::Pause() {
    paused_ = true;
    ApplyHold();
}

void AudioChannel::Resume() {
    paused_ = false;
    ApplyHold();
}

void AudioChannel::ApplyHold() {
    const bool hold = IsHeld();
    // The two pauses overlap: Resume during pause-all still leaves the channel held, so nothing
    // changes yet.
    if (hold == held_) return;
    // Must run while held_ has its old value: going into a hold it adds the time played so far,
    // and coming out it moves the anchor to now so the held time is not counted.
    Rebase();
    held_ = hold;
    if (!UsesSource()) return;
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (hold && state == AL_PLAYING) alSourcePause(source_);
    // Only a paused source goes on; alSourcePlay on one that had already ended would start it
    // again from the beginning.
    if (!hold && state == AL_PAUSED) alSourcePlay(source_);
}

bool AudioChannel::IsHeld() const {
    return paused_ || (device_ != nullptr && device_->IsAllPaused());
}

bool AudioChannel::IsPlaying() const {
    if (UsesSource()) {
        ALint state = AL_STOPPED;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        // A stream that ran dry between two frames goes on at the next one.
        if (stream_ && started_ && stream_->HasMore()) return true;
        return state == AL_PLAYING || state == AL_PAUSED;
    }
    if (!started_) return false;
    return loop_ || SilentPosition() < ClipLength();
}

double AudioChannel::time() const {
    if (!IsPlaying()) return 0.0;
    if (stream_ && source_ != 0) {
        const double seconds = static_cast<double>(stream_->Position()) / clip_->sampleRate();
        const double length = ClipLength();
        // A length of zero would make fmod return NaN.
        if (length <= 0.0) return 0.0;
        return loop_ ? std::fmod(seconds, length) : std::min(seconds, length);
    }
    if (UsesSource()) {
        ALfloat offset = 0.0f;
        alGetSourcef(source_, AL_SEC_OFFSET, &offset);
        return offset;
    }
    const double length = ClipLength();
    if (length <= 0.0) return 0.0;
    const double position = SilentPosition();
    // The silent position keeps growing over laps: 7.5 s into a looping 3 s clip reads as 1.5.
    return loop_ ? std::fmod(position, length) : std::min(position, length);
}

double AudioChannel::SilentPosition() const {
    if (held_) return position_;
    return position_ + (Now() - anchor_) * pitch_;
}

void AudioChannel::Rebase() {
    // Reads the old anchor, so it has to come before the anchor moves.
    position_ = SilentPosition();
    anchor_ = Now();
}

double AudioChannel::ClipLength() const { return clip_ != nullptr ? clip_->length() : 0.0; }

double AudioChannel::Now() const { return device_ != nullptr ? device_->now() : 0.0; }

} // namespace quillmere::platform

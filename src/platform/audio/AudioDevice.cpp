#include "platform/audio/AudioDevice.h"

#include "platform/Log.h"
#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioClip.h"
#include "platform/Worker.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

namespace quillmere::platform {

namespace {

/// The device that holds OpenAL's current context, if any.
AudioDevice* gLiveDevice = nullptr;
/// The device opened last and still open (silent or not).
AudioDevice* gCurrentDevice = nullptr;

/// The default output and a context on it; either is null when it failed.
std::pair<void*, void*> OpenDefault() {
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device != nullptr ? alcCreateContext(device, nullptr) : nullptr;
    return {device, context};
}

void CloseUnused(std::pair<void*, void*> made) {
    if (made.second != nullptr) alcDestroyContext(static_cast<ALCcontext*>(made.second));
    if (made.first != nullptr) alcCloseDevice(static_cast<ALCdevice*>(made.first));
}

} // namespace

AudioDevice::Opening::Opening() {
    // Without a thread (the browser build has none) the opening waits for Open.
    if (auto started = StartOnWorker(&OpenDefault)) result_ = std::move(*started);
    else result_ = std::async(std::launch::deferred, OpenDefault);
}

AudioDevice::Opening::~Opening() {
    // One left for Open and never taken is not opened at all.
    if (result_.valid() && result_.wait_for(std::chrono::seconds(0)) == std::future_status::deferred) return;
    CloseUnused(Take());
}

std::pair<void*, void*> AudioDevice::Opening::Take() {
    if (!result_.valid()) return {nullptr, nullptr};
    return result_.get();
}

AudioDevice::~AudioDevice() {
    Close();
    // Channels still alive keep a pointer to us; they must be gone by now,
    // but never leave one pointing at a dead device.
    for (AudioChannel* channel : channels_) channel->device_ = nullptr;
}

AudioDevice* AudioDevice::Current() { return gCurrentDevice; }

void AudioDevice::Open(bool headless, Opening* opening) {
    if (open_) return;
    // An opening already taken over (or never begun) leaves the opening to us.
    const bool opened = opening != nullptr && opening->result_.valid();
    std::pair<void*, void*> made = opened ? opening->Take() : std::pair<void*, void*>{nullptr, nullptr};
    open_ = true;
    gCurrentDevice = this;
    if (headless || gLiveDevice != nullptr) {
        CloseUnused(made);
        return GoSilent(headless ? "headless" : "another audio device is open");
    }

    if (!opened) made = OpenDefault();
    auto* device = static_cast<ALCdevice*>(made.first);
    auto* context = static_cast<ALCcontext*>(made.second);
    if (device == nullptr) return GoSilent("no default output");
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context != nullptr) alcDestroyContext(context);
        alcCloseDevice(device);
        return GoSilent("cannot create a context");
    }
    device_ = device;
    context_ = context;
    gLiveDevice = this;
    alListenerf(AL_GAIN, masterVolume_);
    Log::Info(std::string("Audio: opened ") + alcGetString(device, ALC_DEVICE_SPECIFIER));
}

void AudioDevice::GoSilent(const char* reason) {
    Log::Info(std::string("Audio: no device, running silent (") + reason + ")");
}

void AudioDevice::Close() {
    if (!open_) return;
    // Sources first: a buffer still attached to a source cannot be deleted.
    for (AudioChannel* channel : channels_) channel->Detach();
    if (context_ != nullptr) {
        for (auto& [key, cached] : buffers_) {
            if (cached.buffer != 0) alDeleteBuffers(1, &cached.buffer);
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(context_));
        alcCloseDevice(static_cast<ALCdevice*>(device_));
        gLiveDevice = nullptr;
    }
    buffers_.clear();
    context_ = nullptr;
    device_ = nullptr;
    open_ = false;
    allPaused_ = false;
    if (gCurrentDevice == this) gCurrentDevice = nullptr;
}

void AudioDevice::Update(double realTimeSeconds) {
    now_ = std::max(now_, realTimeSeconds);
    if (IsSilent()) return;
    for (AudioChannel* channel : channels_) channel->Pump();
}

void AudioDevice::SetMasterVolume(float volume) {
    if (std::isnan(volume)) return;
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (!IsSilent()) alListenerf(AL_GAIN, masterVolume_);
}

void AudioDevice::PauseAll() {
    if (allPaused_) return;
    allPaused_ = true;
    for (AudioChannel* channel : channels_) channel->ApplyHold();
}

void AudioDevice::ResumeAll() {
    if (!allPaused_) return;
    allPaused_ = false;
    for (AudioChannel* channel : channels_) channel->ApplyHold();
}

void AudioDevice::Register(AudioChannel& channel) { channels_.push_back(&channel); }

void AudioDevice::Unregister(AudioChannel& channel) { std::erase(channels_, &channel); }

unsigned int AudioDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    if (IsSilent() || clip == nullptr) return 0;
    if (auto found = buffers_.find(clip.get()); found != buffers_.end()) return found->second.buffer;

    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("Audio: cannot make a buffer for clip '" + clip->name() + "'");
        buffer = 0;
    }
    const ALenum format = clip->channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    const auto bytes = static_cast<ALsizei>(clip->samples().size() * sizeof(std::int16_t));
    if (buffer != 0) {
        alBufferData(buffer, format, clip->samples().data(), bytes, clip->sampleRate());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            buffer = 0;
            Log::Error("Audio: cannot fill the buffer of clip '" + clip->name() + "'");
        }
    }
    // A failure is cached too: the clip then plays silent without a new error every time.
    buffers_.emplace(clip.get(), CachedBuffer{clip, buffer});
    return buffer;
}

} // namespace quillmere::platform

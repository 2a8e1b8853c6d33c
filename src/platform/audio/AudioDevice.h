#pragma once

#include <future>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace quillmere::platform {

class AudioChannel;
class AudioClip;

/// The process's sound output: OpenAL Soft's default device and one context.
/// When there is no device, opening it fails, or the engine runs headless, the
/// device is silent: nothing is heard, but every channel keeps its state and
/// "plays" for its clip's length measured on the time given to Update, so the
/// game behaves the same with or without sound.
///
/// Ownership: the device owns the OpenAL device, context and one buffer per
/// clip played (made on first use, freed by Close). Channels are owned by
/// whoever makes them; they must not outlive the device object. Closing the
/// device while channels exist stops them and turns them silent.
/// Only one device can be open at a time in the process (OpenAL's current
/// context is process-wide); a second one opens silent.
class AudioDevice final {
public:
    AudioDevice() = default;
    ~AudioDevice();

    /// The device opened last and not yet closed (silent or not), for the
    /// game's sound manager; null when none is open.
    static AudioDevice* Current();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Opening the default output takes a while (OpenAL probes the system's
    /// sound servers): an Opening does it on a worker thread from the moment
    /// it is made, so that the caller makes its window meanwhile, and Open
    /// takes the result over. The worker makes only the OpenAL device and
    /// its context; everything else (making it current, the log) is done by
    /// Open, on the caller's thread. An opening never taken over is closed.
    class Opening final {
    public:
        Opening();
        ~Opening();
        Opening(const Opening&) = delete;
        Opening& operator=(const Opening&) = delete;

    private:
        friend class AudioDevice;
        /// Waits for the worker; the device and context it made (either may be null).
        std::pair<void*, void*> Take();
        std::future<std::pair<void*, void*>> result_;
    };

    /// Opens the default output, or goes silent (headless = true forces that)
    /// and logs one info line "Audio: no device, running silent (reason)".
    /// Does nothing when already open. Channels made before Open stay silent.
    /// With an opening, takes over the device it made instead of opening one.
    void Open(bool headless, Opening* opening = nullptr);
    /// Stops and silences every channel, frees the buffers and the context.
    void Close();

    bool IsOpen() const { return open_; }
    /// True when nothing is heard (also before Open and after Close).
    bool IsSilent() const { return context_ == nullptr; }

    /// Called by the engine every frame with the wall time in seconds (never
    /// scaled, so sounds go on while the game is paused). It is the clock of
    /// silent channels; a value earlier than the last one is ignored.
    void Update(double realTimeSeconds);
    /// The last time given to Update, seconds.
    double now() const { return now_; }

    /// Gain applied on top of every channel's volume, 0..1 (clamped; NaN is ignored).
    void SetMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }

    /// Holds every channel where it is (the app went to the background) and
    /// lets them go on again; a channel paused on its own stays paused.
    void PauseAll();
    void ResumeAll();
    bool IsAllPaused() const { return allPaused_; }

private:
    friend class AudioChannel;

    void Register(AudioChannel& channel);
    void Unregister(AudioChannel& channel);
    /// The OpenAL buffer of a clip, made on first use; 0 when silent or when
    /// the buffer cannot be made. Keeps the clip alive until Close.
    unsigned int BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void GoSilent(const char* reason);

    struct CachedBuffer {
        std::shared_ptr<const AudioClip> clip;
        unsigned int buffer = 0;
    };

    bool open_ = false;
    bool allPaused_ = false;
    double now_ = 0.0;
    float masterVolume_ = 1.0f;
    void* device_ = nullptr;  // ALCdevice*, kept opaque so callers need no OpenAL headers
    void* context_ = nullptr; // ALCcontext*
    std::vector<AudioChannel*> channels_;
    std::map<const AudioClip*, CachedBuffer> buffers_;
};

} // namespace quillmere::platform

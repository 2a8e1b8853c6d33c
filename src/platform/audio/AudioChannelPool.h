#pragma once

#include "platform/audio/AudioChannel.h"

#include <memory>
#include <vector>

namespace quillmere::platform {

class AudioDevice;

/// A fixed set of sound-effect channels, made once; playing never makes new
/// ones. A full pool is normal: the caller drops the sound.
class AudioChannelPool final {
public:
    /// Makes count channels on the device (a negative count makes none).
    AudioChannelPool(AudioDevice& device, int count);

    /// The first channel, in pool order, that is not playing; nullptr when all are busy.
    AudioChannel* FirstFree();

    int size() const { return static_cast<int>(channels_.size()); }
    /// The channel at index, 0 <= index < size().
    AudioChannel& at(int index) { return *channels_.at(static_cast<std::size_t>(index)); }

private:
    // unique_ptr: the device keeps the address of every channel.
    std::vector<std::unique_ptr<AudioChannel>> channels_;
};

} // namespace quillmere::platform

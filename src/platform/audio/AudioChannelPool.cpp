/*
 * Creates its channels up front and scans them from the start for an idle one; a channel paused
 * mid-sound counts as busy.
 */
#include "platform/audio/AudioChannelPool.h"

namespace quillmere::platform {

AudioChannelPool::AudioChannelPool(AudioDevice& device, int count) {
    for (int i = 0; i < count; ++i) channels_.push_back(std::make_unique<AudioChannel>(device));
}

AudioChannel* AudioChannelPool::FirstFree() {
    for (const std::unique_ptr<AudioChannel>& channel : channels_) {
        if (!channel->IsPlaying()) return channel.get();
    }
    return nullptr;
}

} // namespace quillmere::platform

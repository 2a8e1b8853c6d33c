#pragma once

#include "platform/GameObject.h"
#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioChannelPool.h"
#include "platform/audio/AudioClip.h"
#include "shell/AudioManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quillmere::testing {

/// How many of the audio manager's effect channels are playing the clip named clip.
inline int ChannelsPlaying(AudioManager& audio, const std::string& clip) {
    int playing = 0;
    for (int i = 0; i < audio.sfxPlayers->size(); ++i) {
        const platform::AudioChannel& channel = audio.sfxPlayers->at(i);
        playing += channel.IsPlaying() && channel.clip() && channel.clip()->name() == clip;
    }
    return playing;
}

/// An audio manager on object, woken once its effect list holds seven short
/// quiet clips named "s0" to "s6", for tests that ask which effect was heard.
inline AudioManager& MakeNumberedEffects(platform::GameObject& object) {
    object.SetActive(false);
    AudioManager& audio = object.AddComponent<AudioManager>();
    for (int i = 0; i < 7; ++i) {
        const std::string name = "s" + std::to_string(i);
        audio.soundEffects.push_back({name, platform::AudioClip::FromPcm(name, 1000, 1, std::vector<std::int16_t>(1000, 100))});
    }
    object.SetActive(true);
    return audio;
}

} // namespace quillmere::testing

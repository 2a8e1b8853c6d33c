#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillmere::platform {

/// A decoded sound: interleaved signed 16-bit PCM, mono or stereo, kept in
/// memory for the whole scene (it is the source of the clip's OpenAL buffer).
/// Immutable once made; shared between channels through shared_ptr<const>.
///
/// An .ogg file (the music) is only opened and measured when it is loaded.
/// A channel plays it in pieces from the file (streamFile()); its samples
/// are only decoded whole if they are asked for, so loading a template that
/// names six tracks costs no decoding, and starting a track costs a fraction
/// of a second of it.
class AudioClip final {
public:
    /// Decodes a .wav (any format SDL reads, converted to 16-bit) or an .ogg
    /// (Vorbis) file. Throws std::runtime_error naming the file when it cannot
    /// be read, is not of a known kind, or has more than two channels.
    static std::shared_ptr<const AudioClip> LoadFile(const std::filesystem::path& path);

    /// Wraps samples already decoded (interleaved, channels 1 or 2,
    /// sampleRate > 0). Throws std::invalid_argument otherwise.
    static std::shared_ptr<const AudioClip> FromPcm(std::string name, int sampleRate, int channels,
                                                    std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    /// Seconds of sound at pitch 1.
    double length() const { return length_; }
    /// Frames per second.
    int sampleRate() const { return sampleRate_; }
    /// 1 (mono) or 2 (stereo).
    int channels() const { return channels_; }
    /// Interleaved samples; frames = samples().size() / channels(). Decodes
    /// them first when that was left for later; data found corrupt then is
    /// logged and the clip keeps what was read before it.
    const std::vector<std::int16_t>& samples() const;
    /// The samples are in memory (not left to decode on first use).
    bool decoded() const { return !decode_; }
    /// The Ogg Vorbis file the clip was read from, which a channel plays in
    /// pieces (AudioStream) rather than decoding it whole; empty otherwise.
    const std::filesystem::path& streamFile() const { return streamFile_; }

private:
    friend class AudioClipDecoding;
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    std::string name_;
    int sampleRate_;
    int channels_;
    double length_;
    mutable std::vector<std::int16_t> samples_;
    /// Decodes the samples into samples_ on first use; empty once done.
    mutable std::function<void(std::vector<std::int16_t>&)> decode_;
    std::filesystem::path streamFile_;
};

} // namespace quillmere::platform

/*
 * Turns sound files or ready samples into clips of 16-bit PCM. LoadFile chooses by extension: a
 * WAV is converted at once and goes through FromPcm, while an Ogg Vorbis file is only measured and
 * its clip given a decoder to run later. The first call of samples() runs that decoder and fills
 * the clip's mutable vector without a lock, so it must not happen on two threads at once. Loading
 * errors are thrown with the file's path; errors in the delayed decoding are logged.
 */
#include "platform/audio/AudioClip.h"

#include "platform/Log.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <stdexcept>

namespace quillmere::platform {

namespace {

// Being noreturn lets LoadFile end in a call to this without a return value.
[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& reason) {
    throw std::runtime_error("Audio clip '" + path.string() + "': " + reason);
}

std::string LowerExtension(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // The unsigned char parameter matters: tolower is undefined for negative char values other
    // than EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

/// Frees what SDL_LoadWAV allocated on every way out.
struct WavBuffer {
    Uint8* data = nullptr;
    Uint32 length = 0;
    // SDL_FreeWAV ignores null, which data still holds when the load fails.
    ~WavBuffer() { SDL_FreeWAV(data); }
};

std::shared_ptr<const AudioClip> LoadWav(const std::filesystem::path& path, std::string name) {
    SDL_AudioSpec spec{};
    WavBuffer wav;
    if (SDL_LoadWAV(path.string().c_str(), &spec, &wav.data, &wav.length) == nullptr) {
        Fail(path, std::string("cannot read WAV: ") + SDL_GetError());
    }
    // OpenAL takes 16-bit mono or stereo; anything else is converted here once.
    const Uint8 targetChannels = spec.channels == 1 ? 1 : 2;
    SDL_AudioCVT cvt;
    // Source and target rate are the same, so only sample format and channel count change. The
    // result is negative on error, 0 when nothing needs converting and 1 when SDL_ConvertAudio
    // must run.
    const int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, targetChannels,
                                        spec.freq);
    if (built < 0) Fail(path, std::string("cannot convert WAV: ") + SDL_GetError());

    // SDL converts in place, so the buffer must hold the largest intermediate size: 1000 bytes
    // with a len_mult of 2 need 2000.
    std::vector<Uint8> bytes(static_cast<std::size_t>(wav.length) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::copy(wav.data, wav.data + wav.length, bytes.begin());
    std::size_t outBytes = wav.length;
    if (built == 1) {
        cvt.buf = bytes.data();
        cvt.len = static_cast<int>(wav.length);
        if (SDL_ConvertAudio(&cvt) != 0) Fail(path, std::string("cannot convert WAV: ") + SDL_GetError());
        // The converted size can be smaller than the space reserved for it.
        outBytes = static_cast<std::size_t>(cvt.len_cvt);
    }
    // The division drops an odd last byte: 2001 bytes give 1000 samples.
    std::vector<std::int16_t> samples(outBytes / sizeof(std::int16_t));
    std::copy_n(bytes.data(), samples.size() * sizeof(std::int16_t), reinterpret_cast<Uint8*>(samples.data()));
    return AudioClip::FromPcm(std::move(name), spec.freq, targetChannels, std::move(samples));
}

/// Closes the vorbisfile handle on every way out.
struct OggFile {
    OggVorbis_File file{};
    bool open = false;
    ~OggFile() {
        if (open) ov_clear(&file);
    }
};

/// Opens the file and reads its stream info; throws naming the file.
void OpenOgg(const std::filesystem::path& path, OggFile& ogg, int& channels, int& rate) {
    const int opened = ov_fopen(path.string().c_str(), &ogg.file);
    if (opened != 0) Fail(path, "not a readable Ogg Vorbis file (error " + std::to_string(opened) + ")");
    // Set only after a successful open, so that the destructor does not clear a handle that never
    // opened.
    ogg.open = true;
    const vorbis_info* info = ov_info(&ogg.file, -1);
    if (info == nullptr) Fail(path, "Ogg Vorbis file without stream info");
    if (info->channels < 1 || info->channels > 2) {
        Fail(path, "Ogg Vorbis with " + std::to_string(info->channels) + " channels (only mono and stereo)");
    }
    channels = info->channels;
    rate = static_cast<int>(info->rate);
}

/// Decodes the whole stream; throws naming the file on corrupt data.
void DecodeOgg(const std::filesystem::path& path, std::vector<std::int16_t>& samples) {
    OggFile ogg;
    int channels = 0;
    int rate = 0;
    OpenOgg(path, ogg, channels, rate);
    const ogg_int64_t frames = ov_pcm_total(&ogg.file, -1);
    // ov_pcm_total counts frames, hence the factor for channels, and is negative when the length
    // is unknown. It only sizes the reservation; the loop below finds the real end.
    if (frames > 0) samples.reserve(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    char chunk[16384];
    int section = 0;
    for (;;) {
        // Asks for signed 16-bit samples in the machine's byte order. The result is in bytes and
        // may be less than a full chunk: 4096 bytes are 2048 samples, or 1024 stereo frames.
        const long got = ov_read(&ogg.file, chunk, sizeof chunk, SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0, 2, 1, &section);
        if (got == 0) break;
        // The vector belongs to the caller, so the chunks decoded before the error stay in it.
        if (got < 0) Fail(path, "corrupt Ogg Vorbis data (error " + std::to_string(got) + ")");
        const std::size_t start = samples.size();
        samples.resize(start + static_cast<std::size_t>(got) / sizeof(std::int16_t));
        std::copy_n(chunk, static_cast<std::size_t>(got), reinterpret_cast<char*>(samples.data() + start));
    }
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
}

} // namespace

/// Makes clips whose samples wait for their first use.
class AudioClipDecoding final {
public:
    static std::shared_ptr<const AudioClip> Ogg(const std::filesystem::path& path, std::string name) {
        int channels = 0;
        int rate = 0;
        ogg_int64_t frames = 0;
        {
            // The scope closes the file once it is measured; decoding opens it again by path.
            OggFile ogg;
            OpenOgg(path, ogg, channels, rate);
            frames = std::max<ogg_int64_t>(0, ov_pcm_total(&ogg.file, -1));
        }
        // Plain new, because make_shared cannot reach the private constructor.
        auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), rate, channels, {}));
        // The constructor saw no samples and set 0, so the measured length replaces it: 441000
        // frames at 44100 Hz are 10 s.
        clip->length_ = static_cast<double>(frames) / rate;
        clip->streamFile_ = path;
        // Captures the path and not the clip: a shared_ptr to the clip inside its own member would
        // keep it alive forever.
        clip->decode_ = [path](std::vector<std::int16_t>& samples) {
            try {
                DecodeOgg(path, samples);
            } catch (const std::exception& error) {
                Log::Error(std::string("Audio: ") + error.what());
            }
        };
        return clip;
    }
};

const std::vector<std::int16_t>& AudioClip::samples() const {
    if (decode_) {
        // The decoder is taken out before it runs, so it runs once even if it fails. The explicit
        // nullptr is needed because a moved-from std::function is left in an unspecified state.
        auto decode = std::move(decode_);
        decode_ = nullptr;
        decode(samples_);
    }
    return samples_;
}

// length_ is declared before samples_ and so is computed before the vector is moved away. 88200
// stereo samples at 44100 Hz are 44100 frames, or 1 s.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels),
      length_(static_cast<double>(samples.size() / static_cast<std::size_t>(channels)) / sampleRate),
      samples_(std::move(samples)) {}

std::shared_ptr<const AudioClip> AudioClip::FromPcm(std::string name, int sampleRate, int channels,
                                                    std::vector<std::int16_t> samples) {
    // Both checks must come before the trimming and the constructor, which divide by these values.
    if (sampleRate <= 0) throw std::invalid_argument("Audio clip '" + name + "': sample rate must be positive");
    if (channels != 1 && channels != 2) throw std::invalid_argument("Audio clip '" + name + "': 1 or 2 channels");
    // Drop a trailing partial frame so the buffer is always whole frames.
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), sampleRate, channels, std::move(samples)));
}

std::shared_ptr<const AudioClip> AudioClip::LoadFile(const std::filesystem::path& path) {
    std::error_code ec;
    // With the error_code overload, a path that cannot be examined gives false instead of a
    // filesystem exception, so it also ends in Fail.
    if (!std::filesystem::is_regular_file(path, ec)) Fail(path, "file not found");
    const std::string ext = LowerExtension(path);
    // Only the stem is kept: "sounds/door.wav" is named "door".
    std::string name = path.stem().string();
    if (ext == ".wav") return LoadWav(path, std::move(name));
    if (ext == ".ogg") return AudioClipDecoding::Ogg(path, std::move(name));
    Fail(path, "unknown sound file kind '" + ext + "' (expected .wav or .ogg)");
}

} // namespace quillmere::platform

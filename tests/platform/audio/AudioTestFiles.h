#pragma once

#include <filesystem>
#include <string>

namespace quillmere::platform::testing {

/// A fresh folder under the system temp folder, removed with everything in it.
class TempDir final {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// Sample encodings of a test WAV file.
enum class WavFormat { U8, S16, F32 };

/// Writes a WAV whose every sample is `level` (-1..1), frames long.
void WriteWav(const std::filesystem::path& file, WavFormat format, int sampleRate, int channels, int frames,
              float level);

/// Writes an Ogg Vorbis file of a sine tone, frames long. Returns false when
/// the Vorbis encoder library is not installed (the caller skips).
bool WriteOgg(const std::filesystem::path& file, int sampleRate, int channels, int frames);

void WriteText(const std::filesystem::path& file, const std::string& text);

} // namespace quillmere::platform::testing

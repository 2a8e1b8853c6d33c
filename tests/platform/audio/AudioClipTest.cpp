/*
 * Checks that audio files decode to 16-bit samples with the right length, rate and channel count,
 * and that unusable ones are refused with an exception. Each file is made on the spot in a
 * temporary folder by the test helpers and then read through AudioClip::LoadFile. Good and bad
 * files are listed as parameter tables, so supporting another format or failure mostly means
 * adding a row.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioTestFiles.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace quillmere::platform {
namespace {

using testing::TempDir;
using testing::WavFormat;

// One tone to write and the length it must report, which is frames / sampleRate: 11025 frames at
// 44100 Hz last 0.25 s, whatever the channel count.
struct WavCase {
    const char* label;
    WavFormat format;
    int sampleRate;
    int channels;
    int frames;
    double length;
};

class AudioClipWavTest : public ::testing::TestWithParam<WavCase> {};

// Every WAV encoding the game may ship ends up as 16-bit samples of the same
// level and keeps its length, rate and channel count.
TEST_P(AudioClipWavTest, DecodesToSixteenBitWithLength) {
    const WavCase& c = GetParam();
    TempDir dir;
    const auto file = dir.path() / "tone.wav";
    testing::WriteWav(file, c.format, c.sampleRate, c.channels, c.frames, 0.5f);

    const auto clip = AudioClip::LoadFile(file);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_NEAR(clip->length(), c.length, 1e-9);
    EXPECT_EQ(clip->sampleRate(), c.sampleRate);
    EXPECT_EQ(clip->channels(), c.channels);
    // Samples are counted per channel: 22050 stereo frames give 44100 values.
    ASSERT_EQ(clip->samples().size(), static_cast<std::size_t>(c.frames * c.channels));
    // Half of full scale is 0.5 * 32768 = 16384. The tolerance leaves room for 8-bit input, whose
    // steps are 256 apart at 16 bits. Looking at both ends also catches header bytes read as sound
    // or a tail cut short.
    EXPECT_NEAR(clip->samples().front(), 16384, 200);
    EXPECT_NEAR(clip->samples().back(), 16384, 200);
}

INSTANTIATE_TEST_SUITE_P(Formats, AudioClipWavTest,
                         ::testing::Values(WavCase{"U8Mono", WavFormat::U8, 8000, 1, 4000, 0.5},
                                           WavCase{"S16Stereo", WavFormat::S16, 22050, 2, 22050, 1.0},
                                           WavCase{"F32Mono", WavFormat::F32, 44100, 1, 11025, 0.25}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(AudioClipTest, DecodesOggVorbisWithLength) {
    TempDir dir;
    const auto file = dir.path() / "music.ogg";
    if (!testing::WriteOgg(file, 22050, 2, 11025)) GTEST_SKIP() << "no Vorbis encoder installed";

    const auto clip = AudioClip::LoadFile(file);
    EXPECT_EQ(clip->name(), "music");
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_NEAR(clip->length(), 0.5, 1e-9);
    // Vorbis is lossy, so exact values cannot be compared; one clearly loud sample is enough to
    // rule out silence.
    bool heard = false;
    for (std::int16_t sample : clip->samples()) heard = heard || sample > 8000;
    EXPECT_TRUE(heard) << "the tone was decoded as silence";
}

struct BadFile {
    const char* label;
    const char* fileName;
    const char* contents; // nullptr: the file is not made
};

class AudioClipBadFileTest : public ::testing::TestWithParam<BadFile> {};

// Content errors surface as exceptions that name the file, so the loader's
// log line tells the designer which asset is broken.
TEST_P(AudioClipBadFileTest, ThrowsNamingTheFile) {
    const BadFile& c = GetParam();
    TempDir dir;
    const auto file = dir.path() / c.fileName;
    if (c.contents != nullptr) testing::WriteText(file, c.contents);

    try {
        // The error has to come from loading itself, as nothing here asks for the samples.
        AudioClip::LoadFile(file);
        FAIL() << "no error for " << c.label;
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
    }
}

// The rows fail at different stages: opening the file, reading past a plausible signature, finding
// no data at all, and an extension that is not supported.
INSTANTIATE_TEST_SUITE_P(Files, AudioClipBadFileTest,
                         ::testing::Values(BadFile{"Missing", "gone.wav", nullptr},
                                           BadFile{"GarbageOgg", "bad.ogg", "OggS this is not vorbis at all"},
                                           BadFile{"EmptyOgg", "empty.ogg", ""},
                                           BadFile{"GarbageWav", "bad.wav", "RIFF....WAVEnope"},
                                           BadFile{"UnknownKind", "voice.mp3", "ID3"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(AudioClipTest, FromPcmRefusesWhatOpenAlCannotPlay) {
    // A rate of 0 would leave the length undefined, and the six channels below are neither mono
    // nor stereo.
    EXPECT_THROW(AudioClip::FromPcm("x", 0, 1, {}), std::invalid_argument);
    EXPECT_THROW(AudioClip::FromPcm("x", 8000, 6, {}), std::invalid_argument);
    // A trailing half frame is dropped rather than read past.
    EXPECT_EQ(AudioClip::FromPcm("x", 8000, 2, {1, 2, 3})->samples().size(), 2u);
}

} // namespace
} // namespace quillmere::platform

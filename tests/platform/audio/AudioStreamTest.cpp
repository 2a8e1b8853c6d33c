#include "platform/audio/AudioChannel.h"

#include "platform/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioTestFiles.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace quillmere::platform {
namespace {

using testing::TempDir;

constexpr int kRate = 11025;
constexpr int kFrames = 3307; // 0.3 s: one piece of a quarter second and a short one

ALint Queued(const AudioChannel& channel) {
    ALint queued = 0;
    alGetSourcei(channel.alSource(), AL_BUFFERS_QUEUED, &queued);
    return queued;
}

class AudioStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::StartCapture();
        device_.Open(false);
        if (device_.IsSilent()) GTEST_SKIP() << "no OpenAL device (the null backend is missing)";
        file_ = dir_.path() / "track.ogg";
        if (!testing::WriteOgg(file_, kRate, 1, kFrames)) GTEST_SKIP() << "no Vorbis encoder installed";
        clip_ = AudioClip::LoadFile(file_);
    }
    void TearDown() override { Log::StopCapture(); }
    /// Real time passes (OpenAL plays on its own) while the frames come, every 10 ms.
    void Frames(double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            now_ += 0.01;
            device_.Update(now_);
        }
    }

    TempDir dir_;
    AudioDevice device_;
    std::filesystem::path file_;
    std::shared_ptr<const AudioClip> clip_;
    double now_ = 0.0;
};

// Music plays from its file in pieces and is never decoded whole: a track
// played once ends, a looping one goes round from its start again.
TEST_F(AudioStreamTest, PlaysInPiecesToTheEndOrRoundAgain) {
    AudioChannel once(device_);
    AudioChannel looping(device_);
    looping.SetLoop(true);
    once.SetClip(clip_);
    looping.SetClip(clip_);
    once.Play();
    looping.Play();
    EXPECT_FALSE(clip_->decoded()) << "no whole decoding to start a track";
    EXPECT_EQ(Queued(once), 2) << "a quarter second and the rest";
    EXPECT_EQ(Queued(looping), 6) << "the loop queued on past the file's end";
    EXPECT_TRUE(once.IsPlaying());

    Frames(0.5);
    EXPECT_FALSE(once.IsPlaying()) << "0.3 s played";
    EXPECT_EQ(once.time(), 0.0);
    EXPECT_TRUE(looping.IsPlaying());
    EXPECT_GE(looping.time(), 0.0);
    EXPECT_LT(looping.time(), clip_->length()) << "the time of a loop stays within the track";
    EXPECT_EQ(Queued(looping), 6) << "refilled as it played";
    EXPECT_FALSE(clip_->decoded());

    // Played again, from the start; stopped, it lets go of its pieces.
    once.Play();
    EXPECT_TRUE(once.IsPlaying());
    EXPECT_LT(once.time(), 0.1);
    once.Stop();
    looping.Stop();
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_FALSE(looping.IsPlaying());
    EXPECT_EQ(Queued(looping), 0);

    // A channel that goes while its track plays takes its pieces off first.
    alGetError();
    {
        AudioChannel going(device_);
        going.SetClip(clip_);
        going.Play();
    }
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

// A file gone between loading and playing: logged naming it, and the track
// "plays" silent for its length, as on a silent device.
TEST_F(AudioStreamTest, AFileThatCannotBeReadPlaysSilent) {
    std::filesystem::remove(file_);
    AudioChannel channel(device_);
    channel.SetClip(clip_);
    channel.Play();
    bool named = false;
    for (const auto& line : Log::Captured()) named = named || line.text.find(file_.string()) != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_TRUE(channel.IsPlaying());
    device_.Update(now_ + 0.1);
    EXPECT_NEAR(channel.time(), 0.1, 1e-6);
    device_.Update(now_ + 0.4);
    EXPECT_FALSE(channel.IsPlaying());
}

} // namespace
} // namespace quillmere::platform

/*
 * Checks that sound channels behave the same whether OpenAL plays them or a silent device merely
 * keeps time. The parameterised tests run on both kinds of device and look at the OpenAL source
 * itself when there is one. The silent tests move the clock by hand through AudioDevice::Update,
 * which makes positions and end times exact. Channels register their sound with the device they
 * are built on, so device-wide pause, volume and closing are tested through them, as is the pool
 * that picks a free channel. The last tests cover an output opened ahead on a worker thread.
 */
#include "platform/audio/AudioChannel.h"

#include "platform/Log.h"
#include "platform/audio/AudioChannelPool.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace quillmere::platform {
namespace {

/// A mono clip of the given length at 1000 frames per second.
std::shared_ptr<const AudioClip> Clip(double seconds) {
    // Each call makes a new clip object, even for equal lengths; the buffer sharing test depends
    // on that. Clip(30) holds 30000 samples, long enough not to run out in real time during a
    // test.
    return AudioClip::FromPcm("tone", 1000, 1, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000), 100));
}

long InfoLinesMentioning(const std::string& text) {
    const auto& lines = Log::Captured();
    return std::count_if(lines.begin(), lines.end(), [&](const LogLine& line) {
        return line.level == LogLevel::Info && line.text.find(text) != std::string::npos;
    });
}

class QuietLog : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::StartCapture();
    }
    void TearDown() override {
        Log::StopCapture();
        Log::SetQuiet(false);
    }
};

/// Runs on OpenAL's default device (the null backend under ctest, which may
/// be missing: then it is silent too) and on a device forced silent.
class AudioChannelTest : public QuietLog, public ::testing::WithParamInterface<bool> {
protected:
    // Capture starts before the device opens, so the lines logged by Open can be checked. This
    // override hides the base SetUp, which therefore has to be called by name.
    void SetUp() override {
        QuietLog::SetUp();
        device_.Open(/*headless=*/GetParam());
    }
    // Guards the direct OpenAL queries: a silent device gives its channels source 0, which has no
    // state to read.
    bool Live() const { return !device_.IsSilent(); }
    static ALint SourceState(const AudioChannel& channel) {
        ALint state = 0;
        alGetSourcei(channel.alSource(), AL_SOURCE_STATE, &state);
        return state;
    }

    AudioDevice device_;
};

TEST_P(AudioChannelTest, VolumeAndPitchReachTheSource) {
    AudioChannel channel(device_);
    EXPECT_EQ(channel.alSource() != 0, Live());
    struct Case {
        float volume, expectedVolume, pitch, expectedPitch;
    };
    // Volume is clamped to 0..1 and pitch to kMinPitch..kMaxPitch, so 1.5 gives 1.0 and a pitch of
    // 0 gives the minimum. The getters must return the clamped value, not the one passed in.
    for (const Case c : {Case{0.25f, 0.25f, 0.8f, 0.8f}, Case{1.5f, 1.0f, 1.3f, 1.3f},
                         Case{-0.5f, 0.0f, 0.0f, AudioChannel::kMinPitch}, Case{0.8f / 3, 0.8f / 3, 40.0f, AudioChannel::kMaxPitch}}) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pitch " << c.pitch);
        channel.SetVolume(c.volume);
        channel.SetPitch(c.pitch);
        EXPECT_FLOAT_EQ(channel.volume(), c.expectedVolume);
        EXPECT_FLOAT_EQ(channel.pitch(), c.expectedPitch);
        if (!Live()) continue;
        // Neither value can really be -1, so a query that fails and writes nothing shows up as a
        // mismatch.
        ALfloat gain = -1, pitch = -1;
        alGetSourcef(channel.alSource(), AL_GAIN, &gain);
        alGetSourcef(channel.alSource(), AL_PITCH, &pitch);
        EXPECT_FLOAT_EQ(gain, c.expectedVolume);
        EXPECT_FLOAT_EQ(pitch, c.expectedPitch);
    }

    // The master volume is the listener's gain, which OpenAL applies on top of each source's own,
    // so no channel needs changing.
    device_.SetMasterVolume(0.4f);
    EXPECT_FLOAT_EQ(device_.masterVolume(), 0.4f);
    if (Live()) {
        ALfloat listener = -1;
        alGetListenerf(AL_GAIN, &listener);
        EXPECT_FLOAT_EQ(listener, 0.4f);
    }
}

TEST_P(AudioChannelTest, PlayStopAndIsPlaying) {
    AudioChannel channel(device_);
    channel.Play();
    EXPECT_FALSE(channel.IsPlaying()) << "nothing to play without a clip";

    channel.SetClip(Clip(30));
    EXPECT_FALSE(channel.IsPlaying());
    channel.Play();
    EXPECT_TRUE(channel.IsPlaying());
    if (Live()) {
        EXPECT_EQ(SourceState(channel), AL_PLAYING);
    }
    channel.Stop();
    EXPECT_FALSE(channel.IsPlaying());
    // Stop rewinds, unlike Pause, which keeps the position.
    EXPECT_DOUBLE_EQ(channel.time(), 0.0);

    channel.Play();
    channel.SetClip(Clip(30));
    EXPECT_FALSE(channel.IsPlaying()) << "a new clip stops the old sound";
}

// Pause holds the sound (the channel stays busy for the pool); pause-all for
// the background does not wake a channel that was paused on its own.
TEST_P(AudioChannelTest, PauseHoldsAndPauseAllRespectsOwnPause) {
    AudioChannel own(device_), other(device_);
    for (AudioChannel* channel : {&own, &other}) {
        channel->SetClip(Clip(30));
        channel->Play();
    }
    own.Pause();
    EXPECT_TRUE(own.IsPlaying());
    EXPECT_TRUE(own.IsPaused());

    device_.PauseAll();
    // A channel held by the device still counts as playing, although its source is paused;
    // otherwise the pool would give it away while the game is in the background.
    EXPECT_TRUE(other.IsPlaying());
    if (Live()) {
        EXPECT_EQ(SourceState(other), AL_PAUSED);
    }
    device_.ResumeAll();
    if (Live()) {
        EXPECT_EQ(SourceState(other), AL_PLAYING);
        EXPECT_EQ(SourceState(own), AL_PAUSED);
    }
    own.Resume();
    EXPECT_FALSE(own.IsPaused());
    if (Live()) {
        EXPECT_EQ(SourceState(own), AL_PLAYING);
    }
}

TEST_P(AudioChannelTest, ChannelsShareOneBufferPerClip) {
    if (!Live()) GTEST_SKIP() << "no OpenAL device";
    const auto clip = Clip(1);
    AudioChannel a(device_), b(device_), c(device_);
    a.SetClip(clip);
    b.SetClip(clip);
    // Same samples but a different clip object, so it gets a buffer of its own: sharing goes by
    // clip, not by content.
    c.SetClip(Clip(1));
    ALint bufferA = 0, bufferB = 0, bufferC = 0;
    alGetSourcei(a.alSource(), AL_BUFFER, &bufferA);
    alGetSourcei(b.alSource(), AL_BUFFER, &bufferB);
    alGetSourcei(c.alSource(), AL_BUFFER, &bufferC);
    EXPECT_NE(bufferA, 0);
    EXPECT_EQ(bufferA, bufferB);
    EXPECT_NE(bufferA, bufferC);
}

TEST_P(AudioChannelTest, ClosingTheDeviceSilencesLiveChannels) {
    AudioChannel channel(device_);
    channel.SetClip(Clip(30));
    channel.Play();
    // The channel outlives the device's output here. Close must take its source away and zero the
    // handle, or later calls would use a source that no longer exists.
    device_.Close();
    EXPECT_FALSE(channel.IsPlaying());
    EXPECT_EQ(channel.alSource(), 0u);
    channel.Play(); // goes on as a silent channel
    EXPECT_TRUE(channel.IsPlaying());
}

TEST_P(AudioChannelTest, PoolHandsOutFreeChannelsInOrderUntilFull) {
    AudioChannelPool pool(device_, 3);
    for (int i = 0; i < 3; ++i) {
        AudioChannel* free = pool.FirstFree();
        ASSERT_EQ(free, &pool.at(i));
        free->SetClip(Clip(30));
        // The 30 s sound keeps this channel busy for the rest of the test, so the next round has
        // to get the following index.
        free->Play();
    }
    EXPECT_EQ(pool.FirstFree(), nullptr);
    pool.at(1).Stop();
    EXPECT_EQ(pool.FirstFree(), &pool.at(1));
    // An empty pool is allowed and simply has nothing to offer.
    EXPECT_EQ(AudioChannelPool(device_, 0).FirstFree(), nullptr);
}

// OpenAL's current context is process-wide, so a second device must not take
// it from the first; it runs silent instead.
TEST_P(AudioChannelTest, SecondDeviceRunsSilentBesideTheFirst) {
    AudioDevice second;
    second.Open(/*headless=*/false);
    // When the first device is forced silent it holds no context, so the second may well open a
    // real output; nothing is claimed about it then.
    if (Live()) {
        EXPECT_TRUE(second.IsSilent());
        EXPECT_TRUE(Log::Contains("another audio device is open", LogLevel::Info));
    }
    // Closing must leave the first device's context current. Creating a channel afterwards proves
    // it, since that needs a working context to get a source.
    second.Close();
    AudioChannel channel(device_);
    EXPECT_EQ(channel.alSource() != 0, Live()) << "closing the second device left the first one working";
}

// The parameter is the headless flag given to Open.
INSTANTIATE_TEST_SUITE_P(Devices, AudioChannelTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ForcedSilent" : "DefaultDevice"; });

/// A silent device, whose clock the test drives.
class SilentAudioTest : public QuietLog {
protected:
    void SetUp() override {
        QuietLog::SetUp();
        device_.Open(/*headless=*/true);
        // The clock starts at 10, not 0, so a channel that forgot to subtract its start time would
        // be caught. Times passed to Update are absolute: 10.5 is half a second after a Play made
        // here.
        device_.Update(10.0);
    }
    AudioDevice device_;
};

TEST_F(SilentAudioTest, OpeningHeadlessLogsSilenceOnce) {
    // SetUp has already opened the device and logged the line, so this second Open must add none.
    device_.Open(true);
    EXPECT_TRUE(device_.IsSilent());
    EXPECT_EQ(InfoLinesMentioning("Audio: no device, running silent"), 1);
}

TEST_F(SilentAudioTest, NonLoopingSoundEndsAtLengthOverPitch) {
    for (float pitch : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(pitch);
        AudioChannel channel(device_);
        channel.SetClip(Clip(1.0));
        channel.SetPitch(pitch);
        // The clock runs on from one pitch to the next, so each round measures from its own start.
        const double start = device_.now();
        channel.Play();
        // At pitch 2 the 1 s clip ends after 0.5 s; 0.01 s earlier its position is 0.98, because
        // the position moves at the speed of the pitch.
        device_.Update(start + 1.0 / pitch - 0.01);
        EXPECT_TRUE(channel.IsPlaying());
        EXPECT_NEAR(channel.time(), 1.0 - 0.01 * pitch, 1e-6);
        device_.Update(start + 1.0 / pitch + 0.01);
        EXPECT_FALSE(channel.IsPlaying());
        EXPECT_DOUBLE_EQ(channel.time(), 0.0);
    }
}

TEST_F(SilentAudioTest, PitchChangeMidSoundKeepsThePosition) {
    AudioChannel channel(device_);
    channel.SetClip(Clip(1.0));
    channel.Play();
    device_.Update(10.5);
    // The position reached so far must be kept at the old pitch: 0.5 s, then 0.9 s at half speed
    // adds 0.45, giving 0.95. Applying the new pitch to the whole 1.4 s would give 0.7.
    channel.SetPitch(0.5f); // the second half now takes one second
    device_.Update(11.4);
    EXPECT_NEAR(channel.time(), 0.95, 1e-6);
    device_.Update(11.51);
    EXPECT_FALSE(channel.IsPlaying());
}

TEST_F(SilentAudioTest, LoopingNeverEndsUntilMadeNonLooping) {
    AudioChannel channel(device_);
    channel.SetClip(Clip(2.0));
    channel.SetLoop(true);
    channel.Play();
    device_.Update(10.0 + 1000.5);
    EXPECT_TRUE(channel.IsPlaying());
    // 1000.5 s into a 2 s loop is 500 laps and 0.5 s.
    EXPECT_NEAR(channel.time(), 0.5, 1e-6);
    // The laps already played must not count as elapsed length, or the sound would end at once.
    // The current lap began at 1000 s, so it ends at 1002 s.
    channel.SetLoop(false); // finishes the lap it is in
    device_.Update(10.0 + 1001.9);
    EXPECT_TRUE(channel.IsPlaying());
    device_.Update(10.0 + 1002.1);
    EXPECT_FALSE(channel.IsPlaying());
}

TEST_F(SilentAudioTest, PausedTimeDoesNotCount) {
    AudioChannel channel(device_);
    channel.SetClip(Clip(1.0));
    channel.Play();
    device_.Update(10.4);
    channel.Pause();
    device_.Update(15.0);
    EXPECT_TRUE(channel.IsPlaying());
    EXPECT_NEAR(channel.time(), 0.4, 1e-6);
    // Resumed and held again at the same moment, 15.0, so the wait until 20.0 adds nothing. From
    // 20.0 the remaining 0.6 s run, ending at 20.6.
    channel.Resume();
    device_.PauseAll();
    device_.Update(20.0);
    EXPECT_NEAR(channel.time(), 0.4, 1e-6);
    device_.ResumeAll();
    device_.Update(20.5);
    EXPECT_NEAR(channel.time(), 0.9, 1e-6);
    device_.Update(20.7);
    EXPECT_FALSE(channel.IsPlaying());
}

TEST_F(SilentAudioTest, FinishedChannelIsFreeAgain) {
    AudioChannelPool pool(device_, 2);
    pool.at(0).SetClip(Clip(3.0));
    pool.at(1).SetClip(Clip(1.0));
    pool.at(0).Play();
    pool.at(1).Play();
    EXPECT_EQ(pool.FirstFree(), nullptr);
    // The 1 s sound ended at 11.0 while the 3 s one runs until 13.0, so index 1 is free first. At
    // 13.5 both are free and the lower index wins.
    device_.Update(11.5);
    EXPECT_EQ(pool.FirstFree(), &pool.at(1));
    device_.Update(13.5);
    EXPECT_EQ(pool.FirstFree(), &pool.at(0));
}

} // namespace
} // namespace quillmere::platform

namespace quillmere::platform {
namespace {

// The output opened on a worker thread (while the game makes its window) is
// taken over by Open on this thread and works as one opened here; an opening
// not taken over (headless, a device already live, never asked for) is
// closed, and leaves the way free for the next device.
class AudioOpeningTest : public QuietLog {};

TEST_F(AudioOpeningTest, AnOutputOpenedOnAWorkerIsTakenOverOrClosed) {
    {
        AudioDevice::Opening unused;
        AudioDevice headless;
        // A headless device wants no output, so it must stay silent even when one is offered.
        headless.Open(/*headless=*/true, &unused);
        EXPECT_TRUE(headless.IsSilent());
    }
    { AudioDevice::Opening neverAsked; }

    AudioDevice device;
    AudioDevice::Opening opening;
    device.Open(/*headless=*/false, &opening);
    AudioDevice here;
    here.Open(/*headless=*/false);
    // Checked before the skip because it holds either way: the second device is silent if the
    // first is live, and also if no output can be opened.
    EXPECT_TRUE(here.IsSilent()) << "one live device at a time, whichever thread opened it";
    here.Close();
    if (device.IsSilent()) GTEST_SKIP() << "no OpenAL device (the null backend is missing)";
    EXPECT_TRUE(Log::Contains("Audio: opened", LogLevel::Info));
    AudioChannel channel(device);
    EXPECT_NE(channel.alSource(), 0u);
    channel.SetClip(Clip(0.5));
    channel.Play();
    EXPECT_TRUE(channel.IsPlaying());
    // Declared last, so it is destroyed first, while `device` and `channel` are still in use.
    AudioDevice::Opening second;
    device.Open(false, &second); // already open: the second opening is closed by its own end
    EXPECT_FALSE(device.IsSilent());
}

} // namespace
} // namespace quillmere::platform

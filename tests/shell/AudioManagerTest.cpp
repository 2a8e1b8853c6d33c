/*
 * Exercises the audio manager on the fixture's device with three sound channels, reading the
 * outcome from the players themselves: whether they play, and with which clip, volume, pitch and
 * time. Time passes only when a test runs frames, so checks made right after a call see its
 * immediate effect. The frame counts fit a step of about 0.02 s, with 50 frames to a second.
 */
#include "ShellFixture.h"

#include "platform/Random.h"

namespace quillmere::testing {
namespace {

class AudioManagerTest : public ShellTest {
protected:
    AudioManagerTest() : audio_(MakeAudio(3)) {}
    int Busy() {
        int busy = 0;
        // IsPlaying adds 0 or 1. Only the sound channels are counted, not the ambient or event
        // player.
        for (int i = 0; i < audio_.sfxPlayers->size(); ++i) busy += audio_.sfxPlayers->at(i).IsPlaying();
        return busy;
    }
    AudioManager& audio_;
};

TEST_F(AudioManagerTest, CreationStartsTheDefaultTrackOnTheAppDevice) {
    EXPECT_EQ(audio_.device(), &device_);
    EXPECT_EQ(AudioManager::Instance(), &audio_);
    EXPECT_TRUE(audio_.ambientPlayer->IsPlaying());
    EXPECT_EQ(audio_.ambientPlayer->clip()->name(), "m0");
    EXPECT_FLOAT_EQ(audio_.ambientPlayer->volume(), 0.8f * 0.6f);
}

// No frames run between the calls, so each sound still holds its channel and the next one lands in
// the following channel: 0, 1, then 2. A clip passed directly plays at a third of the volume an
// index gets.
TEST_F(AudioManagerTest, EachPlayFormHasItsVolumeAndPitch) {
    audio_.globalVolume = 0.8f;
    audio_.sfxVolume = 1.0f;
    audio_.PlaySound(0);
    EXPECT_FLOAT_EQ(audio_.sfxPlayers->at(0).volume(), 0.8f);
    EXPECT_FLOAT_EQ(audio_.sfxPlayers->at(0).pitch(), 1.0f);
    audio_.PlaySound(Clip("door"));
    EXPECT_FLOAT_EQ(audio_.sfxPlayers->at(1).volume(), 0.8f / 3.0f);
    audio_.PlaySoundWithRPitch(3);
    EXPECT_FLOAT_EQ(audio_.sfxPlayers->at(2).volume(), 0.8f);
    EXPECT_GE(audio_.sfxPlayers->at(2).pitch(), 0.8f);
    EXPECT_LE(audio_.sfxPlayers->at(2).pitch(), 1.3f);
}

TEST_F(AudioManagerTest, AFullPoolDropsTheSoundWithoutInterruptingAny) {
    audio_.PlaySound(0);
    audio_.PlaySound(1);
    audio_.PlaySound(3);
    ASSERT_EQ(Busy(), 3);
    // Both forms, by index and by clip, are tried against the full pool.
    audio_.PlaySound(2);
    audio_.PlaySoundWithRPitch(Clip("extra"));
    for (int i = 0; i < 3; ++i) EXPECT_NE(audio_.sfxPlayers->at(i).clip()->name(), "s2");
    EXPECT_EQ(audio_.sfxPlayers->at(2).clip()->name(), "s3");

    Run(55); // the one-second clips end: their channels are free again
    EXPECT_EQ(Busy(), 0);
    audio_.PlaySound(2);
    EXPECT_EQ(audio_.sfxPlayers->at(0).clip()->name(), "s2");
}

TEST_F(AudioManagerTest, UpdateVolumeReachesSoundsAlreadyPlaying) {
    audio_.PlaySound(0);
    audio_.globalVolume = 0.5f;
    audio_.sfxVolume = 0.5f;
    audio_.ambientVolume = 1.0f;
    audio_.UpdateVolume();
    // Volumes are products: 0.5 global times 0.5 for sounds gives 0.25, 0.5 times 1.0 gives 0.5
    // for the ambient track, and the event player gets a sixth of the sound volume.
    EXPECT_FLOAT_EQ(audio_.sfxPlayers->at(0).volume(), 0.25f);
    EXPECT_FLOAT_EQ(audio_.ambientPlayer->volume(), 0.5f);
    EXPECT_FLOAT_EQ(audio_.eventPlayer->volume(), 0.25f / 6.0f);
}

TEST_F(AudioManagerTest, SetTrackRestartsEvenTheSameTrack) {
    Run(50);
    // The track must be well under way first, or a restart could not be told from no restart.
    ASSERT_GT(audio_.ambientPlayer->time(), 0.5);
    audio_.SetTrack(0);
    EXPECT_DOUBLE_EQ(audio_.ambientPlayer->time(), 0.0);
    audio_.SetTrack(1);
    EXPECT_EQ(audio_.ambientPlayer->clip()->name(), "m1");
    audio_.SetTrack(9); // not in the list: silence, not a crash
    EXPECT_FALSE(audio_.ambientPlayer->IsPlaying());
}

TEST_F(AudioManagerTest, EventSoundStartsOnceAndStops) {
    audio_.SetEventSound(Clip("event"));
    EXPECT_FALSE(audio_.eventPlayer->IsPlaying());
    audio_.PlayEventSound();
    Run(10);
    const double played = audio_.eventPlayer->time();
    audio_.PlayEventSound(); // already playing: not restarted
    EXPECT_DOUBLE_EQ(audio_.eventPlayer->time(), played);
    EXPECT_GE(audio_.eventPlayer->pitch(), 1.0f);
    audio_.EndEventSound();
    EXPECT_FALSE(audio_.eventPlayer->IsPlaying());
    audio_.SetEventSound(nullptr);
    audio_.PlayEventSound();
    EXPECT_FALSE(audio_.eventPlayer->IsPlaying());
}

TEST_F(AudioManagerTest, SoundEndAfterCutsALongSoundOff) {
    audio_.StartSequence(audio_.SoundEndAfter(Clip("scare", 5.0), 2.0f));
    EXPECT_TRUE(audio_.sfxPlayers->at(0).IsPlaying());
    // About 1.9 s in, the sound still plays; ten frames later, at about 2.1 s, it is cut, long
    // before its own end at 5 s.
    Run(95);
    EXPECT_TRUE(audio_.sfxPlayers->at(0).IsPlaying());
    Run(10);
    EXPECT_FALSE(audio_.sfxPlayers->at(0).IsPlaying());
}

TEST_F(AudioManagerTest, WithoutAnAppDeviceItPlaysOnItsOwnSilentOne) {
    // Closed before the second manager is made, so that manager finds no open app device when it
    // is created.
    device_.Close();
    AudioManager& own = MakeAudio(2);
    ASSERT_NE(own.device(), nullptr);
    EXPECT_NE(own.device(), &device_);
    own.PlaySound(0);
    EXPECT_TRUE(own.sfxPlayers->at(0).IsPlaying());
    Frames(55);
    EXPECT_FALSE(own.sfxPlayers->at(0).IsPlaying()) << "its own device keeps real time";
}

} // namespace
} // namespace quillmere::testing

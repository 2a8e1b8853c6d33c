/*
 * Checks how clips are looked up by name under a root folder: which file is chosen, that a name is
 * loaded once, and how failures are reported. Tests write files into a temporary folder, ask the
 * library for them and then count the captured log lines. A failed lookup answers nullptr, where
 * AudioClip::LoadFile by itself throws.
 */
#include "platform/audio/AudioClipLibrary.h"

#include "platform/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quillmere::platform {
namespace {

using testing::WavFormat;

class AudioClipLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::StartCapture();
        std::filesystem::create_directories(dir_.path() / "sounds");
    }
    void TearDown() override {
        Log::StopCapture();
        Log::SetQuiet(false);
    }

    static long ErrorsMentioning(const std::string& text) {
        const auto& lines = Log::Captured();
        return std::count_if(lines.begin(), lines.end(), [&](const LogLine& line) {
            return line.level == LogLevel::Error && line.text.find(text) != std::string::npos;
        });
    }

    // Must stay declared before library_, whose initialiser reads this folder's path.
    testing::TempDir dir_;
    AudioClipLibrary library_{dir_.path()};
};

TEST_F(AudioClipLibraryTest, LoadsEachClipOnceAndPrefersWav) {
    testing::WriteWav(dir_.path() / "sounds/door.wav", WavFormat::S16, 8000, 1, 800, 0.5f);
    // This text is no valid Ogg, so trying to decode it would log an error; the empty log below
    // shows it was left alone.
    testing::WriteText(dir_.path() / "sounds/door.ogg", "not read: the wav wins");

    const auto first = library_.Get("sounds/door");
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->length(), 0.1, 1e-9);
    EXPECT_EQ(library_.Get("sounds/door"), first);
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(AudioClipLibraryTest, FallsBackToOgg) {
    if (!testing::WriteOgg(dir_.path() / "sounds/theme.ogg", 8000, 1, 4000)) GTEST_SKIP() << "no Vorbis encoder";
    const auto clip = library_.Get("sounds/theme");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), 0.5, 1e-9);
}

// Missing, broken and out-of-root names all answer nullptr and are logged
// once, however often the game asks for them.
TEST_F(AudioClipLibraryTest, FailuresAreLoggedOnceAndAnswerNull) {
    testing::WriteText(dir_.path() / "sounds/broken.ogg", "garbage");
    for (const char* name : {"sounds/missing", "sounds/broken", "../outside"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(library_.Get(name), nullptr);
        EXPECT_EQ(library_.Get(name), nullptr);
    }
    EXPECT_EQ(ErrorsMentioning("sounds/missing"), 1);
    EXPECT_EQ(ErrorsMentioning("broken.ogg"), 1);
    EXPECT_EQ(ErrorsMentioning("../outside"), 1);
    // An empty text is found in each line, so this counts all errors: one per name and no others.
    EXPECT_EQ(ErrorsMentioning(""), 3);
}

} // namespace
} // namespace quillmere::platform

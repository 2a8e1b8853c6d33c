#include "platform/audio/AudioClip.h"

#include "platform/Log.h"
#include "platform/audio/AudioTestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace quillmere::platform {
namespace {

using testing::TempDir;

// Music is measured when it is loaded and decoded when it is first played:
// loading a template that names every track decodes none of them.
TEST(AudioClipLazyTest, AnOggIsDecodedOnFirstUse) {
    TempDir dir;
    const auto file = dir.path() / "track.ogg";
    if (!testing::WriteOgg(file, 22050, 2, 11025)) GTEST_SKIP() << "no Vorbis encoder installed";

    const auto clip = AudioClip::LoadFile(file);
    EXPECT_FALSE(clip->decoded());
    EXPECT_NEAR(clip->length(), 0.5, 1e-9) << "the length is known before decoding";
    EXPECT_EQ(clip->samples().size(), 11025u * 2u);
    EXPECT_TRUE(clip->decoded());
    EXPECT_EQ(&clip->samples(), &clip->samples()) << "decoded once";
}

// A file that goes bad between loading and playing: logged, played silent.
TEST(AudioClipLazyTest, DataFoundCorruptOnFirstUseIsLoggedNotThrown) {
    TempDir dir;
    const auto file = dir.path() / "track.ogg";
    if (!testing::WriteOgg(file, 22050, 1, 22050)) GTEST_SKIP() << "no Vorbis encoder installed";
    const auto clip = AudioClip::LoadFile(file);
    std::filesystem::resize_file(file, 0);

    Log::StartCapture();
    EXPECT_NO_THROW(clip->samples());
    const auto lines = Log::Captured();
    Log::StopCapture();
    bool named = false;
    for (const auto& line : lines) named = named || line.text.find(file.string()) != std::string::npos;
    EXPECT_TRUE(named) << "the error names the file";
}

} // namespace
} // namespace quillmere::platform

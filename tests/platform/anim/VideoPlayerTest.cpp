/*
 * Plays short clips through a VideoPlayer and checks its timing, its end event and what it paints,
 * then loads clip descriptions from disk. The fixture swaps the asset root for a temporary folder,
 * so the JSON and PNG files a test writes there are the ones VideoClip::Load and the renderer
 * find. Timing tests build clips in memory and advance them with Frames, while the drawing test
 * calls Graphics directly and reads the pixels back. The asset root and the clip cache are
 * process-wide, so they are reset around each test.
 */
#include "../EngineFixture.h"

#include "platform/anim/VideoClip.h"
#include "platform/anim/VideoPlayer.h"
#include "platform/render/AssetManager.h"
#include "platform/render/Graphics.h"
#include "platform/render/Window.h"

#include <SDL_image.h>

#include <filesystem>
#include <fstream>

namespace quillmere::testing {
namespace {

namespace fs = std::filesystem;
using platform::VideoClip;
using platform::VideoPlayer;

/// Players stepped with frames of 0.02 s, over clips in a throwaway assets folder.
class VideoPlayerTest : public EngineTest {
protected:
    // The old root is saved in the initialiser list, before SetRoot replaces it. The folder
    // carries the test's name and is emptied first, so files left by an aborted run cannot leak
    // in. The cache is cleared because clips are remembered by name, and "intro/intro" means
    // another file under another root.
    VideoPlayerTest()
        : dir_(fs::temp_directory_path() /
               ("qm-video-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))),
          oldRoot_(platform::AssetManager::Instance().root()) {
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "intro");
        platform::AssetManager::Instance().SetRoot(dir_.string());
        VideoClip::ClearCache();
    }
    ~VideoPlayerTest() override {
        platform::AssetManager::Instance().SetRoot(oldRoot_);
        VideoClip::ClearCache();
        fs::remove_all(dir_);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next Load. A stream creates no folders; "intro" exists because the constructor made it.
    void Write(const std::string& relative, const std::string& text) { std::ofstream(dir_ / relative) << text; }
    // The clip goes in before Play, since a player without one refuses to start. The reference is
    // valid until the "Intro" object is destroyed.
    VideoPlayer& Make(std::shared_ptr<const VideoClip> clip) {
        VideoPlayer& player = Create("Intro").AddComponent<VideoPlayer>();
        player.SetClip(std::move(clip));
        player.Play();
        return player;
    }

    fs::path dir_;
    std::string oldRoot_;
};

TEST_F(VideoPlayerTest, EndEventFiresOnceAfterFramesOverFps) {
    // 6 frames at 12 fps: 0.5 s, on real time, so a paused game does not hold it.
    VideoPlayer& player = Make(VideoClip::FromFrames("clip", {"a", "b", "c", "d", "e", "f"}, 12.0f));
    int ends = 0;
    player.loopPointReached += [&](VideoPlayer& p) {
        ++ends;
        // The owner is destroyed from inside the player's own event, so the player must still
        // finish that update properly.
        engine_.Destroy(p.gameObject()); // what the intro does with it
    };
    platform::Time::SetTimeScale(0.0f);
    Frames(12); // 0.24 s
    // 0.24 s at 12 fps is 2.88 frames, which rounds down to index 2.
    EXPECT_EQ(player.frame(), 2u);
    // 24 steps make 0.48 s, just short of the 0.5 s end; the two steps further down reach 0.52 s
    // and cross it.
    Frames(12);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(player.isPlaying());
    Frames(2);
    EXPECT_EQ(ends, 1);
    // The object is gone by now, so `player` must not be touched from here on.
    Frames(20);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(scene_->FindRoot("Intro"), nullptr);
}

TEST_F(VideoPlayerTest, GameTimeLoopingAndStop) {
    VideoPlayer& player = Make(VideoClip::FromFrames("clip", {"a", "b"}, 10.0f)); // 0.2 s
    player.unscaledTime = false;
    player.isLooping = true;
    int ends = 0;
    player.loopPointReached += [&](VideoPlayer&) { ++ends; };
    platform::Time::SetTimeScale(0.0f);
    // 0.6 s of real time would be three laps, but game time stands still at scale 0.
    Frames(30);
    EXPECT_EQ(ends, 0);
    platform::Time::SetTimeScale(1.0f);
    // The ends fall at 0.2, 0.4 and 0.6 s; stopping at 0.7 s keeps the count clear of rounding at
    // a lap's edge.
    Frames(35); // 0.7 s: three ends, still playing
    EXPECT_EQ(ends, 3);
    EXPECT_TRUE(player.isPlaying());
    player.Stop();
    Frames(30);
    EXPECT_EQ(ends, 3);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_DOUBLE_EQ(player.time(), 0.0);
}

TEST_F(VideoPlayerTest, ClipFilesAreReadFromTheAssetsFolder) {
    // Here "frames" is a count and "files" holds the names, which are taken relative to the JSON's
    // folder and lose their extension: "frame_001.png" becomes "intro/frame_001". The length is 3
    // / 12 = 0.25 s.
    Write("intro/intro.json", R"({"fps":12,"frames":3,"width":160,"height":90,"loop":false,
        "audio":"music/intro.ogg","files":["frame_000.png","frame_001.png","frame_002.png"]})");
    auto clip = VideoClip::Load("intro/intro");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frameCount(), 3u);
    EXPECT_FLOAT_EQ(clip->fps(), 12.0f);
    EXPECT_DOUBLE_EQ(clip->length(), 0.25);
    EXPECT_EQ(clip->frame(1), "intro/frame_001");
    EXPECT_EQ(clip->size(), glm::ivec2(160, 90));
    EXPECT_EQ(VideoClip::Load("intro/intro"), clip);

    // In this form "frames" is itself the list, with names already relative to the asset root.
    Write("intro/named.json", R"({"fps":6,"frames":["intro/frame_000","intro/frame_001"]})");
    ASSERT_NE(VideoClip::Load("intro/named"), nullptr);
    EXPECT_EQ(VideoClip::Load("intro/named")->frame(0), "intro/frame_000");

    Write("intro/empty.json", R"({"fps":12,"files":[]})");
    Write("intro/broken.json", R"({"fps":12,)");
    Write("intro/escape.json", R"({"fps":12,"frames":["../../etc/passwd"]})");
    Write("intro/still.json", R"({"fps":0,"files":["frame_000.png"]})");
    // Each name is asked for twice but must be logged once, so failures are remembered as well as
    // clips. The quotes in the search keep a name from matching inside a longer path.
    for (const char* name : {"intro/missing", "intro/empty", "intro/broken", "intro/escape", "intro/still", "../x"}) {
        EXPECT_EQ(VideoClip::Load(name), nullptr) << name;
        EXPECT_EQ(VideoClip::Load(name), nullptr) << name;
        int lines = 0;
        for (const auto& line : platform::Log::Captured())
            lines += line.text.find(std::string("\"") + name + "\"") != std::string::npos;
        EXPECT_EQ(lines, 1) << name;
    }

    // A player without a clip refuses to play, loudly.
    VideoPlayer& none = Create("None").AddComponent<VideoPlayer>();
    none.Play();
    EXPECT_FALSE(none.isPlaying());
    EXPECT_TRUE(platform::Log::Contains("VideoPlayer on 'None' has no clip", platform::LogLevel::Error));
}

TEST_F(VideoPlayerTest, TheGamesIntroClipReads) {
    // Back to the root saved by the constructor, to read the real clip instead of a written one.
    platform::AssetManager::Instance().SetRoot(oldRoot_);
    auto intro = VideoClip::Load("intro/intro");
    ASSERT_NE(intro, nullptr);
    EXPECT_GT(intro->frameCount(), 0u);
    EXPECT_GT(intro->length(), 1.0);
    // Fetching the last picture catches a description that lists more frames than there are
    // images.
    EXPECT_NE(platform::AssetManager::Instance().GetTexture(intro->frame(intro->frameCount() - 1)), nullptr);
}

TEST_F(VideoPlayerTest, DrawsTheFrameLetterboxedOverTheGame) {
    platform::Window::Options options;
    options.hidden = true;
    platform::Window window(options);
    if (!window.valid()) GTEST_SKIP() << "no video driver";
    platform::Graphics graphics(window);
    if (!graphics.valid()) GTEST_SKIP() << "no renderer";

    // A square red picture: shown 720 px wide in the middle, black bars left and right.
    SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(red, nullptr, SDL_MapRGBA(red->format, 255, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(red, (dir_ / "intro" / "frame_000.png").string().c_str()), 0);
    SDL_FreeSurface(red);

    VideoPlayer& player = Make(VideoClip::FromFrames("clip", {"intro/frame_000"}, 1.0f));
    (void)player;
    graphics.BeginFrame();
    // White differs from both the picture and the bars, so black at the sides proves the player
    // painted it.
    graphics.Clear(glm::vec4(1.0f)); // the game underneath, white
    graphics.DrawOverlays();
    std::vector<std::uint32_t> pixels = graphics.ReadPixels();
    ASSERT_EQ(pixels.size(), 1280u * 720u);
    SDL_PixelFormat* format = SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32);
    auto rgb = [&](int x, int y) {
        Uint8 r, g, b, a;
        SDL_GetRGBA(pixels[static_cast<std::size_t>(y) * 1280 + static_cast<std::size_t>(x)], format, &r, &g, &b, &a);
        return glm::ivec3(r, g, b);
    };
    EXPECT_EQ(rgb(640, 360), glm::ivec3(255, 0, 0));
    // The 4x4 picture scales to 720x720, so it spans x from 280 to 1000. This point lies just
    // inside the left edge and near the top, where no bar may be.
    EXPECT_EQ(rgb(290, 10), glm::ivec3(255, 0, 0));
    EXPECT_EQ(rgb(100, 360), glm::ivec3(0, 0, 0));
    EXPECT_EQ(rgb(1200, 700), glm::ivec3(0, 0, 0));
    SDL_FreeFormat(format);

    // Stopped: nothing is drawn over the game.
    player.Stop();
    graphics.BeginFrame();
    graphics.Clear(glm::vec4(1.0f));
    graphics.DrawOverlays();
    pixels = graphics.ReadPixels();
    // With a picture showing, the centre would be red and the corner black; equal pixels mean both
    // are the cleared background.
    EXPECT_EQ(pixels[360 * 1280 + 640], pixels[0]);
    // The player goes while the window and graphics, locals of this test, still exist; the
    // fixture's own cleanup runs after they are gone.
    engine_.Destroy(player.gameObject());
    engine_.FlushDestroyed();
}

} // namespace
} // namespace quillmere::testing

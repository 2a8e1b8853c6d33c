// Dread in the shipped run scene: what insanity does to the view and to the
// sound, the dark room's edge and the darkness cue, and the death moment
// before the end screen.
#include "../entities/MonsterRunFixture.h"

#include "player/Dread.h"
#include "player/DreadSound.h"
#include "player/Flashlight.h"
#include "shell/Settings.h"
#include "shell/VisualEffects.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace quillmere::testing {
namespace {

/// The world area of a frame: the middle of the screen, clear of the HUD's
/// corners (battery, insanity, the map) and its bottom row of buttons.
struct WorldArea {
    std::vector<float> luminance;
    int width = 0;
    int height = 0;
};

WorldArea ReadWorldArea(const std::filesystem::path& png) {
    WorldArea area;
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (!loaded) return area;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return area;
    const int x0 = rgba->w * 15 / 100, x1 = rgba->w * 85 / 100;
    const int y0 = rgba->h * 15 / 100, y1 = rgba->h * 80 / 100;
    area.width = x1 - x0;
    area.height = y1 - y0;
    for (int y = y0; y < y1; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = row + x * 4;
            area.luminance.push_back(0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]);
        }
    }
    SDL_FreeSurface(rgba);
    return area;
}

/// Mean absolute difference of luminance (0..255) between two world areas.
float Difference(const WorldArea& a, const WorldArea& b) {
    if (a.luminance.empty() || a.luminance.size() != b.luminance.size()) return -1.0f;
    double sum = 0.0;
    for (std::size_t i = 0; i < a.luminance.size(); ++i) sum += std::fabs(a.luminance[i] - b.luminance[i]);
    return static_cast<float>(sum / static_cast<double>(a.luminance.size()));
}

class DreadTest : public MonsterRunTest {
protected:
    ~DreadTest() override { VisualEffects::SetReduceFlashes(false); }
    void SetInsanity(float fraction) {
        player().insane = static_cast<std::int32_t>(static_cast<float>(player().maxInsane) * fraction);
    }
    WorldArea Shot(const std::string& name) {
        const std::filesystem::path path = dir_ / (name + ".png");
        EXPECT_TRUE(run().Screenshot(path)) << name;
        return ReadWorldArea(path);
    }
    platform::Image* DreadImage(const std::string& name) {
        platform::GameObject* object = run().Find("Dread/" + name);
        return object ? object->GetComponent<platform::Image>() : nullptr;
    }
    float ShownAlpha(const std::string& name) {
        platform::Image* image = DreadImage(name);
        return image && image->gameObject().activeInHierarchy() ? image->color.a : 0.0f;
    }
    Dread& dread() { return *Dread::Instance(); }
    DreadSound& sound() { return *DreadSound::Instance(); }
};

// The start room of the manor is lit, so what changes is insanity alone; the
// compared area leaves out the HUD, whose digits change too.
TEST_F(DreadTest, NinetyPercentInsanityDarkensTheViewAndCalmScreensDarkenItLess) {
    Start("manor", 1);
    ASSERT_TRUE(run().map().IsLight());
    Seconds(1.0);
    const WorldArea calm0 = Shot("insanity-0");
    ASSERT_GT(calm0.luminance.size(), 10000u);

    SetInsanity(0.9f);
    Seconds(3.0); // the view follows insanity within about a second and a half
    const WorldArea full90 = Shot("insanity-90");
    const float full = Difference(calm0, full90);

    VisualEffects::SetReduceFlashes(true);
    Seconds(3.0);
    const WorldArea reduced90 = Shot("insanity-90-reduced");
    const float reduced = Difference(calm0, reduced90);

    // Clearly different: a mean change of luminance of more than 8 of 255 over the whole world area.
    EXPECT_GT(full, 8.0f) << "the view at 90% insanity looks like the view at 0%";
    EXPECT_GT(reduced, 2.0f) << "calm screens still show the dread";
    EXPECT_LT(reduced, full * 0.75f) << "\"Reduce flashes and shakes\" does not tone the dread down";
}

TEST_F(DreadTest, TheViewFollowsInsanityUpAndDown) {
    Start("manor", 1);
    const struct {
        float insanity;
        float lowest;
        float highest;
    } rows[] = {
        {0.0f, 0.0f, 0.0f},   // none
        {0.5f, 0.45f, 0.55f}, // half way into the dread
        {0.9f, 1.0f, 1.0f},   // whole
        {0.2f, 0.1f, 0.15f},  // and back down with the pills
    };
    for (const auto& row : rows) {
        SetInsanity(row.insanity);
        Seconds(2.5);
        EXPECT_GE(dread().shown(), row.lowest - 1e-3f) << row.insanity;
        EXPECT_LE(dread().shown(), row.highest + 1e-3f) << row.insanity;
        EXPECT_EQ(ShownAlpha("Closing") > 0.0f, row.insanity > 0.1f) << row.insanity;
    }
}

// Level by level: the drone is louder and the heart beats faster and louder.
TEST_F(DreadTest, TheDroneAndTheHeartbeatFollowInsanity) {
    Start("manor", 1);
    struct Heard {
        float drone;
        float bpm;
        int beats;
        float heart;
    };
    std::vector<Heard> heard;
    for (const float level : {0.0f, 0.2f, 0.5f, 0.9f}) {
        SetInsanity(level);
        Seconds(1.0);
        const int before = sound().beats();
        Seconds(6.0);
        heard.push_back({sound().droneVolumeNow(), sound().bpmNow(), sound().beats() - before, sound().heartVolumeNow()});
    }
    EXPECT_EQ(heard[0].drone, 0.0f);
    EXPECT_EQ(heard[0].beats, 0) << "no heartbeat at rest";
    EXPECT_FALSE(sound().droneChannel() == nullptr);
    EXPECT_EQ(heard[1].beats, 0) << "no heartbeat at 20%";
    EXPECT_GT(heard[1].drone, 0.0f);
    for (std::size_t i = 2; i < heard.size(); ++i) {
        EXPECT_GT(heard[i].drone, heard[i - 1].drone) << i;
        EXPECT_GT(heard[i].bpm, heard[i - 1].bpm) << i;
        EXPECT_GT(heard[i].heart, heard[i - 1].heart) << i;
        EXPECT_GT(heard[i].beats, heard[i - 1].beats) << i;
        // Six seconds of beats at the rate the sound reports.
        EXPECT_NEAR(heard[i].beats, heard[i].bpm / 10.0f, 1.5f) << i;
    }
    EXPECT_TRUE(sound().droneChannel()->IsPlaying());
    EXPECT_TRUE(sound().droneChannel()->loop());

    // Paused, the drone holds and the heart stands still with the game.
    Settings::GamePause(true, true);
    const int beatsWhenPaused = sound().beats();
    run().Wait(180);
    EXPECT_TRUE(sound().droneChannel()->IsPaused());
    EXPECT_EQ(sound().beats(), beatsWhenPaused);
    Settings::GamePause(false, false);
    run().Wait(60);
    EXPECT_FALSE(sound().droneChannel()->IsPaused());
    EXPECT_GT(sound().beats(), beatsWhenPaused);
}

// The heart stops and the drone dies away with the run; the end screen comes
// after the death moment, whatever killed the player and however calm the screen.
TEST_F(DreadTest, TheDeathMomentShowsTheCauseBeforeTheEndScreenThatAlwaysComes) {
    const struct {
        DeathType cause;
        const char* picture;
        bool calm;
    } rows[] = {
        {DeathType::Hunter, "sprites/hunter_scare", false},
        {DeathType::Darkness, "sprites/death_darkness", false},
        {DeathType::Stupidity, "sprites/death_stupidity", true},
        {static_cast<DeathType>(42), "sprites/death_darkness", false}, // a cause with no picture of its own
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.picture);
        Start("manor", 1);
        VisualEffects::SetReduceFlashes(row.calm);
        SetInsanity(0.8f);
        Seconds(2.0);
        player().AddInsane(player().maxInsane, row.cause);
        ASSERT_TRUE(player().runEnded());
        platform::GameObject* endScreen = run().Find("EndScreen/Panel");
        ASSERT_NE(endScreen, nullptr);
        platform::GameObject* picture = run().Find("DeathMoment/Moment/Picture");
        ASSERT_NE(picture, nullptr);

        Seconds(0.6);
        EXPECT_TRUE(dread().deathMomentShown());
        EXPECT_FALSE(endScreen->activeInHierarchy()) << "the end screen came before the death moment";
        auto* image = picture->GetComponent<platform::Image>();
        ASSERT_TRUE(image->sprite.asset);
        EXPECT_EQ(image->sprite.asset->name, row.picture);
        EXPECT_TRUE(picture->activeInHierarchy());
        EXPECT_GT(image->color.a, 0.3f);
        auto* fade = run().Find("DeathMoment/Moment/Fade")->GetComponent<platform::Image>();
        EXPECT_GT(fade->color.a, 0.8f);
        EXPECT_EQ(sound().bpmNow(), 0.0f) << "the heart beats on after the death";

        Seconds(1.0);
        EXPECT_TRUE(endScreen->activeInHierarchy()) << "no end screen after the death moment";
        Seconds(1.5);
        EXPECT_FALSE(sound().droneChannel()->IsPlaying()) << "the drone goes on after the run";
    }
}

TEST_F(DreadTest, AnEscapeHasNoDeathMoment) {
    Start("manor", 1);
    player().Escape(EscapeCutscene::Ladder);
    Seconds(2.5);
    EXPECT_FALSE(dread().deathMomentShown());
    EXPECT_TRUE(run().Find("EndScreen/Panel")->activeInHierarchy());
}

// Into the dark of the cellar: the room's edge is dark from the first frames
// in it; switching the light off there flares the frost, once, and a rim
// stays for as long as the dark costs sanity.
TEST_F(DreadTest, ADarkRoomReadsDarkAtOnceAndDarknessStartingToBiteIsCued) {
    Start("cellar", 2);
    ASSERT_TRUE(run().map().IsLight());
    EXPECT_EQ(ShownAlpha("DarkRoom"), 0.0f) << "a lit room has the dark room's edge";
    ASSERT_TRUE(run().PassDoor("up"));
    ASSERT_TRUE(run().PassDoor("up"));
    ASSERT_FALSE(run().map().IsLight());
    EXPECT_GT(ShownAlpha("DarkRoom"), 0.5f);
    EXPECT_EQ(ShownAlpha("Frost"), 0.0f) << "the light is on: the dark costs nothing yet";

    ASSERT_TRUE(player().flashlight->flashLightOn);
    run().Button("Gamepad/buttonEast");
    ASSERT_FALSE(player().flashlight->flashLightOn);
    ASSERT_TRUE(player().flashlight->DarknessBites());
    Seconds(0.2);
    const float flare = ShownAlpha("Frost");
    EXPECT_GT(flare, 0.5f);
    ASSERT_NE(sound().cueChannel(), nullptr);
    EXPECT_TRUE(sound().cueChannel()->IsPlaying()) << "the darkness cue is not heard";
    EXPECT_EQ(sound().cueChannel()->clip()->name(), "dark_creep");
    Seconds(2.5);
    const float rim = ShownAlpha("Frost");
    EXPECT_GT(rim, 0.0f);
    EXPECT_LT(rim, flare * 0.5f);

    run().Button("Gamepad/buttonEast"); // light back on: the cost and the cue end
    Seconds(0.2);
    EXPECT_EQ(ShownAlpha("Frost"), 0.0f);
}

} // namespace
} // namespace quillmere::testing

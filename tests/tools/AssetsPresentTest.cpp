// Every generated asset the game loads is present and decodes: sprites (with
// their sidecar agreeing with the image), sound effects in the one format the
// mixer expects, looping tracks of the intended length, and the intro film.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// The root comes from a macro the build has to define as a string, so the asset paths below don't
// depend on the directory the test is started from.
const std::filesystem::path kAssets = std::filesystem::path(QUILLMERE_SOURCE_DIR) / "assets";

// The kind decides which check runs and which extension that check adds: .png and .json for a
// sprite, .wav for a sound, .ogg for music. A film path already carries its own.
enum class Kind { Sprite, Sound, Music, Film };

// Filled by position in AllAssets(), so the order of the fields matters. Sprites and sounds leave
// the two limits at 0, and their checks don't read them.
struct AssetCase {
  std::string path;  // relative to assets/, without extension for sprites, sounds and music
  Kind kind;
  double minSeconds = 0.0;  // music only
  double maxSeconds = 0.0;
};

// The test works from this list and does not scan the folder, so a new sprite is checked once its
// name is added here. Each name stands for an image and a sidecar of the same name.
const char* const kSprites[] = {
    "angel_statue", "bed", "bookshelf", "cabinet", "chest", "code_chest", "cursed_place", "digit_glow",
    "door_down", "door_left", "door_open", "door_right", "door_up", "effect_insanity",
    "effect_no_entities", "effect_poisoned_antidote", "effect_protect", "effect_slowness",
    "effect_speed", "floor_carpet_1", "floor_carpet_2", "floor_carpet_3", "floor_stone_1",
    "floor_stone_2", "floor_stone_3", "floor_wood_1", "floor_wood_2", "floor_wood_3", "happy_face",
    "hide_bed", "hide_closet", "host", "hunter", "item_battery", "item_book", "item_candy_blue",
    "item_candy_purple", "item_candy_red", "item_coffee", "item_coin", "item_crucifix", "item_key",
    "item_knife", "item_ladder", "item_lighter", "item_magnifier", "item_mirror", "item_pills",
    "item_plush_bear", "item_red_chalk", "item_salt", "jumping_ghost", "key_chest", "ladder",
    "light_cone", "light_radial", "logo", "map_cell", "map_player", "michael", "mimic",
    "mirror_cooldown", "painting", "pentagram", "persecutor", "persecutor_hand", "persecutor_tentacle",
    "player_death", "player_hide", "player_idle", "player_knocked", "player_mirror", "player_walk",
    "pope", "portal", "rune", "salt_circle", "ui_button", "ui_highlight", "ui_panel", "ui_slider_fill",
    "ui_slider_knob", "ui_slider_track", "ui_toggle", "vending_machine", "vignette", "wall_corner",
    "wall_straight", "wall_top", "wardrobe", "watcher",};

// Names of .wav files, listed by hand like the sprites.
const char* const kSounds[] = {
    "battery_empty", "chest_open", "death", "door_creak", "drawer_rummage", "escape_chime",
    "flashlight_click", "footstep_1", "footstep_2", "footstep_3", "footstep_4", "heartbeat",
    "hide_rustle", "insanity_drone", "item_break", "item_pickup", "jumpscare_sting", "lighter_flick",
    "lock_tick", "loot", "mirror_shimmer", "paper", "player_arrive", "purchase", "ui_click", "ui_hover",
    "wardrobe_rummage", "warn_ghost", "warn_happy_face", "warn_host", "warn_hunter", "warn_michael",
    "warn_mimic", "warn_persecutor", "warn_watcher",
};

std::vector<AssetCase> AllAssets() {
  std::vector<AssetCase> cases;
  for (const char* name : kSprites) {
    cases.push_back({std::string("sprites/") + name, Kind::Sprite});
  }
  for (const char* name : kSounds) {
    cases.push_back({std::string("sounds/") + name, Kind::Sound});
  }
  // These tracks must last from 30 to 60 seconds, both limits included.
  for (const char* name : {"ambient_house", "ambient_cellar", "chase", "boss", "menu"}) {
    cases.push_back({std::string("music/") + name, Kind::Music, 30.0, 60.0});
  }
  // The intro track has its own, shorter range, so it can't join the loop above.
  cases.push_back({"music/intro", Kind::Music, 6.0, 12.0});
  cases.push_back({"intro/intro.json", Kind::Film});
  return cases;
}

// With exceptions turned off, a missing file or broken JSON gives a discarded value instead of
// throwing. Callers therefore test is_object() before they read any key.
nlohmann::json ReadJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

// An ASSERT in these helpers returns from the helper alone, which is why they return void and why
// the loop in the test still goes on to the next asset.
void CheckSprite(const AssetCase& c) {
  SDL_Surface* image = IMG_Load((kAssets / (c.path + ".png")).string().c_str());
  ASSERT_NE(image, nullptr) << IMG_GetError();
  const nlohmann::json meta = ReadJson(kAssets / (c.path + ".json"));
  ASSERT_TRUE(meta.is_object());
  // The default of 0 turns a missing key into an ordinary failed comparison, here 0 against 16.
  EXPECT_EQ(meta.value("pixelsPerUnit", 0), 16);
  // Frames lie side by side in a single row: four frames 16 pixels wide need an image exactly 64
  // pixels wide, and the image is as high as one frame.
  EXPECT_EQ(meta.value("frameWidth", 0) * meta.value("frames", 0), image->w);
  EXPECT_EQ(meta.value("frameHeight", 0), image->h);
  // The decoded surface itself must have an alpha channel, so a palette image does not pass.
  EXPECT_TRUE(SDL_ISPIXELFORMAT_ALPHA(image->format->format));
  SDL_FreeSurface(image);
}

void CheckSound(const AssetCase& c) {
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // On success SDL allocates the buffer and sets its length in bytes; SDL_FreeWAV below gives it
  // back.
  ASSERT_NE(SDL_LoadWAV((kAssets / (c.path + ".wav")).string().c_str(), &spec, &buffer, &length), nullptr)
      << SDL_GetError();
  EXPECT_EQ(spec.freq, 44100);
  EXPECT_EQ(spec.channels, 1);
  EXPECT_EQ(spec.format, AUDIO_S16LSB);
  EXPECT_GT(length, 0u);
  // Bytes, not samples: 44100 samples of 2 bytes for 3 seconds is 264600, and a mono effect must
  // stay below that.
  EXPECT_LT(length, 44100u * 2u * 3u) << "effects stay short";
  SDL_FreeWAV(buffer);
}

void CheckMusic(const AssetCase& c) {
  OggVorbis_File file;
  // Zero means the file was opened and recognised as Vorbis. From then on the handle belongs to
  // the decoder state, and ov_clear() closes it.
  ASSERT_EQ(ov_fopen((kAssets / (c.path + ".ogg")).string().c_str(), &file), 0);
  const vorbis_info* info = ov_info(&file, -1);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->channels, 1);
  // The -1 asks for the length of the whole file rather than of one logical stream.
  const double seconds = ov_time_total(&file, -1);
  EXPECT_GE(seconds, c.minSeconds);
  EXPECT_LE(seconds, c.maxSeconds);
  ov_clear(&file);
}

// The manifest names the frame images, which are looked up beside it in intro/. Each has to decode
// and have the one size the manifest gives.
void CheckFilm(const AssetCase& c) {
  const nlohmann::json film = ReadJson(kAssets / c.path);
  ASSERT_TRUE(film.is_object());
  EXPECT_GT(film.value("fps", 0), 0);
  const auto& files = film.at("files");
  // The default is -1 because no list has that size: a manifest without "frames" fails even when
  // its file list is empty.
  ASSERT_EQ(static_cast<int>(files.size()), film.value("frames", -1));
  for (const auto& name : files) {
    SCOPED_TRACE(name.get<std::string>());
    SDL_Surface* frame = IMG_Load((kAssets / "intro" / name.get<std::string>()).string().c_str());
    ASSERT_NE(frame, nullptr) << IMG_GetError();
    EXPECT_EQ(frame->w, film.value("width", 0));
    EXPECT_EQ(frame->h, film.value("height", 0));
    SDL_FreeSurface(frame);
  }
}

TEST(AssetsPresentTest, EveryAssetTheGameLoadsExistsAndDecodes) {
  for (const AssetCase& c : AllAssets()) {
    // Puts the asset's path into each failure message, as the helpers' own messages mostly don't
    // say which file they were reading.
    SCOPED_TRACE(c.path);
    switch (c.kind) {
      case Kind::Sprite:
        CheckSprite(c);
        break;
      case Kind::Sound:
        CheckSound(c);
        break;
      case Kind::Music:
        CheckMusic(c);
        break;
      case Kind::Film:
        CheckFilm(c);
        break;
    }
  }
}

}  // namespace

#pragma once

#include "AssetWriter.h"

// One entry point per family of assets; each writes its files through the writer.
namespace quillmere::assetgen {

void GenerateWorldSprites(AssetWriter& out);    // floor tiles, walls, doors, furniture, escapes
void GenerateItemSprites(AssetWriter& out);     // item icons and effect icons
void GenerateUiSprites(AssetWriter& out);       // panels, widgets, map, lights, vignette, digits, logo
void GenerateActorSprites(AssetWriter& out);    // the player
void GenerateMonsterSprites(AssetWriter& out);  // every monster, its projectiles and overlays
void GenerateHazardSprites(AssetWriter& out);   // the Host's cross and projectile, spawners, the insanity pool
void GenerateMonsterScares(AssetWriter& out);   // the Mimic's and the Hunter's scare pictures, monster clips
void GenerateScareArt(AssetWriter& out);       // jump-scare faces, the bind, scare sounds
void GenerateSounds(AssetWriter& out);          // short dry effects (WAV)
void GenerateMusic(AssetWriter& out);           // looping tracks (OGG)
void GenerateIntro(AssetWriter& out);           // the intro film frames
void GenerateDreadArt(AssetWriter& out);        // the closing dark, dark rooms, the death moment, the drone

// The Happy Face scare image (256x256), shared by the monster sheet and the intro film.
Canvas HappyFaceArt();

}  // namespace quillmere::assetgen

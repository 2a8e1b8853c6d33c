// qm_assetgen OUTDIR: draws and synthesises every sprite, sound, track and the
// intro film into OUTDIR. Output depends only on fixed seeds, so running it
// again gives identical files.
#include <SDL.h>

#include <iostream>

#include "AssetWriter.h"
#include "Generators.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: qm_assetgen OUTDIR\n";
    return 2;
  }
  using namespace quillmere::assetgen;
  AssetWriter out(argv[1]);
  GenerateWorldSprites(out);
  GenerateItemSprites(out);
  GenerateUiSprites(out);
  GenerateActorSprites(out);
  GenerateMonsterSprites(out);
  GenerateHazardSprites(out);
  GenerateMonsterScares(out);
  GenerateScareArt(out);
  GenerateSounds(out);
  GenerateMusic(out);
  GenerateIntro(out);
  GenerateDreadArt(out);
  out.WriteManifest();
  if (!out.Ok()) {
    std::cerr << "qm_assetgen: some assets failed\n";
    return 1;
  }
  std::cout << "qm_assetgen: wrote assets to " << argv[1] << "\n";
  return 0;
}

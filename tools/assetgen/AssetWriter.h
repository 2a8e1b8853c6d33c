#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Canvas.h"

namespace quillmere::assetgen {

// Sprite pivot in fractions of a frame, origin top-left, y down
// (0.5, 1.0 is the middle of the bottom edge: a character's feet).
struct Pivot {
  float x = 0.5f;
  float y = 0.5f;
};

// Writes every generated file under one root and remembers them for the
// manifest. A failed write is reported on stderr and makes Ok() false; the
// generator keeps going so one bad asset shows every other problem too.
class AssetWriter final {
 public:
  static constexpr int kPixelsPerUnit = 16;
  static constexpr int kSoundRate = 44100;

  explicit AssetWriter(std::filesystem::path root);

  // sprites/<name>.png and sprites/<name>.json with pixelsPerUnit, size and pivot.
  void Sprite(const std::string& name, const Canvas& image, Pivot pivot = {});
  // Same, plus a 9-slice border in pixels (left, top, right, bottom all equal).
  void NineSlice(const std::string& name, const Canvas& image, int border);
  // Frames laid left to right in sprites/<name>.png; all frames share the first frame's size.
  void Sheet(const std::string& name, const std::vector<Canvas>& frames, float fps, Pivot pivot = {});
  // Any PNG at a path relative to the root (used by the intro film).
  void Png(const std::string& relative, const Canvas& image);
  void Text(const std::string& relative, const std::string& text);
  // sounds/<name>.wav: 16-bit mono PCM at kSoundRate; samples in [-1, 1], raised by the effects'
  // make-up gain and soft-limited (Mastering.h) before they are written.
  void Wav(const std::string& name, const std::vector<float>& samples);
  // music/<name>.ogg: Vorbis mono at `rate`, VBR `quality` in [-0.1, 1].
  void Ogg(const std::string& name, const std::vector<float>& samples, int rate, float quality);
  // manifest.json: every file written, grouped by folder.
  void WriteManifest();

  bool Ok() const { return ok_; }

 private:
  void Fail(const std::string& what);
  void Remember(const std::string& relative);
  bool SavePng(const std::filesystem::path& path, const Canvas& image);
  void SpriteJson(const std::string& name, int w, int h, int frames, float fps, Pivot pivot, int border);

  std::filesystem::path root_;
  std::vector<std::string> written_;
  bool ok_ = true;
};

}  // namespace quillmere::assetgen

/*
 * Turns canvases and sample buffers into PNG, JSON, WAV and Ogg Vorbis files below one root
 * folder. Images pass through Png and their descriptions through Text, while sounds are encoded
 * straight to a stream. A file's relative path joins written_ only once its writer has seen no
 * error; a failure is reported, clears ok_ and lets the run go on. WriteManifest lists what
 * written_ holds at that moment, so it has to be called after the other writers.
 */
#include "AssetWriter.h"
#include "Mastering.h"

#include <SDL.h>
#include <SDL_image.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace quillmere::assetgen {
namespace {

std::string Number(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// Writes the lowest byte first whatever the byte order of the machine, as RIFF files need: the
// value 1 in two bytes becomes 01 00.
void PutLe(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
  }
}

}  // namespace

AssetWriter::AssetWriter(std::filesystem::path root) : root_(std::move(root)) {
  for (const char* dir : {"sprites", "sounds", "music", "intro"}) {
    std::error_code ec;
    // An existing folder is no error here. The error_code form does not throw for file system
    // errors, so the remaining folders are still tried.
    std::filesystem::create_directories(root_ / dir, ec);
    if (ec) {
      Fail("cannot create " + (root_ / dir).string() + ": " + ec.message());
    }
  }
}

void AssetWriter::Fail(const std::string& what) {
  std::cerr << "qm_assetgen: " << what << "\n";
  ok_ = false;
}

void AssetWriter::Remember(const std::string& relative) { written_.push_back(relative); }

bool AssetWriter::SavePng(const std::filesystem::path& path, const Canvas& image) {
  // SDL only reads the pixels; the cast drops const for its C interface.
  auto* pixels = const_cast<Rgba*>(image.Pixels().data());
  // The surface borrows the canvas memory, so the image must outlive it, and freeing the surface
  // leaves the pixels alone. A row is four bytes per pixel, and RGBA32 names the byte order R, G,
  // B, A on either endianness.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, image.Width(), image.Height(), 32,
                                                            image.Width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    Fail("surface for " + path.string() + ": " + SDL_GetError());
    return false;
  }
  const bool saved = IMG_SavePNG(surface, path.string().c_str()) == 0;
  // Released before the result is looked at, so success and failure both free it.
  SDL_FreeSurface(surface);
  if (!saved) {
    Fail("cannot save " + path.string() + ": " + IMG_GetError());
  }
  return saved;
}

// An fps or border of zero leaves its key out of the JSON altogether, which is how still images
// and images without a border are written.
void AssetWriter::SpriteJson(const std::string& name, int w, int h, int frames, float fps, Pivot pivot,
                             int border) {
  std::ostringstream json;
  json << "{\"frameWidth\":" << w << ",\"frameHeight\":" << h << ",\"frames\":" << frames
       << ",\"pixelsPerUnit\":" << kPixelsPerUnit << ",\"pivot\":{\"x\":" << Number(pivot.x)
       << ",\"y\":" << Number(pivot.y) << "}";
  if (fps > 0.0f) {
    json << ",\"fps\":" << Number(fps);
  }
  if (border > 0) {
    json << ",\"border\":{\"left\":" << border << ",\"top\":" << border << ",\"right\":" << border
         << ",\"bottom\":" << border << "}";
  }
  json << "}\n";
  Text("sprites/" + name + ".json", json.str());
}

void AssetWriter::Sprite(const std::string& name, const Canvas& image, Pivot pivot) {
  Png("sprites/" + name + ".png", image);
  SpriteJson(name, image.Width(), image.Height(), 1, 0.0f, pivot, 0);
}

void AssetWriter::NineSlice(const std::string& name, const Canvas& image, int border) {
  Png("sprites/" + name + ".png", image);
  SpriteJson(name, image.Width(), image.Height(), 1, 0.0f, Pivot{}, border);
}

void AssetWriter::Sheet(const std::string& name, const std::vector<Canvas>& frames, float fps, Pivot pivot) {
  if (frames.empty()) {
    Fail("sheet " + name + " has no frames");
    return;
  }
  // The first frame sets the cell size, and frame i is placed at x = w * i: three frames of width
  // 16 fill a 48-pixel sheet at 0, 16 and 32. A frame of another size marks the run as failed, but
  // the sheet is still written.
  const int w = frames.front().Width();
  const int h = frames.front().Height();
  Canvas sheet(w * static_cast<int>(frames.size()), h);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].Width() != w || frames[i].Height() != h) {
      Fail("sheet " + name + " frame " + std::to_string(i) + " has another size");
    }
    sheet.Blit(frames[i], w * static_cast<int>(i), 0);
  }
  Png("sprites/" + name + ".png", sheet);
  SpriteJson(name, w, h, static_cast<int>(frames.size()), fps, pivot, 0);
}

void AssetWriter::Png(const std::string& relative, const Canvas& image) {
  if (SavePng(root_ / relative, image)) {
    Remember(relative);
  }
}

void AssetWriter::Text(const std::string& relative, const std::string& text) {
  // Binary mode keeps line ends as they are on each platform. A failed open puts the stream in an
  // error state too, so the one check after writing covers both cases.
  std::ofstream out(root_ / relative, std::ios::binary);
  out << text;
  if (!out) {
    Fail("cannot write " + relative);
    return;
  }
  Remember(relative);
}

void AssetWriter::Wav(const std::string& name, const std::vector<float>& drawn) {
  const std::vector<float> samples = dsp::MasteredEffect(drawn, kSoundRate);  // every effect gets the same make-up
  const std::string relative = "sounds/" + name + ".wav";
  std::ofstream out(root_ / relative, std::ios::binary);
  // Counted from the mastered samples, which are the ones written below, at two bytes each. The
  // RIFF size adds the 36 header bytes that follow the size field: 100 samples give 200 data bytes
  // and a RIFF size of 236.
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  PutLe(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLe(out, 16, 4);                 // fmt chunk size
  PutLe(out, 1, 2);                  // PCM
  PutLe(out, 1, 2);                  // mono
  PutLe(out, kSoundRate, 4);         // sample rate
  PutLe(out, kSoundRate * 2, 4);     // byte rate
  PutLe(out, 2, 2);                  // block align
  PutLe(out, 16, 2);                 // bits per sample
  out.write("data", 4);
  PutLe(out, dataBytes, 4);
  for (const float s : samples) {
    // Clamping comes before scaling, as a sample beyond full scale would otherwise wrap round to
    // the opposite sign. Scaling by 32767 keeps both sides symmetric, so -1.0 becomes -32767.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    // The casts keep the two's complement bits of negative samples: -1 becomes FF FF.
    PutLe(out, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))), 2);
  }
  if (!out) {
    Fail("cannot write " + relative);
    return;
  }
  Remember(relative);
}

void AssetWriter::Ogg(const std::string& name, const std::vector<float>& samples, int rate, float quality) {
  const std::string relative = "music/" + name + ".ogg";
  std::ofstream out(root_ / relative, std::ios::binary);
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, rate, quality) != 0) {
    // Only info has been initialised at this point, so it is all there is to clear.
    vorbis_info_clear(&info);
    Fail("vorbis encoder refused " + relative);
    return;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "ENCODER", "qm_assetgen");
  vorbis_comment_add_tag(&comment, "LOOPSTART", "0");
  // With a start of 0, the loop spans the whole track, counted in samples.
  vorbis_comment_add_tag(&comment, "LOOPLENGTH", std::to_string(samples.size()).c_str());
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  // A fixed stream serial keeps the file byte-identical between runs.
  ogg_stream_init(&stream, 0x51554c4c);

  ogg_page page;
  ogg_packet header;
  ogg_packet headerComment;
  ogg_packet headerCode;
  // A Vorbis stream must begin with these three packets in this order. Flushing ends the page even
  // if it is not full, so that audio starts on a fresh page.
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  while (ogg_stream_flush(&stream, &page) != 0) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
  }

  // Moves finished audio from the encoder to the file: blocks become packets, packets become
  // pages. Only pages that are ready are written here; the rest waits in the stream for a later
  // call or the final flush.
  const auto drain = [&]() {
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          out.write(reinterpret_cast<const char*>(page.header), page.header_len);
          out.write(reinterpret_cast<const char*>(page.body), page.body_len);
        }
      }
    }
  };
  constexpr std::size_t kChunk = 4096;
  // Feeds the encoder in pieces; 10000 samples go in as 4096, 4096 and 1808.
  for (std::size_t at = 0; at < samples.size(); at += kChunk) {
    const std::size_t n = std::min(kChunk, samples.size() - at);
    // The buffer belongs to the encoder and has room for the n samples asked for; the same n is
    // then reported as written.
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i) {
      buffer[0][i] = std::clamp(samples[at + i], -1.0f, 1.0f);
    }
    vorbis_analysis_wrote(&dsp, static_cast<int>(n));
    drain();
  }
  // Writing zero samples tells the encoder that the input has ended. The drain after it collects
  // the last blocks, and the flush then writes the last, partly filled page.
  vorbis_analysis_wrote(&dsp, 0);
  drain();
  while (ogg_stream_flush(&stream, &page) != 0) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
  }

  // Torn down in reverse: the block depends on the DSP state, and that state refers to info, so
  // info goes last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  if (!out) {
    Fail("cannot write " + relative);
    return;
  }
  Remember(relative);
}

// The map orders the groups and each list is sorted, so the manifest does not depend on the order
// in which files were written. The first slash splits a path: sprites/player_idle.png is filed
// under sprites as player_idle.png.
void AssetWriter::WriteManifest() {
  std::map<std::string, std::vector<std::string>> groups;
  for (const auto& file : written_) {
    const auto slash = file.find('/');
    groups[file.substr(0, slash)].push_back(file.substr(slash + 1));
  }
  std::ostringstream json;
  json << "{\n";
  bool firstGroup = true;
  for (auto& [group, files] : groups) {
    std::sort(files.begin(), files.end());
    // Separators are written before an entry, not after it, so no trailing comma can end up in the
    // JSON.
    json << (firstGroup ? "" : ",\n") << "  \"" << group << "\": [";
    for (std::size_t i = 0; i < files.size(); ++i) {
      json << (i == 0 ? "\n    \"" : ",\n    \"") << files[i] << "\"";
    }
    json << "\n  ]";
    firstGroup = false;
  }
  json << "\n}\n";
  std::ofstream out(root_ / "manifest.json", std::ios::binary);
  out << json.str();
  if (!out) {
    Fail("cannot write manifest.json");
  }
}

}  // namespace quillmere::assetgen

// The intro film: 96 frames of 160x90 at 12 fps (8 s), written to
// intro/frame_NNN.png with intro/intro.json. Five shots: the house at night
// in a slow parallax pan with a lightning flash; the front door easing open as
// the lit window dies; darkness in the doorway where eyes open and a grin
// comes closer; a smash of static; the title card.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>
#include <string>

#include "Generators.h"
#include "Palette.h"
#include "PixelFont.h"
#include "Random.h"

namespace quillmere::assetgen {
namespace {

// Renders the film frame by frame: GenerateIntro picks a shot by frame number, the shot returns a
// finished canvas, Grade treats it, and the writer stores it while its name joins the JSON list.
// No frame depends on the one before it. Movement comes from the frame number, and randomness from
// hashes or a generator seeded with fixed numbers, so frames can be drawn alone or in another
// order. Within a shot, layers are painted back to front, so the order of drawing calls decides
// what covers what.
constexpr int kW = 160;
constexpr int kH = 90;
// The shot boundaries in GenerateIntro (36, 60, 84, 90) are written out there, not derived from
// this. Raising it only lengthens the title card.
constexpr int kFrames = 96;
// Goes only into the JSON. The shots move per frame, so another rate changes the speed of the
// film, not its pictures.
constexpr int kFps = 12;
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Brightness of the one lit window: a candle that gutters.
float WindowFlicker(int frame) {
  // The sine swings between 0.55 and 0.95, and a dip takes 0.45 off for a single frame. The
  // exterior and door shots both pass the film's frame number, so the candle keeps its rhythm
  // across the cut at frame 36.
  const float base = 0.75f + 0.2f * std::sin(static_cast<float>(frame) * 1.9f);
  const float dip = Hash2(frame, 0, 71u) < 0.18f ? 0.45f : 0.0f;
  return std::clamp(base - dip + (Hash2(frame, 1, 71u) - 0.5f) * 0.15f, 0.0f, 1.0f);
}

// Brightness falls from 0.42 at the top row to about 0.07 at the bottom, before the flash is
// added.
Canvas Sky(float flash) {
  Canvas c(kW, kH);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const float v = 0.42f - static_cast<float>(y) / kH * 0.35f + flash;
      c.Set(x, y, PickDithered(pal::kInk, v, x, y));
      // The hash takes no frame number, so the stars stand still while the other layers move.
      if (Hash2(x, y, 5u) < 0.004f && y < 50) {
        c.Set(x, y, pal::kBone[2 + static_cast<int>(Hash2(x, y, 6u) * 3.0f)]);
      }
    }
  }
  return c;
}

void Moon(Canvas& c, int x, int y) {
  for (int py = y - 14; py < y + 14; ++py) {  // halo
    for (int px = x - 14; px < x + 14; ++px) {
      const float d = std::hypot(static_cast<float>(px - x), static_cast<float>(py - y));
      // The halo thins outwards: the dither threshold is 0.3 at distance 7 and 0.05 at distance
      // 12.
      if (d > 6.0f && d < 13.0f && Bayer4(px, py) < (13.0f - d) / 20.0f) {
        c.Set(px, py, pal::kInk[4]);
      }
    }
  }
  c.ShadeEllipse(static_cast<float>(x), static_cast<float>(y), 6.0f, 6.0f, pal::kBone, 0.2f);
  c.Set(x - 2, y - 1, pal::kBone[3]);
  c.Set(x + 1, y + 2, pal::kBone[3]);
  c.Set(x + 2, y - 2, pal::kBone[4]);
}

// Adding the drift to the sampled x moves the clouds left as it grows. They are drawn after the
// moon and stars and hide them where the noise passes 0.56.
void Clouds(Canvas& c, float drift, float flash) {
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < kW; ++x) {
      const float n = Fbm((static_cast<float>(x) + drift) / 28.0f, static_cast<float>(y) / 9.0f, 12u, 4);
      if (n > 0.56f) {
        const float v = 0.3f + (n - 0.56f) * 1.5f + flash;
        c.Set(x, y, PickDithered(pal::kInk, v, x, y));
      }
    }
  }
}

// The far hill and the house on it, one silhouette layer wider than the screen.
Canvas HouseLayer(float window, float flash) {
  // ShotExterior shifts this layer left by at most 17 pixels (frame 35), so columns up to 176 come
  // into view. A longer or faster pan must stay within the 220.
  Canvas c(220, kH);
  const Ramp dark = {pal::kBlack, pal::kInk[0], pal::kInk[1], pal::kInk[2], pal::kInk[3]};
  c.Paint([](float x, float y) { return y > 64.0f - 8.0f * std::sin(x / 40.0f) - 4.0f * std::sin(x / 13.0f); },
          [&](float, float y) { return 0.25f - (y - 55.0f) * 0.01f + flash; }, dark);
  // House body, roof, tower and chimney.
  const auto body = [&](const std::vector<Point>& poly, float light) {
    c.Paint([&](float x, float y) { return PointInPolygon(poly, x, y); },
            [&](float x, float) { return light + flash - x * 0.0004f; }, dark);
  };
  // Later shapes cover earlier ones: the walls, the roof over their top edge, the tower with its
  // cap, then the chimney.
  body({{90, 62}, {150, 62}, {150, 36}, {90, 36}}, 0.2f);
  body({{86, 37}, {120, 16}, {154, 37}}, 0.28f);
  body({{132, 40}, {146, 40}, {146, 14}, {132, 14}}, 0.18f);
  body({{130, 15}, {139, 3}, {148, 15}}, 0.26f);
  body({{98, 28}, {103, 28}, {103, 16}, {98, 16}}, 0.15f);
  // Dark windows, and the lit one.
  for (const auto& [wx, wy] : {std::pair{96, 44}, std::pair{122, 44}, std::pair{136, 22}}) {
    c.FillRect(wx, wy, 6, 8, pal::kBlack);
    c.FillRect(wx, wy + 3, 6, 1, pal::kInk[1]);
  }
  const int lx = 109;
  const int ly = 44;
  for (int y = ly - 6; y < ly + 14; ++y) {  // glow spilling into the night
    for (int x = lx - 8; x < lx + 14; ++x) {
      const float d = std::hypot(static_cast<float>(x - lx - 3), static_cast<float>(y - ly - 4)) / 10.0f;
      // The glow is scaled by the candle, so it shrinks with it: halfway out, the threshold is
      // 0.225 at full brightness and 0.11 at half. The pane is painted afterwards and covers the
      // middle.
      if (d < 1.0f && Bayer4(x, y) < (1.0f - d) * window * 0.45f) {
        c.Set(x, y, pal::kWarm[1]);
      }
    }
  }
  c.Paint([&](float x, float y) { return x >= lx && x < lx + 6 && y >= ly && y < ly + 8; },
          [&](float x, float y) { return window * (0.95f - std::hypot(x - lx - 3.0f, y - ly - 5.0f) * 0.12f); },
          pal::kWarm);
  c.FillRect(lx + 2, ly, 1, 8, pal::kBlack);  // window cross
  c.FillRect(lx, ly + 3, 6, 1, pal::kBlack);
  // The figure is tied to the candle: when the brightness falls to 0.5 or less, it vanishes with
  // the light.
  if (window > 0.5f) {
    c.Set(lx + 4, ly + 5, pal::kBlack);  // someone stands at the window
    c.Set(lx + 4, ly + 6, pal::kBlack);
  }
  // Door.
  c.FillRect(117, 53, 6, 9, pal::kBlack);
  return c;
}

// Foreground: a dead tree and a broken fence, black against everything.
Canvas ForegroundLayer(float sway) {
  // The pan starts 20 pixels in and ends at 72 (frame 35), so columns up to 231 are seen, inside
  // the 260.
  Canvas c(260, kH);
  const Rgba ink = pal::kBlack;
  c.Paint([](float x, float y) { return y > 80.0f + 2.0f * std::sin(x / 17.0f); }, [](float, float) { return 0.0f; },
          Ramp{ink});
  // The foot and the point at height 60 stay fixed while the upper points take the sway, the top
  // one and a half times as much, so the tree bends instead of sliding.
  c.Stroke({{40, 90}, {41, 60}, {38 + sway, 40}, {34 + sway * 1.5f, 20}}, 3.0f, 1.0f, ink);
  const float branches[][4] = {{41, 62, 60, 48}, {39, 48, 22, 34}, {38, 40, 52, 26}, {36, 30, 28, 12}, {58, 49, 66, 38}};
  for (const auto& b : branches) {
    // A branch root moves more the higher it sits: at y 60 by half the sway, at y 30 by all of it.
    // This keeps it near the bending trunk.
    c.Stroke({{b[0] + sway * (90.0f - b[1]) / 60.0f, b[1]}, {b[2] + sway * 1.4f, b[3]}}, 1.2f, 0.5f, ink);
  }
  for (int x = 150; x < 260; x += 9) {  // fence posts, some leaning
    // Hashed by position alone, so a post keeps its lean from frame to frame.
    const float lean = Hash2(x, 0, 3u) < 0.3f ? 3.0f : 0.0f;
    c.Stroke({{static_cast<float>(x), 90}, {static_cast<float>(x) + lean, 70}}, 1.0f, 0.8f, ink);
  }
  c.FillRect(150, 76, 110, 1, ink);
  return c;
}

// Lightning strikes twice, at frames 24 and 26, with a weaker frame between. The sky takes the
// full flash, clouds and house 0.6 of it, and the foreground none, so it stays black. Depth comes
// from the speeds per frame: moon a sixth of a pixel, house a half, foreground one and a half.
Canvas ShotExterior(int f) {
  const float flash = (f == 24 || f == 26) ? 0.5f : (f == 25 ? 0.25f : 0.0f);
  Canvas frame = Sky(flash);
  Moon(frame, 40 - f / 6, 18);
  Clouds(frame, static_cast<float>(f) * 0.8f, flash * 0.6f);
  frame.Blit(HouseLayer(WindowFlicker(f), flash * 0.6f), -f / 2, 0);
  frame.Blit(ForegroundLayer(std::sin(static_cast<float>(f) * 0.25f) * 1.5f), -f * 3 / 2 - 20, 0);
  return frame;
}

// Close on the front door. It opens by `open` (0 to 1); the window beside it dims by `window`.
Canvas ShotDoor(int f, float open, float window) {
  Canvas c(kW, kH);
  for (int y = 0; y < kH; ++y) {  // clapboard wall
    for (int x = 0; x < kW; ++x) {
      const float v = 0.2f + ((y % 6) == 0 ? -0.1f : 0.05f) + (Hash2(x / 3, y / 6, 9u) - 0.5f) * 0.08f;
      c.Set(x, y, PickDithered(pal::kInk, v, x, y));
    }
  }
  // Side window with a warm light behind a curtain.
  c.FillRect(18, 20, 26, 34, pal::kBlack);
  // Brightness is multiplied by the window value, so at 0 the light is gone. The sine across x
  // makes the folds of the curtain.
  c.Paint([](float x, float y) { return x >= 20 && x < 42 && y >= 22 && y < 52; },
          [&](float x, float y) { return window * (0.8f - std::hypot(x - 31.0f, y - 37.0f) * 0.03f) * (0.6f + 0.4f * std::sin(x * 0.9f)); },
          Ramp{pal::kBlack, pal::kWarm[0], pal::kWarm[1], pal::kWarm[2], pal::kWarm[3]});
  c.FillRect(30, 22, 2, 30, pal::kBlack);
  c.FillRect(20, 36, 22, 2, pal::kBlack);
  // Light spilling across the wall from that window.
  for (int y = 20; y < 80; ++y) {
    for (int x = 44; x < 70; ++x) {
      // The spill starts at the right edge of the window and fades to nothing at x 70. The door
      // frame, drawn later, covers its last four columns.
      if (Bayer4(x, y) < window * 0.12f * (1.0f - static_cast<float>(x - 44) / 26.0f)) {
        c.Set(x, y, pal::kWarm[0]);
      }
    }
  }
  // Door frame, darkness behind, and the door leaf swinging inward.
  c.ShadeBox(66, 12, 40, 72, pal::kWood, 0.35f, 0.15f);
  c.FillRect(70, 16, 32, 68, pal::kBlack);
  // The left edge stays put as the hinge and the leaf narrows: 32 pixels when shut, 20 at 0.5, and
  // 8 when fully open, so a sliver remains.
  const int leaf = static_cast<int>(32.0f * (1.0f - open * 0.75f));
  c.ShadeBox(70, 16, leaf, 68, pal::kWood, 0.45f + window * 0.1f, 0.2f);
  // The panels are 6 pixels narrower than the leaf, so they are left out, with the knob, once it
  // is too thin to hold them.
  if (leaf > 10) {
    c.StrokeRect(73, 20, leaf - 6, 26, pal::kWood[1]);
    c.StrokeRect(73, 50, leaf - 6, 30, pal::kWood[1]);
    c.Set(70 + leaf - 4, 50, pal::kBone[3]);
  }
  c.FillRect(70 + leaf, 16, 1, 68, pal::kOutline);
  c.ShadeBox(60, 84, 52, 6, pal::kSteel, 0.3f, 0.15f);  // step
  return c;
}

// The doorway from inside the dark: eyes open, then the grin approaches.
Canvas ShotDark(int local, const Canvas& face) {
  Canvas c(kW, kH);
  c.Clear(pal::kBlack);
  for (int y = 0; y < kH; ++y) {  // barely visible door frame
    for (int x = 0; x < kW; ++x) {
      if ((x == 40 || x == 119 || y == 6) && Bayer4(x, y) < 0.5f) {
        c.Set(x, y, pal::kInk[1]);
      }
    }
  }
  // The eyes show for frames 6 to 12 with a blink at 9. At 12 they overlap the first, barely
  // visible frame of the face.
  if (local >= 6 && local < 13) {
    const bool blink = local == 9;
    if (!blink) {
      c.Set(74, 40, pal::kBone[5]);
      c.Set(86, 40, pal::kBone[5]);
      c.Set(75, 40, pal::kBone[3]);
      c.Set(85, 40, pal::kBone[3]);
    }
  }
  if (local >= 12) {
    // Runs from 0 at frame 12 to 1 at frame 23. The face grows from 40 to 130 pixels and has fully
    // faded in by frame 19.
    const float t = static_cast<float>(local - 12) / 11.0f;
    const int size = static_cast<int>(40.0f + t * 90.0f);
    const float fade = std::min(1.0f, t * 1.6f);
    const int ox = kW / 2 - size / 2;
    const int oy = kH / 2 - size / 2 + 4;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        // Nearest-pixel scaling. From a size above 90 the face is taller than the screen, so some
        // of the coordinates given to Set below lie outside the canvas.
        Rgba p = face.Get(x * face.Width() / size, y * face.Height() / size);
        if (p.a == 0 || Bayer4(x + ox, y + oy) > fade) {
          continue;
        }
        c.Set(ox + x, oy + y, p);
      }
    }
  }
  return c;
}

Canvas ShotSmash(int local, const Canvas& face) {
  Canvas c(kW, kH);
  // Seeded by the frame within the shot, so the static differs between frames but repeats on each
  // run.
  Random rng(900 + static_cast<std::uint64_t>(local));
  if (local < 3) {  // the mouth, far too close
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        // Copies the face pixel for pixel, columns 48 to 207. The source moves down 3 rows per
        // frame, which jolts the picture upwards; the last row read is 215 of 256.
        const Rgba p = face.Get(48 + x * 160 / kW, 120 + y * 90 / kH + local * 3);
        c.Set(x, y, local == 1 ? Rgba{static_cast<std::uint8_t>(255 - p.r), static_cast<std::uint8_t>(255 - p.g),
                                      static_cast<std::uint8_t>(255 - p.b), 255}
                               : WithAlpha(p, 255));
      }
    }
  }
  for (int y = 0; y < kH; ++y) {  // static
    for (int x = 0; x < kW; ++x) {
      if (rng.Unit() < (local < 3 ? 0.25f : 0.7f)) {
        c.Set(x, y, pal::kBone[static_cast<std::size_t>(rng.Int(0, 6))]);
      } else if (c.Get(x, y).a == 0) {
        // After the third frame nothing lies under the static, so untouched pixels are still
        // transparent and turn black here.
        c.Set(x, y, pal::kBlack);
      }
    }
  }
  return c;
}

Canvas ShotTitle(int local) {
  Canvas c(kW, kH);
  c.Clear(pal::kBlack);
  const std::string title = "QUILLMERE";
  const int w = PixelFont::TextWidth(title, 2);
  // The text goes to its own canvas as a mask, so it can be dithered in over four frames (0.25,
  // 0.5, 0.75, 1) and coloured in two tones, darker below row 46.
  Canvas text(kW, kH);
  PixelFont::Draw(text, title, (kW - w) / 2, 38, 2, pal::kBone[5]);
  const float fade = std::min(1.0f, static_cast<float>(local + 1) / 4.0f);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      if (text.Get(x, y).a != 0 && Bayer4(x, y) < fade) {
        c.Set(x, y, y > 46 ? pal::kBone[3] : pal::kBone[5]);
      }
    }
  }
  return c;
}

// Film finishing: letterbox, a dithered vignette and sparse grain, fixed per frame.
void Grade(Canvas& c, int frame, bool letterbox) {
  // The bars come after vignette and grain so that they stay pure black, and alpha is forced to
  // 255 last, so each frame is opaque.
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      Rgba p = c.Get(x, y);
      const float dx = (static_cast<float>(x) - kW / 2.0f) / (kW / 2.0f);
      const float dy = (static_cast<float>(y) - kH / 2.0f) / (kH / 2.0f);
      const float edge = std::sqrt(dx * dx + dy * dy);
      if (edge > 0.8f && Bayer4(x, y) < (edge - 0.8f) * 1.5f) {
        p = Mix(p, pal::kBlack, 0.6f);
      }
      if (Hash2(x, y, 1000u + static_cast<std::uint32_t>(frame)) < 0.006f) {
        p = Mix(p, pal::kBone[3], 0.25f);
      }
      if (letterbox && (y < 6 || y >= kH - 6)) {
        p = pal::kBlack;
      }
      p.a = 255;
      c.Set(x, y, p);
    }
  }
}

}  // namespace

void GenerateIntro(AssetWriter& out) {
  // Drawn once, because both the dark and the smash shots read from it.
  const Canvas face = HappyFaceArt();
  std::ostringstream json;
  json << "{\"fps\":" << kFps << ",\"frames\":" << kFrames << ",\"width\":" << kW << ",\"height\":" << kH
       << ",\"loop\":false,\"audio\":\"music/intro.ogg\",\"files\":[";
  for (int f = 0; f < kFrames; ++f) {
    Canvas frame(kW, kH);
    bool letterbox = true;
    if (f < 36) {
      frame = ShotExterior(f);
    } else if (f < 60) {
      const float t = static_cast<float>(f - 36) / 23.0f;
      // The door waits for the first quarter of the shot and is fully open by frame 58. Squaring
      // makes it start slowly: at frame 50 the value is 0.51, squared 0.26, and the leaf is 25
      // pixels wide. The window dies at frame 54, before that.
      const float open = std::clamp((t - 0.25f) / 0.7f, 0.0f, 1.0f);
      const float window = f < 52 ? WindowFlicker(f) : (f < 54 ? 0.3f : 0.0f);
      frame = ShotDoor(f, open * open, window);
    } else if (f < 84) {
      frame = ShotDark(f - 60, face);
    } else if (f < 90) {
      frame = ShotSmash(f - 84, face);
      letterbox = false;
    } else {
      frame = ShotTitle(f - 90);
    }
    Grade(frame, f, letterbox);
    char name[32];
    std::snprintf(name, sizeof(name), "frame_%03d.png", f);
    out.Png(std::string("intro/") + name, frame);
    // Listed without the folder, since the JSON lies beside the frames.
    json << (f == 0 ? "" : ",") << "\"" << name << "\"";
  }
  json << "]}\n";
  out.Text("intro/intro.json", json.str());
}

}  // namespace quillmere::assetgen

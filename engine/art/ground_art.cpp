#include "engine/art/ground_art.h"

#include <cmath>

namespace engine::art {
namespace {

constexpr float kTwoPi = 6.28318531f;

// A wave that repeats a whole number of times across the strip's width, so
// the strip tiles without a seam.
float Wave(float x, float width, int repeats, float phase) {
  return std::sin(kTwoPi * (x / width) * float(repeats) + phase);
}

}  // namespace

PaintCanvas GroundArt::Draw(float scale) {
  const int w = int(std::lround(kBaseWidth * scale));
  const int h = int(std::lround(kBaseHeight * scale));
  PaintCanvas canvas(w, h);
  const float s = scale;
  const float width = float(w);
  const float line = kTuftHeight * s;  // the ground's top
  const float grassDepth = 11.0f * s;

  // Earth: darker with depth, faint horizontal layers.
  canvas.Fill(canvas.All(), [&](P2 p) { return line + 3 * s - p.y; }, [&](P2 p) {
    const float depth = Clamp01((p.y - line) / (h - line));
    Color c = Lerp(Hex(0x9C6B3E), Hex(0x6E4424), depth);
    const float layer = Wave(p.x, width, 7, 0.0f) * 2.0f * s;
    if (std::fmod(p.y + layer, 13.0f * s) < 2.0f * s) c = Shade(c, -0.08f);
    return c;
  });
  // Stones in the earth, spread evenly so the tiles line up.
  for (int i = 0; i < 24; ++i) {
    const float x = (i + 0.5f) * width / 24.0f + 9.0f * s * Wave(float(i) * 37.0f, 24.0f * 37.0f, 5, 1.0f);
    const float y = line + grassDepth + (8.0f + 10.0f * (0.5f + 0.5f * Wave(float(i), 24.0f, 7, 0.4f))) * s;
    const P2 centre{x, y};
    const P2 radii{(5.0f + float(i % 3) * 2.0f) * s, 3.2f * s};
    canvas.FillSolid(Bounds::Around(centre, radii, 3 * s), [&](P2 p) { return SdEllipse(p, centre, radii); },
                     Hex(0x5A3A22, 0.55f));
  }
  // Grass: a band along the top with a wavy lower edge and tufts above the line.
  auto grass = [&](P2 p) {
    const float lower = line + grassDepth + 2.5f * s * Wave(p.x, width, 40, 0.0f);
    const float tuft = std::fabs(Wave(p.x, width, 160, 0.0f));
    const float upper = line - kTuftHeight * s * tuft * tuft;
    return std::max(upper - p.y, p.y - lower);
  };
  canvas.Fill(canvas.All(), grass, [&](P2 p) {
    const float t = Clamp01((p.y - (line - kTuftHeight * s)) / (grassDepth + kTuftHeight * s));
    return Lerp(Hex(0x8FD14F), Hex(0x4E9A2E), t);
  });
  // A light lip on the line the plane hits.
  canvas.FillSolid(canvas.All(), [&](P2 p) { return std::fabs(p.y - (line + 1.5f * s)) - 1.2f * s; },
                   Hex(0xC8F08A, 0.8f));
  return canvas;
}

}  // namespace engine::art

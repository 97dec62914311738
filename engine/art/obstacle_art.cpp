#include "engine/art/obstacle_art.h"

#include <cmath>

namespace engine::art {
namespace {

// Cylindrical shading across a column: light a third of the way in, dark
// at both rims.
Color Cylinder(const Color& base, float u) {
  const float light = std::exp(-((u - 0.32f) * (u - 0.32f)) / 0.03f);
  const float rim = std::pow(std::fabs(u - 0.45f) / 0.55f, 3.0f);
  return Shade(Shade(base, 0.35f * light), -0.35f * rim);
}

}  // namespace

PaintCanvas ObstacleArt::DrawPillar(bool capAtTop, float scale) {
  const int w = int(std::lround(kBaseWidth * scale));
  const int h = int(std::lround(kBaseHeight * scale));
  PaintCanvas canvas(w, h);
  const float s = scale;
  const Color base = Hex(0xF08A47);
  const Color outline = Hex(0x7A3514);
  const float cx = w / 2.0f;
  const float shaftHalf = kShaftWidth * s / 2;
  const float capH = kCapHeight * s;
  // The cap's edge faces the gap; mirror y for the top pillar.
  auto flip = [&](P2 p) { return capAtTop ? p : P2{p.x, h - p.y}; };
  const float outlineWidth = 3.0f * s;

  // Shaft: outline, then body with cylindrical shading and ring bands.
  auto shaft = [&](P2 p) {
    const P2 q = flip(p);
    return SdRoundBox(q, {cx, (capH + h) / 2.0f + 4 * s}, {shaftHalf, (h - capH) / 2.0f}, 2 * s);
  };
  canvas.FillSolid(canvas.All(), [&](P2 p) { return shaft(p) - outlineWidth; }, outline);
  canvas.Fill(canvas.All(), shaft, [&](P2 p) {
    const float u = (p.x - (cx - shaftHalf)) / (2 * shaftHalf);
    Color c = Cylinder(base, u);
    const float y = flip(p).y / s;
    // Faint bands every 90 px so the pillar reads as built, not painted.
    const float band = std::fmod(y - capH / s, 90.0f);
    if (band > 0 && band < 6) c = Shade(c, -0.12f);
    return c;
  });
  // A soft shadow under the cap on the shaft.
  canvas.FillSolid(canvas.All(), [&](P2 p) {
    const P2 q = flip(p);
    return SdIntersect(shaft(p), SdRoundBox(q, {cx, capH + 4 * s}, {shaftHalf + 4 * s, 7 * s}, 3 * s));
  }, Color{0, 0, 0, 0.22f}, 5 * s);

  // Cap: wider, rounded, with a highlight lip.
  auto cap = [&](P2 p) {
    const P2 q = flip(p);
    return SdRoundBox(q, {cx, capH / 2 + outlineWidth}, {w / 2.0f - outlineWidth, capH / 2}, 9 * s);
  };
  canvas.FillSolid(canvas.All(), [&](P2 p) { return cap(p) - outlineWidth; }, outline);
  canvas.Fill(canvas.All(), cap, [&](P2 p) {
    const float u = (p.x - outlineWidth) / (w - 2 * outlineWidth);
    return Cylinder(Shade(base, 0.08f), u);
  });
  canvas.FillSolid(canvas.All(), [&](P2 p) {
    const P2 q = flip(p);
    return SdRoundBox(q, {cx - 8 * s, outlineWidth + 8 * s}, {w / 2.0f - 22 * s, 2.5f * s}, 2.5f * s);
  }, Color{1, 1, 1, 0.45f}, 1.5f * s);
  // Two rivets on the cap.
  for (float dx : {-30.0f, 30.0f}) {
    canvas.FillSolid(canvas.All(), [&](P2 p) {
      return SdCircle(flip(p), {cx + dx * s, capH / 2 + outlineWidth + 4 * s}, 3.2f * s);
    }, Shade(base, -0.35f));
  }
  return canvas;
}

}  // namespace engine::art

#include "engine/art/plane_art.h"

#include <cmath>

namespace engine::art {
namespace {

struct PlaneColors {
  Color body;
  Color accent;   // stripe and tail tip
  Color wing;
  Color outline;
  bool shiny;     // gold gets extra sparkle
};

PlaneColors ColorsOf(PlaneSkin skin) {
  switch (skin) {
    case PlaneSkin::Blue: return {Hex(0x3E8EF7), Hex(0xFFFFFF), Hex(0x2B6FD1), Hex(0x173A6B), false};
    case PlaneSkin::Green: return {Hex(0x43C465), Hex(0xFFF3B0), Hex(0x2E9E4C), Hex(0x17502A), false};
    case PlaneSkin::Gold: return {Hex(0xF7C63E), Hex(0xFFF6D0), Hex(0xE09A1E), Hex(0x7A4A0C), true};
    case PlaneSkin::Default:
    default: return {Hex(0xEF4B3F), Hex(0xFFFFFF), Hex(0xC5352D), Hex(0x6B1A16), false};
  }
}

// Wing beat per frame: vertical offset of the wing tip (design pixels) and
// the propeller blade's half-height.
constexpr float kWingLift[PlaneArt::kFrames] = {-7.0f, -1.5f, 5.0f, -1.5f};
constexpr float kBlade[PlaneArt::kFrames] = {18.0f, 9.0f, 2.5f, 9.0f};

// Distances of the plane's parts in design units (base canvas pixels).
struct PlaneShape {
  float wingLift;

  float Body(P2 q) const {
    const float hull = SdEllipse(q, {50, 40}, {31, 15});
    // Tapered tail boom reaching back to the fin.
    const float boom = SdPolygon(q, {{14, 33}, {40, 28}, {44, 50}, {18, 44}});
    return SdSmoothUnion(hull, boom, 6);
  }
  float Fin(P2 q) const {
    return SdSmoothUnion(SdPolygon(q, {{10, 36}, {8, 14}, {16, 13}, {30, 33}}),
                         SdCircle(q, {12, 15}, 4), 2);
  }
  float Stabilizer(P2 q) const { return SdEllipse(q, {19, 42}, {11, 4}); }
  float Wing(P2 q) const {
    // A wing root at the body's middle whose tip moves with the beat.
    const P2 root{50, 44};
    const P2 tip{34, 47 + wingLift};
    return SdTaperedCapsule(q, root, tip, 8.0f, 5.5f);
  }
  float Canopy(P2 q) const { return SdIntersect(SdCircle(q, {56, 29}, 11), q.y - 31); }
  float Nose(P2 q) const { return SdEllipse(q, {82, 40}, {5, 9}); }
  float Spinner(P2 q) const { return SdEllipse(q, {88, 40}, {5, 5.5f}); }
  float Silhouette(P2 q) const {
    float d = SdUnion(Body(q), Fin(q));
    d = SdUnion(d, Stabilizer(q));
    d = SdUnion(d, Wing(q));
    d = SdUnion(d, SdCircle(q, {56, 29}, 11));
    d = SdUnion(d, Spinner(q));
    return d;
  }
};

}  // namespace

PaintCanvas PlaneArt::Draw(PlaneSkin skin, int frame, float scale) {
  frame = ((frame % kFrames) + kFrames) % kFrames;
  const PlaneColors c = ColorsOf(skin);
  const int w = int(std::lround(kBaseWidth * scale));
  const int h = int(std::lround(kBaseHeight * scale));
  PaintCanvas canvas(w, h);
  const PlaneShape shape{kWingLift[frame]};
  const float s = scale;
  // Every shape is written in design units; this maps a pixel to them and
  // the distance back to pixels.
  auto design = [s](P2 p) { return P2{p.x / s, p.y / s}; };
  auto in = [&](auto part) { return [=](P2 p) { return part(design(p)) * s; }; };
  const Bounds all = canvas.All();

  // Soft shadow under the plane, then the dark outline of the silhouette.
  canvas.FillSolid(all, in([&](P2 q) { return shape.Silhouette(q - P2{0, -2}) - 1.0f; }),
                   Color{0, 0, 0, 0.18f}, 3.0f * s);
  canvas.FillSolid(all, in([&](P2 q) { return shape.Silhouette(q) - 2.2f; }), c.outline);

  // Propeller disc (blurred motion) and the blade of this frame.
  const float blade = kBlade[frame];
  canvas.FillSolid(all, in([&](P2 q) { return SdEllipse(q, {92, 40}, {2.2f, 20}); }),
                   Color{0.9f, 0.92f, 0.95f, 0.28f});
  canvas.FillSolid(all, in([&](P2 q) {
                     return SdCapsule(q, {92, 40 - blade}, {92, 40 + blade}, 2.6f);
                   }),
                   Hex(0x4A4F57));

  // Tail fin and stabilizer in the accent colour, tipped with the body colour.
  canvas.FillSolid(all, in([&](P2 q) { return shape.Fin(q); }), c.wing);
  canvas.FillSolid(all, in([&](P2 q) { return SdIntersect(shape.Fin(q), 20 - q.y); }), c.accent);
  canvas.FillSolid(all, in([&](P2 q) { return shape.Stabilizer(q); }), c.wing);

  // Body with a vertical light-to-dark gradient and a glossy highlight.
  const Color top = Shade(c.body, 0.22f), bottom = Shade(c.body, -0.18f);
  canvas.Fill(all, in([&](P2 q) { return shape.Body(q); }), [&](P2 p) {
    return Lerp(top, bottom, (p.y / s - 26) / 30);
  });
  canvas.FillSolid(all, in([&](P2 q) { return SdIntersect(shape.Body(q) + 2.0f, q.y - 38); }),
                   Color{0, 0, 0, 0.08f}, 2.0f * s);
  // Accent stripe along the hull.
  canvas.FillSolid(all, in([&](P2 q) {
                     return SdIntersect(shape.Body(q) + 0.5f, std::fabs(q.y - 41 + (q.x - 50) * 0.04f) - 2.6f);
                   }),
                   c.accent);
  canvas.FillSolid(all, in([&](P2 q) { return SdEllipse(q, {52, 31}, {18, 3.2f}); }),
                   Color{1, 1, 1, 0.45f}, 1.5f * s);

  // Canopy with the pilot inside.
  canvas.FillSolid(all, in([&](P2 q) { return shape.Canopy(q); }), Hex(0xBFE9FF, 0.95f));
  canvas.FillSolid(all, in([&](P2 q) { return SdIntersect(SdCircle(q, {57, 27}, 5), shape.Canopy(q)); }),
                   Hex(0xF2C29B));  // face
  canvas.FillSolid(all, in([&](P2 q) {
                     return SdIntersect(SdIntersect(SdCircle(q, {57, 26}, 5.6f), q.y - 25), shape.Canopy(q));
                   }),
                   Hex(0x7A4A2B));  // leather cap
  canvas.FillSolid(all, in([&](P2 q) { return SdCapsule(q, {53.5f, 26.5f}, {61, 26.5f}, 1.3f); }),
                   Hex(0x2F3640));  // goggles strap
  canvas.FillSolid(all, in([&](P2 q) { return SdCircle(q, {60.5f, 26.5f}, 1.9f); }), Hex(0x9FE3FF));
  canvas.FillSolid(all, in([&](P2 q) { return SdCapsule(q, {50, 24}, {54, 20}, 1.2f); }),
                   Color{1, 1, 1, 0.8f});  // glint on the glass
  // Canopy frame line.
  canvas.FillSolid(all, in([&](P2 q) { return SdIntersect(std::fabs(SdCircle(q, {56, 29}, 11)) - 0.9f, q.y - 31.5f); }),
                   c.outline);

  // Wing in front of the hull, darker, with a light leading edge.
  canvas.FillSolid(all, in([&](P2 q) { return shape.Wing(q) - 1.6f; }), c.outline);
  canvas.Fill(all, in([&](P2 q) { return shape.Wing(q); }), [&](P2 p) {
    return Lerp(Shade(c.wing, 0.25f), Shade(c.wing, -0.1f), (p.y / s - 40 - kWingLift[frame] * 0.5f) / 14);
  });
  canvas.FillSolid(all, in([&](P2 q) {
                     const P2 tip{34, 47 + shape.wingLift};
                     return SdCapsule(q, {49, 40.5f}, {tip.x + 1, tip.y - 4.5f}, 1.3f);
                   }),
                   Color{1, 1, 1, 0.5f});

  // Nose ring and spinner.
  canvas.FillSolid(all, in([&](P2 q) { return shape.Nose(q); }), Shade(c.body, -0.35f));
  canvas.Fill(all, in([&](P2 q) { return shape.Spinner(q); }), [&](P2 p) {
    return Lerp(Hex(0xF4F6F8), Hex(0x9AA3AD), (p.y / s - 35) / 10);
  });

  if (c.shiny) {
    // Sparkles that make the gold plane look precious.
    for (const P2 at : {P2{38, 30}, P2{70, 48}, P2{24, 20}}) {
      const std::vector<P2> sparkle = StarPoints(at, 4.2f, 1.0f, 4);
      canvas.FillSolid(all, in([&](P2 q) { return SdPolygon(q, sparkle); }),
                       Color{1, 1, 1, 0.95f});
    }
  }
  return canvas;
}

}  // namespace engine::art

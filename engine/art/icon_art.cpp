/*
 * Paints one icon into a fresh square canvas by stacking signed-distance shapes from back to
 * front. Draw sizes the canvas, wraps it in an IconPainter and passes that to the function of the
 * chosen icon, which works in design units with y growing downwards. Shadow, outline and gradient
 * body come first, highlights and symbols after them, so later calls cover earlier ones and their
 * order matters. The canvas pixels are the only state that carries over from one step to the next.
 */
#include "engine/art/icon_art.h"

#include <cmath>
#include <vector>

namespace engine::art {
namespace {

// Draws icons in a 64 x 64 design square; `Fill` maps pixels to it.
class IconPainter {
 public:
  IconPainter(PaintCanvas& canvas, float scale) : c_(canvas), s_(scale) {}

  template <class Sdf>
  void Fill(Sdf&& sdf, Color color, float softness = 1.0f) {
    // Points are divided by the scale and distances multiplied back, because the canvas computes
    // coverage from distances in pixels. The softness scales too: at scale 2 the default ramp is 2
    // pixels wide, while below scale 1 the canvas holds it at 1 pixel.
    c_.FillSolid(c_.All(), [&](P2 p) { return sdf(P2{p.x / s_, p.y / s_}) * s_; }, color, softness * s_);
  }
  // Vertical gradient from `top` at y0 to `bottom` at y1 (design units).
  template <class Sdf>
  void Gradient(Sdf&& sdf, Color top, Color bottom, float y0, float y1) {
    // Lerp clamps its position, so anything above y0 or below y1 keeps the end colour. y0 and y1
    // must differ, since their difference is the divisor.
    c_.Fill(c_.All(), [&](P2 p) { return sdf(P2{p.x / s_, p.y / s_}) * s_; },
            [&](P2 p) { return Lerp(top, bottom, (p.y / s_ - y0) / (y1 - y0)); });
  }
  // Outline + gradient body + drop shadow: the shared look of every icon.
  template <class Sdf>
  void Badge(Sdf&& sdf, Color top, Color bottom, Color outline, float y0 = 6, float y1 = 58) {
    // Sampling 2 units higher moves the shadow 2 units down; subtracting 2.5 from a distance grows
    // the shape by 2.5 units on all sides.
    Fill([&](P2 q) { return sdf(q - P2{0, 2.0f}) - 2.5f; }, Color{0, 0, 0, 0.22f}, 2.5f);
    // The outline is a full, grown copy of the shape. The body painted over it leaves just a 2.5
    // unit rim visible, so the two calls cannot be swapped.
    Fill([&](P2 q) { return sdf(q) - 2.5f; }, outline);
    Gradient(sdf, top, bottom, y0, y1);
  }

 private:
  // Held by reference, so the canvas must outlive the painter.
  PaintCanvas& c_;
  float s_;
};

void Star(IconPainter& p) {
  // Built once out here, because the distance lambdas run for every pixel.
  const std::vector<P2> star = StarPoints({32, 34}, 27, 12.5f, 5);
  auto shape = [&](P2 q) { return SdPolygon(q, star) - 2.0f; };
  p.Badge(shape, Hex(0xFFE36B), Hex(0xF7A41C), Hex(0xA85A07));
  const std::vector<P2> inner = StarPoints({32, 34}, 17, 8, 5);
  // The half-plane q.y - 33 is negative above y = 33, so only the upper part of the inner star is
  // lightened.
  p.Fill([&](P2 q) { return SdIntersect(SdPolygon(q, inner), q.y - 33); }, Color{1, 1, 1, 0.35f});
  p.Fill([&](P2 q) { return SdEllipse(q, {24, 23}, {4.5f, 2.6f}); }, Color{1, 1, 1, 0.8f}, 1.5f);
}

void Diamond(IconPainter& p) {
  const std::vector<P2> gem{{14, 22}, {22, 10}, {42, 10}, {50, 22}, {32, 54}};
  auto shape = [&](P2 q) { return SdPolygon(q, gem) - 1.0f; };
  p.Badge(shape, Hex(0x8FE9FF), Hex(0x2E8BEF), Hex(0x124A8C));
  // Facets: the crown band and the pavilion wedges in lighter and darker blues.
  p.Fill([&](P2 q) { return SdIntersect(shape(q), q.y - 22); }, Color{1, 1, 1, 0.25f});
  p.Fill([&](P2 q) { return SdPolygon(q, {{22, 10}, {32, 22}, {42, 10}}); }, Color{1, 1, 1, 0.35f});
  p.Fill([&](P2 q) { return SdPolygon(q, {{14, 22}, {32, 54}, {24, 22}}); }, Color{1, 1, 1, 0.18f});
  p.Fill([&](P2 q) { return SdPolygon(q, {{40, 22}, {50, 22}, {32, 54}}); }, Color{0, 0, 0.2f, 0.18f});
  for (const auto& seg : std::vector<std::pair<P2, P2>>{{{14, 22}, {50, 22}}, {{24, 22}, {32, 54}},
                                                        {{40, 22}, {32, 54}}, {{22, 10}, {32, 22}},
                                                        {{42, 10}, {32, 22}}}) {
    p.Fill([&](P2 q) { return SdCapsule(q, seg.first, seg.second, 0.5f); }, Color{1, 1, 1, 0.5f});
  }
  p.Fill([&](P2 q) { return SdPolygon(q, StarPoints({20, 16}, 5, 1.2f, 4)); }, Color{1, 1, 1, 0.95f});
}

void Tapper(IconPainter& p) {
  auto disc = [](P2 q) { return SdCircle(q, {32, 32}, 26); };
  p.Badge(disc, Hex(0xC77DFF), Hex(0x7B2CBF), Hex(0x3C096C));
  // Ripples around the touch point.
  for (float r : {9.0f, 15.0f}) {
    // Taking the absolute distance turns the circle into a ring: for r = 9 it spans radii 7.6 to
    // 10.4. The second term keeps the part above y = 27, leaving arcs over the fingertip.
    p.Fill([&](P2 q) { return SdIntersect(std::fabs(SdCircle(q, {32, 24}, r)) - 1.4f, q.y - 27); },
           Color{1, 1, 1, r < 10 ? 0.9f : 0.55f});
  }
  // A fingertip pressing down.
  auto finger = [](P2 q) {
    return SdSmoothUnion(SdCapsule(q, {32, 27}, {32, 52}, 6.2f), SdRoundBox(q, {36, 48}, {9, 8}, 5), 3);
  };
  // Adding to the disc's distance shrinks it: the dark finger edge is cut at radius 25 and the
  // white finger at 23.5, so neither spills over the badge's rim.
  p.Fill([&](P2 q) { return SdIntersect(finger(q) - 1.8f, disc(q) + 1); }, Hex(0x3C096C));
  p.Fill([&](P2 q) { return SdIntersect(finger(q), disc(q) + 2.5f); }, Hex(0xFFFFFF));
  p.Fill([&](P2 q) { return SdRoundBox(q, {32, 27.5f}, {2.8f, 2}, 1.5f); }, Hex(0xE6D3F5));
}

void Chest(IconPainter& p) {
  auto body = [](P2 q) { return SdRoundRect(q, 9, 28, 46, 26, 4); };
  auto lid = [](P2 q) {
    // The rounded box spans y 12 to 48; cutting it at y = 30 leaves a domed top with a flat lower
    // edge.
    return SdIntersect(SdRoundBox(q, {32, 30}, {23, 18}, 14), q.y - 30);
  };
  // Shadow and outline use the union, so no rim appears between lid and body. Badge is not used
  // because the two parts need separate gradients.
  auto whole = [&](P2 q) { return SdUnion(body(q), lid(q)); };
  p.Fill([&](P2 q) { return whole(q - P2{0, 2}) - 2.5f; }, Color{0, 0, 0, 0.22f}, 2.5f);
  p.Fill([&](P2 q) { return whole(q) - 2.5f; }, Hex(0x4A2A12));
  p.Gradient(body, Hex(0xB9743A), Hex(0x8A4F22), 28, 54);
  p.Gradient(lid, Hex(0xD08A4C), Hex(0xA8642E), 12, 30);
  // Planks.
  p.Fill([&](P2 q) { return SdIntersect(body(q), std::fabs(q.y - 41) - 0.7f); }, Color{0, 0, 0, 0.25f});
  p.Fill([&](P2 q) { return SdIntersect(lid(q), std::fabs(q.y - 21) - 0.7f); }, Color{0, 0, 0, 0.2f});
  // Gold bands and the lock.
  for (float x : {17.0f, 47.0f}) {
    p.Fill([&](P2 q) { return SdIntersect(whole(q), std::fabs(q.x - x) - 3); }, Hex(0xF6C342));
    // A thin glint left of the band's centre: for x = 17 it covers 15 to 16.6, inside the band's
    // 14 to 20.
    p.Fill([&](P2 q) { return SdIntersect(whole(q), std::fabs(q.x - x + 1.2f) - 0.8f); }, Color{1, 1, 1, 0.45f});
  }
  // Painted after the bands, so the dark seam over the join of lid and body crosses them as well.
  p.Fill([&](P2 q) { return SdIntersect(whole(q), std::fabs(q.y - 30) - 1.6f); }, Hex(0x6B3A16));
  p.Fill([&](P2 q) { return SdRoundRect(q, 26, 26, 12, 13, 3) - 1.5f; }, Hex(0x7A4A0C));
  p.Gradient([](P2 q) { return SdRoundRect(q, 26, 26, 12, 13, 3); }, Hex(0xFFE27A), Hex(0xE2A11E), 26, 39);
  p.Fill([](P2 q) { return SdUnion(SdCircle(q, {32, 31}, 2), SdRoundBox(q, {32, 34.5f}, {0.9f, 2.5f}, 0.5f)); },
         Hex(0x5A3306));
}

void Close(IconPainter& p) {
  auto disc = [](P2 q) { return SdCircle(q, {32, 32}, 25); };
  p.Badge(disc, Hex(0xFF7A6E), Hex(0xE03A3A), Hex(0x8A1C1C));
  // The strokes reach 9 * sqrt(2) + 4, about 16.7 units from the centre, well inside the disc's
  // radius of 25.
  p.Fill([](P2 q) { return SdUnion(SdCapsule(q, {23, 23}, {41, 41}, 4), SdCapsule(q, {41, 23}, {23, 41}, 4)); },
         Hex(0xFFFFFF));
}

void Note(IconPainter& p, bool on) {
  auto disc = [](P2 q) { return SdCircle(q, {32, 32}, 25); };
  if (on) {
    p.Badge(disc, Hex(0x7EE081), Hex(0x2FAE4A), Hex(0x17602A));
  } else {
    p.Badge(disc, Hex(0xC9CED6), Hex(0x8C95A3), Hex(0x434A55));
  }
  auto note = [](P2 q) {
    float d = SdEllipse(q, {25, 42}, {6.5f, 5});
    d = SdUnion(d, SdEllipse(q, {39, 39}, {6.5f, 5}));
    d = SdUnion(d, SdRoundBox(q, {30.3f, 30}, {1.7f, 12}, 0.8f));
    d = SdUnion(d, SdRoundBox(q, {44.3f, 27}, {1.7f, 12}, 0.8f));
    // The beam runs from the left edge of the first stem (28.6) to the right edge of the second
    // (46) and rises by 4 units.
    d = SdUnion(d, SdPolygon(q, {{28.6f, 18}, {46, 14}, {46, 20}, {28.6f, 24}}));
    return d;
  };
  p.Fill(note, Hex(0xFFFFFF));
  // Drawn last so that the slash crosses the note.
  if (!on) p.Fill([](P2 q) { return SdCapsule(q, {16, 48}, {48, 16}, 3.2f); }, Hex(0xE03A3A));
}

void Trophy(IconPainter& p) {
  auto cup = [](P2 q) {
    // Bowl: the lower half of an ellipse whose top edge is the rim.
    float d = SdIntersect(SdEllipse(q, {32, 11}, {15, 24}), 11 - q.y);
    d = SdUnion(d, SdRoundBox(q, {32, 10.5f}, {15, 2.5f}, 1));
    d = SdUnion(d, SdRoundBox(q, {32, 42}, {3.5f, 6}, 1));
    d = SdUnion(d, SdRoundBox(q, {32, 51}, {12, 4}, 2));
    // Each handle is a full ring; its inner side merges into the bowl through the union, and the
    // part below y = 27 is cut away.
    const float handles = SdUnion(std::fabs(SdCircle(q, {17, 21}, 7)) - 2.2f, std::fabs(SdCircle(q, {47, 21}, 7)) - 2.2f);
    return SdUnion(d, SdIntersect(handles, q.y - 27));
  };
  p.Badge(cup, Hex(0xFFE36B), Hex(0xE89B17), Hex(0x8A4F07), 8, 56);
  p.Fill([](P2 q) { return SdRoundBox(q, {25, 21}, {2.2f, 7}, 2); }, Color{1, 1, 1, 0.55f});
  p.Fill([](P2 q) { return SdPolygon(q, StarPoints({33, 22}, 6, 2.6f, 5)); }, Hex(0xFFF6C8));
}

void Play(IconPainter& p) {
  auto disc = [](P2 q) { return SdCircle(q, {32, 32}, 25); };
  p.Badge(disc, Hex(0x7EE081), Hex(0x2FAE4A), Hex(0x17602A));
  // The corners average to about (32.3, 32), so the triangle's centroid, not its bounding box,
  // sits at the disc's centre.
  p.Fill([](P2 q) { return SdPolygon(q, {{26, 19}, {45, 32}, {26, 45}}) - 2.0f; }, Hex(0xFFFFFF));
}

void Shop(IconPainter& p) {
  auto bag = [](P2 q) { return SdRoundRect(q, 13, 22, 38, 32, 6); };
  p.Badge(bag, Hex(0x6FC3FF), Hex(0x2D7FE0), Hex(0x143E7A), 22, 54);
  // The half ring ends at y = 24, 2 units below the bag's top edge, so the handle joins the bag
  // without a gap.
  p.Fill([](P2 q) { return SdIntersect(std::fabs(SdCircle(q, {32, 24}, 9)) - 2.4f, q.y - 24); }, Hex(0x143E7A));
  p.Fill([](P2 q) { return SdRoundRect(q, 13, 22, 38, 7, 3); }, Color{1, 1, 1, 0.25f});
  p.Fill([](P2 q) { return SdPolygon(q, StarPoints({32, 39}, 8, 3.5f, 5)); }, Hex(0xFFE36B));
}

void Gift(IconPainter& p) {
  auto box = [](P2 q) { return SdUnion(SdRoundRect(q, 13, 28, 38, 26, 3), SdRoundRect(q, 10, 19, 44, 11, 3)); };
  p.Badge(box, Hex(0xFF8FB1), Hex(0xE0457B), Hex(0x7A1E42), 19, 54);
  p.Fill([&](P2 q) { return SdIntersect(box(q), std::fabs(q.x - 32) - 4); }, Hex(0xFFE36B));
  p.Fill([&](P2 q) { return SdIntersect(box(q), std::fabs(q.y - 30) - 1); }, Color{0, 0, 0, 0.2f});
  // Bow.
  p.Fill([](P2 q) { return SdUnion(SdEllipse(q, {25, 14}, {7, 5}), SdEllipse(q, {39, 14}, {7, 5})) - 1.8f; }, Hex(0x7A1E42));
  // The same loops without the extra 1.8 units, leaving the darker copy beneath as their outline.
  p.Fill([](P2 q) { return SdUnion(SdEllipse(q, {25, 14}, {7, 5}), SdEllipse(q, {39, 14}, {7, 5})); }, Hex(0xFFE36B));
  // The loops touch at x = 32; the knot covers that point.
  p.Fill([](P2 q) { return SdCircle(q, {32, 17}, 3.5f); }, Hex(0xF2B92E));
}

void Check(IconPainter& p) {
  auto disc = [](P2 q) { return SdCircle(q, {32, 32}, 25); };
  p.Badge(disc, Hex(0x7EE081), Hex(0x2FAE4A), Hex(0x17602A));
  // Both strokes share the point (29, 41), so their round ends form a smooth elbow.
  p.Fill([](P2 q) { return SdUnion(SdCapsule(q, {21, 33}, {29, 41}, 3.8f), SdCapsule(q, {29, 41}, {44, 24}, 3.8f)); },
         Hex(0xFFFFFF));
}

}  // namespace

PaintCanvas IconArt::Draw(Icon icon, float scale) {
  // A scale small enough to round the side to 0 makes the canvas constructor throw.
  const int side = int(std::lround(kBaseSize * scale));
  PaintCanvas canvas(side, side);
  IconPainter p(canvas, scale);
  // There is no default: a value without a case returns a fully transparent canvas.
  switch (icon) {
    case Icon::Star: Star(p); break;
    case Icon::Diamond: Diamond(p); break;
    case Icon::Tapper: Tapper(p); break;
    case Icon::Chest: Chest(p); break;
    case Icon::Close: Close(p); break;
    case Icon::MusicOn: Note(p, true); break;
    case Icon::MusicOff: Note(p, false); break;
    case Icon::Trophy: Trophy(p); break;
    case Icon::Play: Play(p); break;
    case Icon::Shop: Shop(p); break;
    case Icon::Gift: Gift(p); break;
    case Icon::Check: Check(p); break;
  }
  return canvas;
}

}  // namespace engine::art

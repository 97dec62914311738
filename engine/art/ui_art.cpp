/*
 * Paints each widget image as layers of signed distance shapes on a new canvas, so the order of
 * the fill calls is the stacking order. Sizes are written for scale 1 and multiplied by the scale,
 * except in RoundedRect, which takes pixels directly. One shape's distance is reused for its
 * trims: d + a moves the edge a pixels inward, and fabs(d + a) - b leaves a band b pixels to each
 * side of that line. The outline corners fit inside the borders given by PanelBorders and
 * ButtonBorders, so a larger radius may need larger borders there.
 */
#include "engine/art/ui_art.h"

#include <cmath>

namespace engine::art {
namespace {

struct ButtonColors {
  Color top;
  Color bottom;
  Color lip;
};

ButtonColors ColorsOf(ButtonStyle style) {
  switch (style) {
    case ButtonStyle::Blue: return {Hex(0x5BB4FF), Hex(0x2F80ED), Hex(0x1D5BB5)};
    case ButtonStyle::Orange: return {Hex(0xFFB347), Hex(0xFF8A1F), Hex(0xC9610C)};
    case ButtonStyle::Red: return {Hex(0xFF6F6F), Hex(0xE84545), Hex(0xAD2B2B)};
    case ButtonStyle::Purple: return {Hex(0xB58CFF), Hex(0x8A5CF6), Hex(0x6136C9)};
    case ButtonStyle::Gray: return {Hex(0xC3CAD4), Hex(0x9AA4B2), Hex(0x6F7885)};
    case ButtonStyle::Yellow: return {Hex(0xFFE066), Hex(0xFFC83D), Hex(0xD19A0F)};
    // Green shares the default branch, so a value outside the enum also gets green.
    case ButtonStyle::Green:
    default: return {Hex(0x6EE07A), Hex(0x34C759), Hex(0x22923D)};
  }
}

int Px(float base, float scale) { return int(std::lround(base * scale)); }

}  // namespace

PaintCanvas UiArt::Panel(float scale) {
  const int n = Px(kSliceSize, scale);
  PaintCanvas c(n, n);
  const float s = scale;
  auto face = [&](P2 p) { return SdRoundRect(p, 1 * s, 1 * s, n - 2 * s, n - 2 * s, 24 * s); };
  // The rim below is centred 4 pixels inside the edge with half-width 1.2, so at scale 1 it covers
  // depths 2.8 to 5.2.
  c.Fill(c.All(), face, [&](P2 p) { return Lerp(Hex(0xFFFFFF), Hex(0xF1F5FA), p.y / n); });
  // Inner rim, so a white panel reads against a white-ish sky.
  c.FillSolid(c.All(), [&](P2 p) { return std::fabs(face(p) + 4 * s) - 1.2f * s; }, Hex(0xDCE6F2));
  return c;
}

PaintCanvas UiArt::DarkPanel(float scale) {
  const int n = Px(kSliceSize, scale);
  PaintCanvas c(n, n);
  const float s = scale;
  auto face = [&](P2 p) { return SdRoundRect(p, 1 * s, 1 * s, n - 2 * s, n - 2 * s, 24 * s); };
  c.FillSolid(c.All(), face, Hex(0x14213D, 0.72f));
  c.FillSolid(c.All(), [&](P2 p) { return std::fabs(face(p) + 2 * s) - 1.0f * s; }, Color{1, 1, 1, 0.18f});
  return c;
}

PaintCanvas UiArt::Button(ButtonStyle style, float scale) {
  const int n = Px(kSliceSize, scale);
  PaintCanvas c(n, n);
  const float s = scale;
  const ButtonColors col = ColorsOf(style);
  const float lip = 7 * s;
  const float r = 22 * s;
  auto body = [&](P2 p) { return SdRoundRect(p, 1 * s, 1 * s, n - 2 * s, n - 2 * s, r); };
  // The face is shorter than the body by the lip: at scale 1 the body spans y 1 to 95 and the face
  // 1 to 88, leaving 7 pixels of lip colour showing.
  auto faceShape = [&](P2 p) { return SdRoundRect(p, 1 * s, 1 * s, n - 2 * s, n - 2 * s - lip, r); };
  c.FillSolid(c.All(), body, col.lip);
  c.Fill(c.All(), faceShape, [&](P2 p) { return Lerp(col.top, col.bottom, p.y / (n - lip)); });
  // Gloss on the upper half and a thin light rim along the top edge.
  c.FillSolid(c.All(), [&](P2 p) {
    return SdRoundRect(p, 9 * s, 6 * s, n - 18 * s, (n - lip) * 0.36f, 14 * s);
  }, Color{1, 1, 1, 0.22f}, 2 * s);
  // The intersection keeps only the part of the rim band above 40% of the height, y 38.4 at scale
  // 1.
  c.FillSolid(c.All(), [&](P2 p) { return SdIntersect(std::fabs(faceShape(p) + 1.5f * s) - 1.0f * s, p.y - n * 0.4f); },
              Color{1, 1, 1, 0.35f});
  return c;
}

PaintCanvas UiArt::Toggle(bool on, float scale) {
  const int w = Px(kToggleWidth, scale), h = Px(kToggleHeight, scale);
  PaintCanvas c(w, h);
  const float s = scale;
  // The corner radius equals the half-height, which makes the track a pill; at scale 1 r is 26.
  const float r = h / 2.0f - 2 * s;
  auto track = [&](P2 p) { return SdRoundBox(p, {w / 2.0f, h / 2.0f}, {w / 2.0f - 2 * s, r}, r); };
  const Color trackTop = on ? Hex(0x5EDB6E) : Hex(0xC9D1DC);
  const Color trackBottom = on ? Hex(0x2FB54C) : Hex(0xAAB4C2);
  c.Fill(c.All(), track, [&](P2 p) { return Lerp(trackTop, trackBottom, p.y / h); });
  c.FillSolid(c.All(), [&](P2 p) { return SdIntersect(track(p) + 2 * s, -(p.y - h * 0.55f)) ; },
              Color{0, 0, 0, 0.08f}, 3 * s);
  // The knob shares its centre with the track's rounded end: at scale 1, x is 76 when on and 28
  // when off.
  const P2 knob{on ? w - h / 2.0f : h / 2.0f, h / 2.0f};
  // Subtracting the offset from p moves the shadow 2 pixels down; it must be painted before the
  // knob.
  c.FillSolid(c.All(), [&](P2 p) { return SdCircle(p - P2{0, 2 * s}, knob, r - 4 * s); }, Color{0, 0, 0, 0.25f}, 3 * s);
  c.Fill(c.All(), [&](P2 p) { return SdCircle(p, knob, r - 4 * s); },
         [&](P2 p) { return Lerp(Hex(0xFFFFFF), Hex(0xE6EBF1), (p.y - (knob.y - r)) / (2 * r)); });
  return c;
}

PaintCanvas UiArt::RoundedRect(int width, int height, float radius) {
  PaintCanvas c(width, height);
  // SdRoundBox caps the radius at half the shorter side, so 40 x 20 with radius 50 gets 10.
  c.FillSolid(c.All(), [&](P2 p) { return SdRoundRect(p, 0, 0, float(width), float(height), radius); },
              Color::White());
  return c;
}

}  // namespace engine::art

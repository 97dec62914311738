/*
 * Paints the five backdrops by layering shapes onto one canvas, later shapes covering earlier
 * ones. BackgroundArt::Draw sizes the canvas and picks one scene function, which calls Painter
 * from the far layers towards the near ones. Scene code works in reference pixels with y growing
 * downwards, and Painter converts to canvas pixels. Ridges are periodic and other shapes are
 * repeated across the side edges, so the picture tiles horizontally. Each scene takes its random
 * numbers from one Dice with a fixed seed, so adding, removing or reordering a draw changes the
 * scenery that follows.
 */
#include "engine/art/background_art.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine::art {
namespace {

constexpr float kTau = 6.28318530718f;

// Small deterministic generator so every run draws the same scenery.
class Dice {
 public:
  // A state of 0 would stay 0 under the shifts and xors below, so seed 0 is replaced by 1.
  explicit Dice(uint32_t seed) : state_(seed ? seed : 1) {}
  float Next() {  // [0, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Keeps the low 24 bits, which a float holds exactly, so the largest result is 16777215 /
    // 16777216 and never rounds up to 1.
    return (state_ & 0xFFFFFF) / float(0x1000000);
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }

 private:
  uint32_t state_;
};

struct GradientStop {
  float at;  // 0 top .. 1 bottom
  Color color;
};

// Needs at least one stop, in rising order of `at`. Positions before the first or after the last
// stop take that stop's colour.
Color Sample(const std::vector<GradientStop>& stops, float t) {
  if (t <= stops.front().at) return stops.front().color;
  for (std::size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].at) {
      // Here t lies above the previous stop and at or below this one, so the divisor is positive
      // even if two stops share a position. Between stops at 0 and 0.55, t = 0.275 gives k = 0.5.
      const float k = (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at);
      return Lerp(stops[i - 1].color, stops[i].color, SmoothStep(0, 1, k));
    }
  }
  return stops.back().color;
}

// Everything below is drawn in reference pixels; Painter scales to the canvas.
class Painter {
 public:
  Painter(PaintCanvas& canvas, float scale) : c_(canvas), s_(scale) {}

  float Width() const { return BackgroundArt::kBaseWidth; }

  void Sky(const std::vector<GradientStop>& stops) {
    for (int y = 0; y < c_.Height(); ++y) {
      // Samples at the centre of the row, so t stays strictly between 0 and 1 and does not depend
      // much on the canvas height.
      const Color row = Sample(stops, (y + 0.5f) / c_.Height());
      for (int x = 0; x < c_.Width(); ++x) c_.Blend(x, y, row);
    }
  }

  // A periodic ridge: height above `base` from sine waves whose periods
  // divide the picture width, so the left and right edges meet.
  struct Wave {
    // Must be a whole number: only then does the sine return to its starting value after one
    // picture width.
    int cycles;
    float amplitude;
    float phase;
  };
  static float Ridge(float x, float base, const std::vector<Wave>& waves, float width) {
    float y = base;
    // Subtracting makes a positive sine raise the ridge, since y grows downwards. With base 500
    // and amplitudes 28 and 9 the ridge stays between 463 and 537.
    for (const Wave& w : waves) y -= w.amplitude * std::sin(kTau * w.cycles * x / width + w.phase);
    return y;
  }

  // Fills below a ridge with a vertical gradient and a lit rim.
  void Hills(float base, const std::vector<Wave>& waves, Color top, Color bottom, Color rim,
             float rimWidth = 3.0f) {
    const float width = Width();
    const int h = c_.Height();
    for (int x = 0; x < c_.Width(); ++x) {
      // The column centre is converted to reference pixels for Ridge, and the result is scaled
      // back, so the outline keeps its shape at any scale.
      const float rx = (x + 0.5f) / s_;
      const float ridge = Ridge(rx, base, waves, width) * s_;
      // Starts just above the ridge to catch the partly covered edge pixel, and never above row 0.
      const int y0 = std::max(0, int(std::floor(ridge - 1)));
      for (int y = y0; y < h; ++y) {
        const float py = y + 0.5f;
        // Smooths the edge over one pixel. For a ridge at 100.3, row 99 gets 0, row 100 gets 0.7
        // and row 101 gets 1.
        const float cover = Clamp01(py - ridge + 0.5f);
        if (cover <= 0) continue;
        const float depth = (py - ridge) / s_;
        // The gradient ends 220 reference pixels below the ridge, whatever the height of the hill;
        // deeper pixels keep the bottom colour.
        Color col = Lerp(top, bottom, Clamp01(depth / 220.0f));
        // Fades from the rim colour to the hill colour: with rimWidth 3, a pixel 1.5 below the
        // ridge is an even mix of both.
        if (depth < rimWidth) col = Lerp(rim, col, Clamp01(depth / rimWidth));
        c_.Blend(x, y, col, cover);
      }
    }
  }

  // Fills a shape given in reference pixels, repeated one picture width to
  // each side so shapes crossing an edge continue on the other.
  template <class Sdf>
  void Wrapped(float left, float top, float right, float bottom, Sdf&& sdf, Color color,
               float softness = 1.0f) {
    // A shape reaching 10 past the right edge is drawn again one width to the left, where those 10
    // appear at the left edge. Copies that lie wholly outside are skipped.
    for (float shift : {-Width(), 0.0f, Width()}) {
      if (right + shift < 0 || left + shift > Width()) continue;
      const Bounds b{(left + shift - 4) * s_, (top - 4) * s_, (right + shift + 4) * s_, (bottom + 4) * s_};
      // The point is moved back into the shape's own coordinates before the call, and the distance
      // is multiplied by the scale because FillSolid works in canvas pixels. The bounds must
      // enclose the shape, or it is cut off.
      c_.FillSolid(b, [&](P2 p) { return sdf(P2{p.x / s_ - shift, p.y / s_}) * s_; }, color, softness * s_);
    }
  }

  void Cloud(float x, float y, float size, Color color, Color shadow) {
    // Puffs of a cloud, relative to its centre, in units of `size`.
    static constexpr std::array<std::array<float, 3>, 6> kPuffs{{
        {-0.55f, 0.12f, 0.38f}, {-0.18f, -0.12f, 0.5f}, {0.28f, -0.05f, 0.44f},
        {0.62f, 0.15f, 0.32f}, {0.05f, 0.2f, 0.42f}, {-0.8f, 0.25f, 0.22f}}};
    auto shape = [=](P2 q) {
      float d = 1e9f;
      for (const auto& puff : kPuffs) {
        // Starting from a huge distance lets the first puff replace it; after that each puff melts
        // into the rest over 8 percent of the cloud size.
        d = SdSmoothUnion(d, SdCircle(q, {x + puff[0] * size, y + puff[1] * size}, puff[2] * size), size * 0.08f);
      }
      // Flat bottom, like a cumulus.
      return SdIntersect(d, q.y - (y + 0.36f * size));
    };
    // Sized from the puff table: the widest reach is 0.8 + 0.22 = 1.02 sizes to the left and the
    // highest is 0.12 + 0.5 = 0.62 up, plus the 0.06 offset of the shadow. Larger puffs need
    // larger bounds.
    const float l = x - size * 1.1f, r = x + size * 1.1f, t = y - size * 0.7f, b = y + size * 0.5f;
    Wrapped(l, t, r, b, [&](P2 q) { return shape(q - P2{0, -size * 0.06f}); }, shadow);
    Wrapped(l, t, r, b, shape, color);
    // Sunlit top.
    Wrapped(l, t, r, b, [&](P2 q) { return SdIntersect(shape(q) + size * 0.05f, q.y - (y - size * 0.1f)); },
            Color{1, 1, 1, 0.55f}, 3.0f);
  }

  void Clouds(Dice& dice, int count, float yMin, float yMax, float sizeMin, float sizeMax, Color color,
              Color shadow) {
    for (int i = 0; i < count; ++i) {
      // Gives each cloud its own slot of the width, so they spread out instead of bunching up.
      // With 4 clouds, the first centre falls between 2.5 and 22.5 percent of the width.
      const float x = (i + dice.Range(0.1f, 0.9f)) * Width() / count;
      Cloud(x, dice.Range(yMin, yMax), dice.Range(sizeMin, sizeMax), color, shadow);
    }
  }

  void Stars(Dice& dice, int count, float yMax) {
    for (int i = 0; i < count; ++i) {
      const float x = dice.Range(0, Width()), y = dice.Range(0, yMax);
      const float r = dice.Range(0.8f, 2.0f);
      const float glow = dice.Range(0.5f, 1.0f);
      // A faint halo of 2.4 times the star's radius, at most 4.8, so it fits the 6 pixel bounds.
      // It goes down first, and the bright core is drawn over it.
      Wrapped(x - 6, y - 6, x + 6, y + 6, [=](P2 q) { return SdCircle(q, {x, y}, r * 2.4f); },
              Color{0.8f, 0.85f, 1.0f, 0.18f * glow}, 3.0f);
      Wrapped(x - 3, y - 3, x + 3, y + 3, [=](P2 q) { return SdCircle(q, {x, y}, r); },
              Color{1, 1, 0.95f, glow});
    }
  }

  // Round bushy trees standing on a ridge.
  void Trees(Dice& dice, int count, float base, const std::vector<Wave>& waves, Color leaf, Color trunk) {
    for (int i = 0; i < count; ++i) {
      const float x = (i + dice.Range(0.0f, 1.0f)) * Width() / count;
      // Base and waves must be the ones given to Hills for the same ridge, or the trees float or
      // sink. The extra 6 puts the foot slightly below the crest.
      const float ground = Ridge(x, base, waves, Width()) + 6;
      const float r = dice.Range(14, 24);
      Wrapped(x - 3, ground - r * 1.4f, x + 3, ground, [=](P2 q) {
        return SdRoundBox(q, {x, ground - r * 0.6f}, {2.6f, r * 0.7f}, 1.5f);
      }, trunk);
      Wrapped(x - r, ground - r * 2.4f, x + r, ground - r * 0.4f, [=](P2 q) {
        // Two overlapping circles, the smaller one higher, blend into one crown. It is drawn after
        // the trunk and hides the trunk's upper end.
        return SdSmoothUnion(SdCircle(q, {x, ground - r * 1.45f}, r * 0.85f),
                             SdCircle(q, {x, ground - r * 2.0f}, r * 0.6f), 4);
      }, leaf);
      Wrapped(x - r, ground - r * 2.4f, x + r, ground - r * 0.4f, [=](P2 q) {
        return SdCircle(q, {x - r * 0.3f, ground - r * 1.9f}, r * 0.32f);
      }, Color{1, 1, 1, 0.18f}, 4.0f);
    }
  }

  PaintCanvas& Canvas() { return c_; }
  float Scale() const { return s_; }

 private:
  // Held by reference, so the canvas must outlive the Painter.
  PaintCanvas& c_;
  float s_;
};

void DrawDay(Painter& p) {
  Dice dice(7);
  p.Sky({{0.0f, Hex(0x3FA6EA)}, {0.55f, Hex(0x8FD3F7)}, {1.0f, Hex(0xDDF4FF)}});
  p.Clouds(dice, 4, 70, 200, 70, 110, Hex(0xFFFFFF), Hex(0xC9E3F5));
  const std::vector<Painter::Wave> far{{2, 28, 0.3f}, {5, 9, 1.7f}};
  const std::vector<Painter::Wave> mid{{3, 30, 2.1f}, {7, 8, 0.4f}};
  const std::vector<Painter::Wave> near{{2, 22, 4.0f}, {4, 14, 1.0f}, {9, 4, 0.2f}};
  p.Hills(500, far, Hex(0xA6DDB7), Hex(0x8FCFA6), Hex(0xC4EBCD));
  p.Clouds(dice, 3, 380, 440, 50, 70, Color{1, 1, 1, 0.85f}, Hex(0xD6ECF8, 0.85f));
  p.Hills(575, mid, Hex(0x6BC46D), Hex(0x4DA356), Hex(0x9BE08F));
  // Trees come after the hill they stand on and before the nearer hill, which can then cover their
  // feet. The repeated 575 and mid keep them on that ridge.
  p.Trees(dice, 7, 575, mid, Hex(0x3E9A4C), Hex(0x7A5235));
  p.Hills(650, near, Hex(0x4FAF4F), Hex(0x3A8E41), Hex(0x86D66F), 4);
}

void DrawSunset(Painter& p) {
  Dice dice(11);
  p.Sky({{0.0f, Hex(0x5B4BA8)}, {0.35f, Hex(0xC2609A)}, {0.65f, Hex(0xFF9E6B)}, {1.0f, Hex(0xFFD58A)}});
  p.Clouds(dice, 4, 80, 230, 60, 100, Hex(0xFFC4A8), Hex(0xC77A9A));
  const std::vector<Painter::Wave> far{{2, 34, 1.2f}, {6, 8, 0.1f}};
  const std::vector<Painter::Wave> mid{{3, 26, 0.5f}, {5, 12, 2.6f}};
  const std::vector<Painter::Wave> near{{2, 20, 2.9f}, {5, 10, 0.7f}};
  p.Hills(505, far, Hex(0xB8739E), Hex(0x9E628F), Hex(0xE39AA8));
  p.Hills(580, mid, Hex(0x7E4C85), Hex(0x683F74), Hex(0xB0709A));
  p.Trees(dice, 6, 580, mid, Hex(0x5A356B), Hex(0x4A2C55));
  p.Hills(655, near, Hex(0x4E2F63), Hex(0x3B2450), Hex(0x8A5A8C), 4);
}

void DrawNight(Painter& p) {
  Dice dice(23);
  p.Sky({{0.0f, Hex(0x0B1634)}, {0.6f, Hex(0x1D3566)}, {1.0f, Hex(0x35568C)}});
  p.Stars(dice, 90, 430);
  p.Clouds(dice, 3, 90, 220, 60, 90, Hex(0x3C5589, 0.8f), Hex(0x2A3F6E, 0.8f));
  const std::vector<Painter::Wave> far{{2, 30, 2.2f}, {5, 10, 0.9f}};
  const std::vector<Painter::Wave> mid{{3, 24, 1.4f}, {8, 6, 2.0f}};
  const std::vector<Painter::Wave> near{{2, 24, 0.3f}, {4, 12, 2.4f}};
  p.Hills(510, far, Hex(0x2A4A74), Hex(0x22406A), Hex(0x40648F));
  p.Hills(585, mid, Hex(0x1E3B5C), Hex(0x17304D), Hex(0x345A7C));
  p.Trees(dice, 6, 585, mid, Hex(0x153049), Hex(0x10263A));
  p.Hills(655, near, Hex(0x132A40), Hex(0x0D1F31), Hex(0x29506B), 4);
  // Lit windows of a few far cottages glowing on the hills.
  for (int i = 0; i < 5; ++i) {
    const float x = (i + dice.Range(0.2f, 0.8f)) * p.Width() / 5;
    // Uses the base and waves of the middle hills, so each window sits 14 below that crest. A soft
    // glow is drawn first and the small square pane on top of it.
    const float y = Painter::Ridge(x, 585, mid, p.Width()) + 14;
    p.Wrapped(x - 10, y - 10, x + 10, y + 10, [=](P2 q) { return SdCircle(q, {x, y}, 8); },
              Hex(0xFFD66B, 0.35f), 6.0f);
    p.Wrapped(x - 3, y - 3, x + 3, y + 3, [=](P2 q) { return SdRoundBox(q, {x, y}, {2.2f, 2.2f}, 0.6f); },
              Hex(0xFFE08A));
  }
}

void DrawRuins(Painter& p) {
  Dice dice(31);
  p.Sky({{0.0f, Hex(0x7CC4E8)}, {0.6f, Hex(0xF3DDA8)}, {1.0f, Hex(0xFBE9C4)}});
  p.Clouds(dice, 3, 80, 190, 60, 90, Hex(0xFFF8EC), Hex(0xE9D3AE));
  const std::vector<Painter::Wave> far{{2, 24, 0.8f}, {5, 7, 2.2f}};
  const std::vector<Painter::Wave> near{{2, 18, 2.0f}, {3, 10, 0.6f}};
  p.Hills(520, far, Hex(0xE2BE84), Hex(0xD7AE70), Hex(0xF1D6A5));
  // Broken columns and an arch standing on the dunes.
  const Color stone = Hex(0xCFA876), dark = Hex(0xA07B50), lit = Hex(0xEBD2A4);
  for (int i = 0; i < 6; ++i) {
    const float x = (i + dice.Range(0.2f, 0.8f)) * p.Width() / 6;
    const float ground = Painter::Ridge(x, 560, near, p.Width()) + 10;
    const float height = dice.Range(110, 220);
    const float w = 34;
    // Column with a slanted break at the top (every third one still whole).
    const bool whole = i % 3 == 2;
    // Whole columns take no random number here, so changing which ones are whole also changes the
    // columns after them.
    const float tilt = whole ? 0.0f : dice.Range(-16, 16);
    auto column = [=](P2 q) {
      const float body = SdRoundBox(q, {x, ground - height / 2}, {w / 2, height / 2}, 2);
      // Positive below a line through the middle of the column's top; the intersection keeps that
      // part. With tilt 16 and w 34 the line is 8 lower at the right edge, while on the left it
      // rises above the body and cuts nothing.
      const float cut = (q.y - (ground - height)) - (q.x - x) * tilt / w;
      return SdIntersect(body, -cut);
    };
    p.Wrapped(x - w, ground - height - 20, x + w, ground, column, stone);
    p.Wrapped(x - w, ground - height - 20, x + w, ground,
              [=](P2 q) { return SdIntersect(column(q), (q.x - x) - w * 0.2f); }, dark);
    p.Wrapped(x - w, ground - height - 20, x + w, ground,
              [=](P2 q) { return SdIntersect(column(q), -(q.x - x) - w * 0.25f); }, lit);
    // Flutes.
    if (whole) {
      p.Wrapped(x - w, ground - height - 16, x + w, ground - height + 8, [=](P2 q) {
        return SdRoundBox(q, {x, ground - height - 4}, {w / 2 + 8, 8}, 2);
      }, lit);
      p.Wrapped(x - w, ground - height - 16, x + w, ground - height + 8, [=](P2 q) {
        return SdRoundBox(q, {x, ground - height + 5}, {w / 2 + 4, 3}, 1);
      }, dark);
    }
    // Four grooves, each 1.6 wide. Adding 4 to the column's distance shrinks it, so the grooves
    // stop short of its edges and follow the broken top.
    for (float fx : {-9.0f, -3.0f, 3.0f, 9.0f}) {
      p.Wrapped(x - w, ground - height, x + w, ground,
                [=](P2 q) { return SdIntersect(column(q) + 4, std::fabs(q.x - x - fx) - 0.8f); },
                Color{0, 0, 0, 0.12f});
    }
    p.Wrapped(x - w - 6, ground - 16, x + w + 6, ground + 4,
              [=](P2 q) { return SdRoundBox(q, {x, ground - 6}, {w / 2 + 6, 7}, 2); }, dark);
    if (i % 3 == 1) {
      // A fallen drum lying next to it.
      p.Wrapped(x + 10, ground - 24, x + 70, ground + 2,
                [=](P2 q) { return SdRoundBox(q, {x + 42, ground - 10}, {22, 11}, 4); }, stone);
    }
  }
  p.Hills(600, near, Hex(0xEAC98F), Hex(0xD4AE6E), Hex(0xF7E2B5), 4);
  const std::vector<Painter::Wave> front{{3, 12, 1.1f}, {7, 4, 0.2f}};
  p.Hills(665, front, Hex(0xD9B275), Hex(0xC39A5C), Hex(0xEDD09C), 4);
}

void DrawTown(Painter& p) {
  Dice dice(47);
  p.Sky({{0.0f, Hex(0x58B7EC)}, {0.6f, Hex(0xA9DDF6)}, {1.0f, Hex(0xE6F7FF)}});
  p.Clouds(dice, 4, 70, 190, 60, 100, Hex(0xFFFFFF), Hex(0xCFE5F3));
  const std::vector<Painter::Wave> far{{2, 26, 1.9f}, {4, 8, 0.5f}};
  p.Hills(520, far, Hex(0xA9D9B2), Hex(0x93CBA0), Hex(0xC8EBCE));
  // A row of houses with pitched roofs, windows and a clock tower.
  const std::array<Color, 5> walls{Hex(0xF6E1C3), Hex(0xF2C6B4), Hex(0xD9E8F5), Hex(0xF7EDA8), Hex(0xE3D3F0)};
  const std::array<Color, 3> roofs{Hex(0xD9534F), Hex(0x3F6FB5), Hex(0x8E5B3A)};
  const float street = 640;
  // Lay the row out first and stretch it to exactly one picture width, so the
  // last house meets the first one when the picture repeats.
  struct House {
    float w, h, gap;
  };
  std::vector<House> houses;
  float total = 0;
  // Stops once less than 60 of the width is left. A house and its gap add less than 126, so the
  // total ends within about 66 of the width and the later stretch stays mild.
  for (int i = 0; total < p.Width() - 60; ++i) {
    // The drawing loop below tests index 4 again, so both tests must change together. The tower
    // has a fixed width and height and draws only its gap from the dice.
    const bool tower = i == 4;
    houses.push_back({tower ? 60.0f : dice.Range(70, 110), tower ? 230.0f : dice.Range(90, 150), dice.Range(4, 16)});
    total += houses.back().w + houses.back().gap;
  }
  // Widths and gaps are stretched but heights are not. If the row adds up to 1250 and the picture
  // is 1280 wide, the factor is 1.024.
  const float stretch = p.Width() / total;
  float x = 0;
  for (std::size_t index = 0; index < houses.size(); ++index) {
    const bool tower = index == 4;
    const float w = houses[index].w * stretch;
    const float h = houses[index].h;
    const float cx = x + w / 2;
    const Color wall = walls[index % walls.size()];
    // Wall colours repeat after 5 houses and roof colours after 3, so a pairing comes back only
    // after 15. The first roofs use entries 1, 0 and 2.
    const Color roof = roofs[(index * 2 + 1) % roofs.size()];
    const float top = street - h;
    p.Wrapped(x, top, x + w, street,
              [=](P2 q) { return SdRoundBox(q, {cx, top + h / 2}, {w / 2 - 2, h / 2}, 2); }, wall);
    // Darkens only the part more than a quarter of the width right of the centre, as a shaded
    // side.
    p.Wrapped(x, top, x + w, street,
              [=](P2 q) { return SdIntersect(SdRoundBox(q, {cx, top + h / 2}, {w / 2 - 2, h / 2}, 2), -(q.x - cx - w * 0.25f)); },
              Color{0, 0, 0, 0.07f});
    const float roofH = tower ? 60 : w * 0.45f;
    // The eaves reach 4 past each side of the house. Those of the first house cross the left edge,
    // and Wrapped continues them on the right.
    p.Wrapped(x - 6, top - roofH, x + w + 6, top + 4, [=](P2 q) {
      return SdPolygon(q, {{x - 4, top + 4}, {cx, top - roofH}, {x + w + 4, top + 4}});
    }, roof);
    p.Wrapped(x - 6, top - roofH, x + w + 6, top + 4, [=](P2 q) {
      return SdIntersect(SdPolygon(q, {{x - 4, top + 4}, {cx, top - roofH}, {x + w + 4, top + 4}}), q.x - cx);
    }, Color{1, 1, 1, 0.15f});
    if (tower) {
      p.Wrapped(cx - 16, top + 14, cx + 16, top + 46, [=](P2 q) { return SdCircle(q, {cx, top + 30}, 14); },
                Hex(0xFFFFFF));
      // One hand goes 9 up and the other 7 to the right, so the clock shows three.
      p.Wrapped(cx - 16, top + 14, cx + 16, top + 46, [=](P2 q) {
        return SdUnion(SdCapsule(q, {cx, top + 30}, {cx, top + 21}, 1.6f), SdCapsule(q, {cx, top + 30}, {cx + 7, top + 30}, 1.6f));
      }, Hex(0x34495E));
    }
    // Windows in a grid.
    const int cols = w > 90 ? 3 : 2;
    // The amount taken off keeps windows clear of the roof, or of the clock on the tower. A house
    // 100 high gets int(70 / 38) = 1 row and the tower int(160 / 38) = 4.
    const int rows = int((h - (tower ? 70 : 30)) / 38);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        const float wx = x + w * (c + 1) / (cols + 1);
        const float wy = street - 26 - r * 38;
        // In the bottom row, column 1 becomes the door, for two columns as well as three. It
        // stands on the street line, and the window is skipped.
        if (r == 0 && c == cols / 2) {
          p.Wrapped(wx - 10, wy - 14, wx + 10, street, [=](P2 q) {
            return SdRoundBox(q, {wx, street - 13}, {8, 13}, 4);
          }, Hex(0x8A5A3C));
          continue;
        }
        p.Wrapped(wx - 10, wy - 12, wx + 10, wy + 12, [=](P2 q) { return SdRoundBox(q, {wx, wy - 4}, {8, 10}, 3); },
                  Hex(0x5A7FA8));
        p.Wrapped(wx - 10, wy - 12, wx + 10, wy + 12,
                  [=](P2 q) { return SdIntersect(SdRoundBox(q, {wx, wy - 4}, {6, 8}, 2), (q.x - wx) + (q.y - wy)); },
                  Color{1, 1, 1, 0.35f});
      }
    }
    // Advances by the stretched width and gap, so after the last house x has covered one picture
    // width.
    x += w + houses[index].gap * stretch;
  }
  // Street and a hedge in front.
  const std::vector<Painter::Wave> hedge{{8, 5, 0.0f}, {13, 3, 1.3f}};
  p.Hills(street + 8, hedge, Hex(0x58B35B), Hex(0x438F47), Hex(0x8BD97B), 4);
  // With amplitude 0 the ridge is a straight line, which lets Hills paint the road with its rim as
  // a light edge.
  const std::vector<Painter::Wave> flat{{1, 0, 0}};
  p.Hills(690, flat, Hex(0x9AA5AF), Hex(0x838E99), Hex(0xC2CBD3), 3);
}

}  // namespace

PaintCanvas BackgroundArt::Draw(BackgroundTheme theme, float scale) {
  // Rounds instead of truncating, so a product that falls just under a whole number does not lose
  // a row or column.
  PaintCanvas canvas(int(std::lround(kBaseWidth * scale)), int(std::lround(kBaseHeight * scale)));
  Painter painter(canvas, scale);
  switch (theme) {
    case BackgroundTheme::Day: DrawDay(painter); break;
    case BackgroundTheme::Sunset: DrawSunset(painter); break;
    case BackgroundTheme::Night: DrawNight(painter); break;
    case BackgroundTheme::Ruins: DrawRuins(painter); break;
    case BackgroundTheme::Town: DrawTown(painter); break;
  }
  return canvas;
}

}  // namespace engine::art

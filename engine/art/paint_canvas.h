#pragma once
// PaintCanvas: the art generator's drawing surface. Shapes are given as
// signed distance functions (engine/art/sdf.h) and painted with a colour
// function; coverage comes from the distance, so every edge is anti-aliased
// over one pixel. Pixels are premultiplied RGBA floats in [0, 1] until
// ToRgba8 turns them into the straight 8-bit RGBA the image store holds.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/art/sdf.h"
#include "engine/color.h"

namespace engine::art {

/// A pixel area to visit: [x0, x1) x [y0, y1), clipped to the canvas.
struct Bounds {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  /// Bounds of a centre and half-size, grown by `pad` pixels.
  static Bounds Around(P2 centre, P2 half, float pad = 2) {
    return {centre.x - half.x - pad, centre.y - half.y - pad, centre.x + half.x + pad,
            centre.y + half.y + pad};
  }
};

class PaintCanvas {
 public:
  /// A transparent canvas of `width` x `height` pixels (both > 0).
  PaintCanvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  /// The whole canvas as bounds.
  Bounds All() const { return {0, 0, float(width_), float(height_)}; }

  /// Paints where `sdf` is negative: `sdf(P2)` returns the signed distance in
  /// pixels, `paint(P2)` the straight-alpha colour at that point. `softness`
  /// (pixels, >= 1) widens the edge ramp: 1 is a crisp anti-aliased edge,
  /// larger values blur it (soft shadows, glows). Only pixels in `bounds` are
  /// visited, so keep the bounds tight on large canvases.
  template <class Sdf, class Paint>
  void Fill(Bounds bounds, Sdf&& sdf, Paint&& paint, float softness = 1.0f) {
    const int x0 = std::max(0, int(std::floor(bounds.x0)));
    const int y0 = std::max(0, int(std::floor(bounds.y0)));
    const int x1 = std::min(width_, int(std::ceil(bounds.x1)));
    const int y1 = std::min(height_, int(std::ceil(bounds.y1)));
    const float ramp = std::max(1.0f, softness);
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const P2 p{x + 0.5f, y + 0.5f};
        const float d = sdf(p);
        const float coverage = Clamp01(0.5f - d / ramp);
        if (coverage <= 0.0f) continue;
        Blend(x, y, paint(p), coverage);
      }
    }
  }

  /// Fill with one colour.
  template <class Sdf>
  void FillSolid(Bounds bounds, Sdf&& sdf, Color color, float softness = 1.0f) {
    Fill(bounds, std::forward<Sdf>(sdf), [color](P2) { return color; }, softness);
  }

  /// Blends `color` (straight alpha) over pixel (x, y) with extra `coverage`.
  void Blend(int x, int y, Color color, float coverage = 1.0f);
  /// Draws `other` over this canvas with its top-left corner at (dx, dy).
  void Draw(const PaintCanvas& other, int dx, int dy);
  /// Multiplies every pixel's alpha by the coverage of `sdf` (cuts shapes out
  /// of what is already painted, anti-aliased).
  template <class Sdf>
  void Mask(Sdf&& sdf) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const float k = Clamp01(0.5f - sdf(P2{x + 0.5f, y + 0.5f}));
        float* px = &pixels_[(std::size_t(y) * width_ + x) * 4];
        for (int c = 0; c < 4; ++c) px[c] *= k;
      }
    }
  }

  /// Premultiplied RGBA of pixel (x, y) (for tests and compositing).
  Color PixelPremultiplied(int x, int y) const;
  /// The pixels as straight 8-bit RGBA, rows top to bottom. Fully
  /// transparent pixels carry the colour of their visible neighbours so that
  /// filtered scaling shows no dark fringe.
  std::vector<uint8_t> ToRgba8() const;

 private:
  int width_;
  int height_;
  std::vector<float> pixels_;  // premultiplied RGBA
};

/// Colour between `a` and `b` (t in [0, 1]).
Color Lerp(const Color& a, const Color& b, float t);
/// A colour from 0xRRGGBB and an alpha in [0, 1].
Color Hex(uint32_t rgb, float alpha = 1.0f);
/// `c` made lighter (amount > 0, towards white) or darker (amount < 0).
Color Shade(const Color& c, float amount);

}  // namespace engine::art

/*
 * Implements the pixel storage, compositing and export behind the canvas, plus the colour helpers.
 * Painting arrives at Blend as straight-alpha colours and is stored premultiplied, which lets Draw
 * layer whole canvases without converting them. ToRgba8 divides the alpha out again, and only
 * there do values become bytes.
 */
#include "engine/art/paint_canvas.h"

#include <stdexcept>

namespace engine::art {

PaintCanvas::PaintCanvas(int width, int height) : width_(width), height_(height) {
  // Checked before the allocation, since a negative size cast to size_t would become huge.
  if (width <= 0 || height <= 0) throw std::invalid_argument("PaintCanvas needs a positive size");
  pixels_.assign(std::size_t(width) * std::size_t(height) * 4, 0.0f);
}

void PaintCanvas::Blend(int x, int y, Color color, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const float a = Clamp01(color.a * coverage);
  if (a <= 0.0f) return;
  float* px = &pixels_[(std::size_t(y) * width_ + x) * 4];
  const float keep = 1.0f - a;
  // Source-over: white at alpha 0.5 on opaque black gives 1 * 0.5 + 0 * 0.5 = 0.5 per channel and
  // alpha 0.5 + 1 * 0.5 = 1.
  px[0] = color.r * a + px[0] * keep;
  px[1] = color.g * a + px[1] * keep;
  px[2] = color.b * a + px[2] * keep;
  px[3] = a + px[3] * keep;
}

void PaintCanvas::Draw(const PaintCanvas& other, int dx, int dy) {
  for (int y = 0; y < other.height_; ++y) {
    const int ty = y + dy;
    if (ty < 0 || ty >= height_) continue;
    for (int x = 0; x < other.width_; ++x) {
      const int tx = x + dx;
      if (tx < 0 || tx >= width_) continue;
      const float* src = &other.pixels_[(std::size_t(y) * other.width_ + x) * 4];
      if (src[3] <= 0.0f) continue;
      float* dst = &pixels_[(std::size_t(ty) * width_ + tx) * 4];
      const float keep = 1.0f - src[3];
      // The source is already premultiplied, so multiplying by its alpha again would darken soft
      // edges.
      for (int c = 0; c < 4; ++c) dst[c] = src[c] + dst[c] * keep;
    }
  }
}

// Does no range check, unlike Blend; x and y must lie on the canvas.
Color PaintCanvas::PixelPremultiplied(int x, int y) const {
  const float* px = &pixels_[(std::size_t(y) * width_ + x) * 4];
  return {px[0], px[1], px[2], px[3]};
}

std::vector<uint8_t> PaintCanvas::ToRgba8() const {
  std::vector<uint8_t> out(pixels_.size());
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const std::size_t i = (std::size_t(y) * width_ + x) * 4;
      float r = pixels_[i], g = pixels_[i + 1], b = pixels_[i + 2], a = pixels_[i + 3];
      float weight = a;
      if (a < 0.5f / 255.0f) {
        // Invisible pixel: give it the colour of its visible neighbours, so a
        // filtered (scaled) draw does not pull dark fringes into the edges.
        r = g = b = weight = 0;
        // Sums premultiplied neighbours, so dividing by the summed alpha weights each by its
        // visibility. It reads pixels_, not out, so borrowed colours never spread further.
        for (int dy = -2; dy <= 2; ++dy) {
          const int ny = y + dy;
          if (ny < 0 || ny >= height_) continue;
          for (int dx = -2; dx <= 2; ++dx) {
            const int nx = x + dx;
            if (nx < 0 || nx >= width_) continue;
            const float* n = &pixels_[(std::size_t(ny) * width_ + nx) * 4];
            r += n[0];
            g += n[1];
            b += n[2];
            weight += n[3];
          }
        }
        a = 0;
      }
      // With nothing visible nearby the weight is 0 and the pixel becomes transparent black.
      const float inv = weight > 1e-6f ? 1.0f / weight : 0.0f;
      out[i] = uint8_t(std::lround(Clamp01(r * inv) * 255.0f));
      out[i + 1] = uint8_t(std::lround(Clamp01(g * inv) * 255.0f));
      out[i + 2] = uint8_t(std::lround(Clamp01(b * inv) * 255.0f));
      out[i + 3] = uint8_t(std::lround(Clamp01(a) * 255.0f));
    }
  }
  return out;
}

Color Lerp(const Color& a, const Color& b, float t) {
  // Gradient painters pass positions outside [0, 1] and rely on this clamp.
  t = Clamp01(t);
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

Color Hex(uint32_t rgb, float alpha) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

Color Shade(const Color& c, float amount) {
  // Both targets carry c.a, so alpha is unchanged; -0.35 keeps 65% of each channel.
  if (amount >= 0) return Lerp(c, Color{1, 1, 1, c.a}, amount);
  return Lerp(c, Color{0, 0, 0, c.a}, -amount);
}

}  // namespace engine::art

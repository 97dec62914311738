#pragma once
// RgbaImage: pixels in memory, 8-bit RGBA, rows top to bottom, not
// premultiplied.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/color.h"

namespace engine {

struct RgbaImage {
  int32_t width = 0;
  int32_t height = 0;
  /// width * height * 4 bytes.
  std::vector<uint8_t> pixels;
  /// How many pixels make one world unit when drawn as a sprite.
  float pixelsPerUnit = 100.0f;

  RgbaImage() = default;
  /// A width x height image filled with `fill`.
  RgbaImage(int32_t w, int32_t h, Color fill = Color::Clear());

  bool Empty() const { return width <= 0 || height <= 0; }
  /// Pointer to the 4 bytes of pixel (x, y); no bounds check.
  uint8_t* At(int32_t x, int32_t y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
  const uint8_t* At(int32_t x, int32_t y) const {
    return &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
  }
  /// Size in world units (pixels / pixelsPerUnit).
  float WorldWidth() const { return width / pixelsPerUnit; }
  float WorldHeight() const { return height / pixelsPerUnit; }
};

}  // namespace engine

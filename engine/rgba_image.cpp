/*
 * Fills a new image with one colour, converting it to bytes once and repeating those four bytes
 * for every pixel.
 */
#include "engine/rgba_image.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
uint8_t ToByte(float channel) {
  // Clamping first keeps the result within a byte; 0.5 gives 127.5, which rounds to 128.
  return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

RgbaImage::RgbaImage(int32_t w, int32_t h, Color fill) : width(w < 0 ? 0 : w), height(h < 0 ? 0 : h) {
  // Widening before the multiplication keeps large sizes from overflowing 32 bits.
  pixels.resize(static_cast<std::size_t>(width) * height * 4);
  const uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  for (std::size_t i = 0; i < pixels.size(); i += 4) std::copy(px, px + 4, pixels.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace engine

#pragma once
// PngCodec: PNG (and the other formats stb_image reads: JPEG, BMP, TGA, GIF)
// to RgbaImage and back, the same with or without a window.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/rgba_image.h"

namespace engine {

class PngCodec {
 public:
  /// Decodes an image file in memory to RGBA; nothing (and `error` set when
  /// given) when the bytes are not a supported image.
  static std::optional<RgbaImage> Decode(std::span<const uint8_t> bytes,
                                         std::string* error = nullptr);
  /// The width and height an image file in memory declares in its header,
  /// read without decoding it; nothing when the bytes are not a supported
  /// image. Callers with a size limit check it first, so a small file that
  /// declares a huge picture costs nothing.
  static std::optional<std::pair<int, int>> Size(std::span<const uint8_t> bytes);
  /// Reads and decodes a file.
  static std::optional<RgbaImage> Load(const std::filesystem::path& file,
                                       std::string* error = nullptr);
  /// PNG bytes of `image` (empty for an empty image).
  static std::vector<uint8_t> Encode(const RgbaImage& image);
  /// Writes `image` as a PNG file; false when it cannot be written.
  static bool Save(const RgbaImage& image, const std::filesystem::path& file);
};

}  // namespace engine

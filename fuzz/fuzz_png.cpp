// Pictures from outside (bundle entries, content images): the header read
// that sizes a picture before it is decoded, and the decoder. Pictures whose
// header declares more than 256 pixels a side are not decoded (the bundle
// reader refuses large ones the same way; small ones keep the run fast). A decoded picture has the header's size and
// survives encoding and decoding again unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <utility>

#include "engine/png_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const std::optional<std::pair<int, int>> declared = engine::PngCodec::Size(bytes);
  if (!declared || declared->first > 256 || declared->second > 256) return 0;
  std::optional<engine::RgbaImage> image = engine::PngCodec::Decode(bytes);
  if (!image) return 0;
  if (image->width != declared->first || image->height != declared->second) std::abort();
  const std::optional<engine::RgbaImage> again = engine::PngCodec::Decode(engine::PngCodec::Encode(*image));
  if (!again || again->width != image->width || again->height != image->height || again->pixels != image->pixels) {
    std::abort();
  }
  return 0;
}

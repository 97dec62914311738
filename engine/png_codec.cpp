// The one translation unit that holds the stb image implementations.
#include "engine/png_codec.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
// Only the formats the header promises. The decoder's other readers (PNM,
// PSD, HDR, PIC) are never needed, and its 16-bit PNM path reads past its
// own buffer on a crafted file.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_ONLY_GIF
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

namespace {

/// For a PNG, whether every chunk up to IEND lies within `bytes`: the
/// decoder grows its buffer for a chunk's declared length before it reads
/// the chunk, so a short file declaring a huge chunk would cost gigabytes.
/// Other formats pass unchecked.
bool PngChunksFit(std::span<const uint8_t> bytes) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) return true;
  std::size_t at = 8;
  while (at + 12 <= bytes.size()) {
    const std::size_t length = (std::size_t{bytes[at]} << 24) | (std::size_t{bytes[at + 1]} << 16) |
                               (std::size_t{bytes[at + 2]} << 8) | std::size_t{bytes[at + 3]};
    if (length > bytes.size() - at - 12) return false;
    if (std::equal(bytes.begin() + at + 4, bytes.begin() + at + 8, "IEND")) return true;
    at += 12 + length;
  }
  return true;  // no IEND: the decoder says the data ran out
}

}  // namespace

std::optional<RgbaImage> PngCodec::Decode(std::span<const uint8_t> bytes, std::string* error) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    if (error) *error = bytes.empty() ? "no data" : "too large";
    return std::nullopt;
  }
  if (!PngChunksFit(bytes)) {
    if (error) *error = "a chunk runs past the end of the data";
    return std::nullopt;
  }
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!data) {
    if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "not an image";
    return std::nullopt;
  }
  if (w <= 0 || h <= 0) {
    // The decoder takes some headers that declare no pixels ("P6" and
    // nothing else): that is no picture, not an empty one.
    stbi_image_free(data);
    if (error) *error = "the image has no pixels";
    return std::nullopt;
  }
  RgbaImage image;
  image.width = w;
  image.height = h;
  image.pixels.assign(data, data + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  return image;
}

std::optional<std::pair<int, int>> PngCodec::Size(std::span<const uint8_t> bytes) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels)) return std::nullopt;
  return std::pair<int, int>(w, h);
}

std::optional<RgbaImage> PngCodec::Load(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + file.string();
    return std::nullopt;
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Decode(bytes, error);
}

std::vector<uint8_t> PngCodec::Encode(const RgbaImage& image) {
  std::vector<uint8_t> out;
  // A pixel vector shorter than width x height x 4 would be read past its end by the writer, so it
  // yields no bytes, as an empty image does.
  if (image.Empty() || image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 4) return out;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* buffer = static_cast<std::vector<uint8_t>*>(context);
        const auto* bytes = static_cast<const uint8_t*>(data);
        buffer->insert(buffer->end(), bytes, bytes + size);
      },
      &out, image.width, image.height, 4, image.pixels.data(), image.width * 4);
  return out;
}

bool PngCodec::Save(const RgbaImage& image, const std::filesystem::path& file) {
  const std::vector<uint8_t> bytes = Encode(image);
  // Checked before opening, since trunc would wipe an existing file.
  if (bytes.empty()) return false;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace engine

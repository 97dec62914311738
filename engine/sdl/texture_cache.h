#pragma once
// TextureCache: GPU (or software) textures of the image store's pictures
// and of the generated rounded shapes flat widgets are drawn with. A picture
// is uploaded on first use and again when the store replaces it; textures of
// pictures removed from the store are freed. Owned by one renderer.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/art/slice_borders.h"
#include "engine/image_store.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// A texture and what drawing it needs to know.
struct TextureInfo {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  /// Image pixels per world unit (sprites).
  float pixelsPerUnit = 100.0f;
  /// Nine-slice borders in image pixels, when the picture has them.
  std::optional<art::SliceBorders> slices;
};

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The texture of the store's picture `name`, or nullptr when the store has none.
  const TextureInfo* Image(const ImageStore& store, std::string_view name);
  /// A white rounded rectangle with corner `radius` output pixels, as a
  /// nine-slice whose borders are the corners.
  const TextureInfo& RoundedRect(int radius);
  /// A soft black shadow of a rounded rectangle: corner `radius`, blurred
  /// over `blur` pixels (nine-slice; borders radius + blur).
  const TextureInfo& Shadow(int radius, int blur);
  /// A white disc of `radius` output pixels.
  const TextureInfo& Disc(int radius);

  /// With `release`, a picture's pixels leave the store once uploaded (the
  /// window); without (offscreen), the store keeps them.
  void SetReleasePixelsAfterUpload(bool release) { releasePixels_ = release; }

  /// Frees textures of pictures the store no longer has.
  void Prune(const ImageStore& store);
  /// Textures held (pictures and shapes).
  std::size_t Count() const { return images_.size() + shapes_.size(); }

 private:
  struct Entry {
    std::shared_ptr<const RgbaImage> source;
    TextureInfo info;
  };
  TextureInfo Upload(const RgbaImage& image);
  const TextureInfo& Shape(int kind, int a, int b);

  SDL_Renderer* renderer_;
  std::map<std::string, Entry, std::less<>> images_;
  std::map<std::tuple<int, int, int>, TextureInfo> shapes_;
  uint64_t prunedAt_ = 0;
  bool releasePixels_ = false;
};

}  // namespace engine

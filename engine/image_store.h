#pragma once
// ImageStore: the app's named images. Sprites, UI images and panels refer to
// images by name; the art generator, asset bundles and image downloads fill
// the store. Images are shared and immutable once stored: replacing a name
// stores a new image and bumps Revision(), so renderers know to re-upload.
// Thread-safe (downloads may decode on worker threads).

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <map>
#include <vector>

#include "engine/rgba_image.h"

namespace engine {

class ImageStore {
 public:
  /// Stores (or replaces) `name`.
  void Add(std::string name, RgbaImage image);
  /// The image named `name`, or nullptr.
  std::shared_ptr<const RgbaImage> Find(std::string_view name) const;
  bool Has(std::string_view name) const;
  bool Remove(std::string_view name);
  /// Every name, sorted.
  std::vector<std::string> Names() const;
  std::size_t Count() const;
  /// Increases on every Add or Remove.
  uint64_t Revision() const;
  /// Decodes `bytes` (PNG, JPEG...) and stores it under `name`; false (with a
  /// Warning line) when the bytes are not an image.
  bool AddEncoded(std::string name, const std::vector<uint8_t>& bytes);

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const RgbaImage>, std::less<>> images_;
  uint64_t revision_ = 0;
};

}  // namespace engine

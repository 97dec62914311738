#pragma once
// ImageStore: the app's named images. Sprites, UI images and panels refer to
// images by name; the art library, asset bundles and image downloads fill
// the store. Images are shared and immutable once stored: replacing a name
// stores a new image and bumps Revision(), so renderers know to re-upload.
// Thread-safe (downloads may decode on worker threads).
//
// A store may have a source (the art library): a name the source offers is
// loaded on its first Find, at the density tier of the store's pixel density,
// and kept like an added image. So only the pictures something draws or asks
// for are ever in memory, and the window's density is known before any of
// them is read.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/art/slice_borders.h"
#include "engine/rgba_image.h"

namespace engine {

/// Pictures a store loads when first asked for.
class ImageSource {
 public:
  virtual ~ImageSource() = default;
  /// Whether `name` can be loaded.
  virtual bool Offers(std::string_view name) const = 0;
  /// Every name offered, sorted.
  virtual std::vector<std::string> Names() const = 0;
  /// The density tier `name` loads at for `pixelDensity` output pixels per
  /// reference pixel.
  virtual float TierFor(std::string_view name, float pixelDensity) const = 0;
  /// `name` at density tier `tier`, or nothing (after its own Warning line).
  virtual std::optional<RgbaImage> Load(std::string_view name, float tier) const = 0;
  /// Nine-slice borders of `image` stored as `name`, in its own pixels, or
  /// nothing when the picture of that name does not slice.
  virtual std::optional<art::SliceBorders> NineSlice(std::string_view name, const RgbaImage& image) const = 0;
};

class ImageStore {
 public:
  /// Stores (or replaces) `name`.
  void Add(std::string name, RgbaImage image);
  /// The image named `name` (loaded from the source on first use), or nullptr.
  std::shared_ptr<const RgbaImage> Find(std::string_view name) const;
  /// Whether Find(name) would give an image (stored, or offered by the source
  /// and not known to fail).
  bool Has(std::string_view name) const;
  bool Remove(std::string_view name);
  /// Every name (stored or offered), sorted.
  std::vector<std::string> Names() const;
  /// Images held in memory now.
  std::size_t Count() const;
  /// Increases on every Add or Remove (a load from the source is an Add).
  uint64_t Revision() const;
  /// Decodes `bytes` (PNG, JPEG...) and stores it under `name`; false (with a
  /// Warning line) when the bytes are not an image.
  bool AddEncoded(std::string name, const std::vector<uint8_t>& bytes);

  /// Sets the source of pictures not added (replacing any earlier one).
  void SetSource(std::shared_ptr<const ImageSource> source);
  bool HasSource() const;
  /// Output pixels per reference pixel of what draws these pictures (1 until
  /// set). Pictures of the source loaded at another tier are dropped, so they
  /// load again at the new one when next found.
  void SetPixelDensity(float density);
  float PixelDensity() const;
  /// Nine-slice borders of the stored picture `name` in its own pixels, when
  /// the source says that picture slices.
  std::optional<art::SliceBorders> NineSlice(std::string_view name) const;
  /// Once `image` (the picture stored as `name`) is on the GPU: swaps it for
  /// a copy without pixels (same size and scale) and returns the copy, which
  /// Find gives from then on. Returns `image` unchanged when the store holds
  /// another picture under that name. Not a content change: no new revision.
  std::shared_ptr<const RgbaImage> ReleasePixels(std::string_view name,
                                                 const std::shared_ptr<const RgbaImage>& image) const;

 private:
  using Images = std::map<std::string, std::shared_ptr<const RgbaImage>, std::less<>>;
  mutable std::mutex mutex_;
  mutable std::mutex loadMutex_;  // one load at a time, outside mutex_
  mutable Images images_;
  /// Names loaded from the source, with the tier each was loaded at.
  mutable std::map<std::string, float, std::less<>> loaded_;
  /// Names the source offered but could not load: not tried again.
  mutable std::set<std::string, std::less<>> failed_;
  std::shared_ptr<const ImageSource> source_;
  float density_ = 1.0f;
  mutable uint64_t revision_ = 0;
};

}  // namespace engine

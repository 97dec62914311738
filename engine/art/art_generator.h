#pragma once
// ArtGenerator: draws the game's art at start-up and puts it into an image
// store under the names of ArtNames. Nothing is downloaded: every picture is
// painted by code (engine/art/*_art.cpp).
//
// Resolution: sprites, icons and UI images are painted at kSpriteScale image
// pixels per reference pixel (sharp on double-density screens); backdrops at
// kBackgroundScale. Each image's pixelsPerUnit is set so that it shows at its
// reference size under the default camera (72 reference pixels per world
// unit, orthographicSize 5): a plane is about 1.4 x 1 world units, a pillar
// 1.39 x 10, a backdrop 17.78 x 10 (one screen; it repeats every 17.78 units).
//
// The game does not paint: the art maker (tools/art_maker) writes every
// built-in picture as PNG files at each of its densities, and the game loads
// those (engine/art_library.h). The first call of Generate / AddBuiltIn /
// AddDownloadable paints everything once (on several threads) and keeps it
// for the process; later calls copy from that cache.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/art/ui_art.h"
#include "engine/image_store.h"
#include "engine/rgba_image.h"

namespace engine::art {

class ArtGenerator {
 public:
  /// Image pixels per reference pixel of sprites, icons and UI images.
  static constexpr float kSpriteScale = 2.0f;
  /// Image pixels per reference pixel of backdrops.
  static constexpr float kBackgroundScale = 1.5f;
  /// Reference pixels per world unit under the default camera.
  static constexpr float kReferencePixelsPerUnit = 72.0f;

  /// Names of the art built into the game.
  static const std::vector<std::string>& BuiltInNames();
  /// Names of the downloadable art (gold plane, ruins and town backdrops).
  static const std::vector<std::string>& DownloadableNames();

  /// Adds every built-in image to `store` (replacing images of those names).
  static void AddBuiltIn(ImageStore& store);
  /// Adds the downloadable images to `store`.
  static void AddDownloadable(ImageStore& store);
  /// The image named `name` (built-in or downloadable), or nothing for a
  /// name this generator does not make.
  static std::optional<RgbaImage> Generate(std::string_view name);

  /// The densities (image pixels per reference pixel) the art maker writes
  /// `name` at, smallest first, up to the density Generate paints it at;
  /// empty for a name this generator does not make.
  static std::vector<float> Densities(std::string_view name);
  /// `name` painted at `density` now (not cached), or nothing for a name
  /// this generator does not make.
  static std::optional<RgbaImage> PaintAt(std::string_view name, float density);
  /// Nine-slice borders of a generated UI image in reference pixels (at
  /// density 1), or nothing when `name` is not a nine-slice image.
  static std::optional<SliceBorders> ReferenceNineSlice(std::string_view name);

  /// Nine-slice borders of a generated UI image in its own pixels, or
  /// nothing when `name` is not a nine-slice image.
  static std::optional<SliceBorders> NineSlice(std::string_view name);
};

}  // namespace engine::art

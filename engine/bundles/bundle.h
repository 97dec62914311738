#pragma once
// Bundle: the assets of one asset bundle, read from its zip. A bundle is a
// zip with "manifest.json" at its top:
//
//   {"format": "skyhop-bundle", "version": 1, "name": "dailybonus",
//    "pictures":   [{"name": "DayImageCurrent", "path": "pictures/current.png", "pixelsPerUnit": 100}],
//    "animations": [{"name": "PlayerGold", "frames": ["gold_0", "gold_1"], "framesPerSecond": 10, "loop": true}],
//    "templates":  [{"name": "DailyBonus", "path": "templates/daily_bonus.json"}]}
//
// Pictures are PNG (or any format PngCodec reads); animation sets name their
// frames by picture name; templates are object trees (see bundle_template.h).
//
// FromBytes reads and checks everything (on any thread: downloads call it on
// a web worker): a file that is not a zip, a damaged one, a missing or
// unreadable manifest fail the whole bundle. A manifest entry whose name or
// path is unsafe (".." segments, absolute paths, backslashes, a link entry,
// see EntryPathIsSafe / AssetNameIsSafe), or whose content is unusable, is
// refused with one Warning line and left out; the rest of the bundle loads.
//
// LoadAllAssets and LoadTemplate touch the scene: main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rgba_image.h"
#include "engine/sprite_animation.h"

namespace engine {

class App;
class GameObject;

/// Size limits applied to downloads and archives.
struct BundleLimits {
  std::size_t maxBundleBytes = 64u * 1024u * 1024u;   ///< the zip itself
  std::size_t maxEntryBytes = 16u * 1024u * 1024u;    ///< one unpacked entry
  std::size_t maxUnpackedBytes = 128u * 1024u * 1024u;  ///< all entries read, together
  std::size_t maxEntries = 1000;                      ///< manifest entries of each kind
  int32_t maxPictureSide = 4096;                      ///< pixels
};

class Bundle {
 public:
  /// Reads a bundle from zip bytes. Null (and `error` set) when it is not a
  /// usable bundle. The lines about refused entries are logged at once, or,
  /// with `warnings`, appended there for the caller to log (a worker thread
  /// leaves logging to the main thread, where log subscribers expect it).
  static std::shared_ptr<Bundle> FromBytes(std::vector<uint8_t> bytes, const BundleLimits& limits,
                                           std::string* error, std::vector<std::string>* warnings = nullptr);
  ~Bundle();

  /// The manifest's "name" ("" when it has none).
  const std::string& Name() const { return name_; }
  /// Entries the manifest listed but that were refused.
  std::size_t RefusedEntries() const { return refused_; }

  std::vector<std::string> PictureNames() const;
  /// A picture by name, or null.
  const RgbaImage* Picture(std::string_view name) const;
  std::vector<std::string> AnimationNames() const;
  /// An animation set by name (its clip is named after it), or nothing.
  std::optional<SpriteAnimationClip> Animation(std::string_view name) const;
  std::vector<std::string> TemplateNames() const;

  /// Adds every picture to the app's image store (by its name, replacing an
  /// image of that name) and builds every template. Main thread.
  void LoadAllAssets(App& app);
  /// The template named `name`, built into the app's scene templates on
  /// first use (later calls return the same object while it lives); null
  /// when the bundle has no such template. Main thread.
  GameObject* LoadTemplate(App& app, std::string_view name);

  struct Content;

 private:
  Bundle();
  std::string name_;
  std::size_t refused_ = 0;
  std::unique_ptr<Content> content_;
};

}  // namespace engine

#pragma once
// ArtLibrary: the game's built-in pictures as PNG files, made at build time
// by the art maker (tools/art_maker) in a folder with an index, art.json:
//
//   {"referencePixelsPerUnit": 72,
//    "images": [{"name": "ui_panel", "densities": [1, 1.5, 2], "slices": [30, 30, 30, 30]}, ...]}
//
// Each picture is there at each of its densities (image pixels per reference
// pixel of the 1280 x 720 canvas) as "<name>@<density>x.png" ("ui_panel@1.5x.png").
// As an image store's source it loads a picture when the store is first
// asked for it, at the smallest density not below what the screen needs (the
// largest when the screen needs more), so a small window reads small files
// and nothing is read that is never drawn.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image_store.h"

namespace engine {

class ArtLibrary final : public ImageSource {
 public:
  /// The index file's name inside an art folder.
  static constexpr const char* kIndexFile = "art.json";

  /// The art folder: $SKYHOP_ART_DIR when set, else "art" beside the
  /// executable or in one of its parent folders (the build tree's), else
  /// "share/skyhop/art" under one of them; the first that holds an index.
  /// Nothing when none does.
  static std::optional<std::filesystem::path> DefaultDir();
  /// "<name>@<density>x.png": "plane_default_0@1x.png", "ui_panel@1.5x.png".
  static std::string FileName(std::string_view name, float density);

  /// Reads the index of `dir`. Nothing, and `error` says why, when it is
  /// missing or not an index; entries with an unusable name or no density
  /// are left out with a Warning line.
  static std::shared_ptr<const ArtLibrary> Open(const std::filesystem::path& dir, std::string* error = nullptr);
  /// Makes the default folder's library the source of `store` unless it has
  /// one. False, with one Error line, when there is no usable art folder:
  /// the game then runs and draws without its pictures.
  static bool Install(ImageStore& store);

  const std::filesystem::path& Dir() const { return dir_; }
  /// The densities `name` is there at, smallest first (empty when not offered).
  const std::vector<float>& Densities(std::string_view name) const;

  bool Offers(std::string_view name) const override;
  std::vector<std::string> Names() const override;
  float TierFor(std::string_view name, float pixelDensity) const override;
  std::optional<RgbaImage> Load(std::string_view name, float tier) const override;
  std::optional<art::SliceBorders> NineSlice(std::string_view name, const RgbaImage& image) const override;

 private:
  struct Entry {
    std::vector<float> densities;
    std::optional<art::SliceBorders> slices;  // reference pixels
  };
  std::filesystem::path dir_;
  float referencePixelsPerUnit_ = 72.0f;
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine

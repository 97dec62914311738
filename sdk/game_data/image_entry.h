#pragma once

#include <optional>
#include <string>
#include <utility>

#include "sdk/game_data/catalogue_build_key.h"

namespace orvex {

/// A named image of a shop tab or entry.
class ImageEntry {
 public:
  ImageEntry(std::optional<std::string> name, std::optional<std::string> imageUrl)
      : name(std::move(name)), imageUrl(std::move(imageUrl)) {}

  const std::optional<std::string>& Name() const { return name; }
  const std::optional<std::string>& ImageUrl() const { return imageUrl; }

 private:
  friend struct CatalogueBuilder;  // reads these in place (catalogue_reader.cpp)

 public:
  /// Only the builder can make one: an object with every member at its default.
  explicit ImageEntry(CatalogueBuildKey) {}

 private:
  std::optional<std::string> name;
  std::optional<std::string> imageUrl;
};

}  // namespace orvex

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/game_data/bundle_entity.h"
#include "sdk/game_data/bundle_price.h"
#include "sdk/game_data/catalogue_build_key.h"
#include "sdk/game_data/property_map.h"

namespace orvex {

/// A bundle of the catalogue: its prices (one per currency) and contents.
/// Read-only after construction.
class Bundle {
 public:
  Bundle(int32_t id, std::optional<std::string> name, std::vector<BundlePrice> prices,
         std::vector<BundleEntity> entities, std::optional<std::string> imageURL,
         std::optional<std::string> displayName, std::optional<std::string> displayDescription,
         PropertyMap properties);

  int32_t Id() const { return id; }
  const std::optional<std::string>& Name() const { return name; }
  /// In document order; empty when the document had none.
  const std::vector<BundlePrice>& Prices() const { return prices; }
  /// The contents, in document order; empty when the document had none.
  const std::vector<BundleEntity>& Entities() const { return entities; }
  const std::optional<std::string>& DisplayName() const { return displayName; }
  const std::optional<std::string>& DisplayDescription() const { return displayDescription; }
  const PropertyMap& Properties() const { return properties; }

  /// Address of the bundle's image.
  std::optional<std::string> imageURL;

  /// True when `imageURL` is neither absent nor empty.
  bool HasImage() const;
  /// As `Currency::GetImagePath`, with image type "bundle".
  std::optional<std::string> GetImagePath() const;

 private:
  friend struct CatalogueBuilder;  // reads these in place (catalogue_reader.cpp)

 public:
  /// Only the builder can make one: an object with every member at its default.
  explicit Bundle(CatalogueBuildKey) : id(0) {}

 private:
  int32_t id;
  std::optional<std::string> name;
  std::vector<BundlePrice> prices;
  std::vector<BundleEntity> entities;
  std::optional<std::string> displayName;
  std::optional<std::string> displayDescription;
  PropertyMap properties;
};

}  // namespace orvex

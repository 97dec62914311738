#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/game_data/catalogue_build_key.h"
#include "sdk/game_data/entry.h"
#include "sdk/game_data/image_entry.h"
#include "sdk/game_data/property_map.h"

namespace orvex {

/// One tab of the shop, with its entries in document order.
class Tab {
 public:
  Tab(std::optional<std::string> name, std::vector<Entry> entries,
      std::vector<ImageEntry> imageEntries, PropertyMap properties)
      : name(std::move(name)),
        entries(std::move(entries)),
        imageEntries(std::move(imageEntries)),
        properties(std::move(properties)) {}

  const std::optional<std::string>& Name() const { return name; }
  const std::vector<Entry>& Entries() const { return entries; }
  const std::vector<ImageEntry>& ImageEntries() const { return imageEntries; }
  const PropertyMap& Properties() const { return properties; }

 private:
  friend struct CatalogueBuilder;  // reads these in place (catalogue_reader.cpp)

 public:
  /// Only the builder can make one: an object with every member at its default.
  explicit Tab(CatalogueBuildKey) {}

 private:
  std::optional<std::string> name;
  std::vector<Entry> entries;
  std::vector<ImageEntry> imageEntries;
  PropertyMap properties;
};

}  // namespace orvex

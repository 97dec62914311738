#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/game_data/catalogue_build_key.h"
#include "sdk/game_data/game_data_type.h"
#include "sdk/game_data/image_entry.h"
#include "sdk/game_data/property_map.h"

namespace orvex {

/// One entry of a shop tab: the catalogue entry it sells (`Id`, `Type`) and
/// how it is shown.
class Entry {
 public:
  /// `type` is mapped with `OrvexGameDataHelper::GetGameDataType`.
  Entry(int32_t id, const std::optional<std::string>& type, std::optional<std::string> label,
        int32_t position, std::vector<ImageEntry> imageEntries, PropertyMap properties)
      : id(id),
        type(GameDataTypeFromString(type)),
        label(std::move(label)),
        position(position),
        imageEntries(std::move(imageEntries)),
        properties(std::move(properties)) {}

  /// Catalogue id of what the entry sells.
  int32_t Id() const { return id; }
  GameDataType Type() const { return type; }
  const std::optional<std::string>& Label() const { return label; }
  int32_t Position() const { return position; }
  const std::vector<ImageEntry>& ImageEntries() const { return imageEntries; }
  const PropertyMap& Properties() const { return properties; }

 private:
  friend struct CatalogueBuilder;  // reads these in place (catalogue_reader.cpp)

 public:
  /// Only the builder can make one: an object with every member at its default.
  explicit Entry(CatalogueBuildKey) : id(0), type(GameDataType::UNKNOWN), position(0) {}

 private:
  int32_t id;
  GameDataType type;
  std::optional<std::string> label;
  int32_t position;
  std::vector<ImageEntry> imageEntries;
  PropertyMap properties;
};

}  // namespace orvex

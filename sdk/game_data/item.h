#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/game_data/catalogue_build_key.h"
#include "sdk/game_data/gacha_entity.h"
#include "sdk/game_data/orvex_gacha_content.h"
#include "sdk/game_data/property_map.h"

namespace orvex {

/// An item of the catalogue: a plain item, a gacha box (`IsGacha`, with its
/// outcomes in `Entities`) or the template of unique items (`IsUnique`).
/// Read-only after construction except `IsUnique`.
class Item {
 public:
  /// Turns each content record into a `GachaEntity`, in order; absent or
  /// empty content gives no entities.
  Item(int32_t id, std::optional<std::string> name, int32_t type, std::optional<std::string> imageUrl,
       std::optional<std::string> reportingName, std::optional<std::string> displayName,
       std::optional<std::string> displayDescription, bool isGacha,
       std::optional<std::vector<OrvexGachaContent>> content, PropertyMap properties, int32_t limit,
       bool isUnique);

  int32_t Id() const { return id; }
  const std::optional<std::string>& Name() const { return name; }
  /// Server-configured kind; not interpreted by the client.
  int32_t Type() const { return type; }
  /// The name used in analytics.
  const std::optional<std::string>& ReportingName() const { return reportingName; }
  const std::optional<std::string>& DisplayName() const { return displayName; }
  const std::optional<std::string>& DisplayDescription() const { return displayDescription; }
  /// The item is a gacha box.
  bool IsGacha() const { return isGacha; }
  /// The box's outcomes in document order; empty for other items.
  const std::vector<GachaEntity>& Entities() const { return entities; }
  /// Free-form settings (for example a skin's "speed", a perk's "value").
  const PropertyMap& Properties() const { return properties; }
  int32_t Limit() const { return limit; }
  /// Instances of the item are unique items.
  bool IsUnique() const { return isUnique; }
  void IsUnique(bool value) { isUnique = value; }

  /// Address of the item's image.
  std::optional<std::string> ImageUrl;

  /// True when `ImageUrl` is neither absent nor empty.
  bool HasImage() const;
  /// As `Currency::GetImagePath`, with image type "item".
  std::optional<std::string> GetImagePath() const;

 private:
  friend struct CatalogueBuilder;  // reads items in place (catalogue_reader.cpp)

 public:
  /// Only the builder can make one: an item with every member at its default.
  explicit Item(CatalogueBuildKey) : id(0), type(0), isGacha(false), limit(0), isUnique(false) {}

 private:
  int32_t id;
  std::optional<std::string> name;
  int32_t type;
  std::optional<std::string> reportingName;
  std::optional<std::string> displayName;
  std::optional<std::string> displayDescription;
  bool isGacha;
  std::vector<GachaEntity> entities;
  PropertyMap properties;
  int32_t limit;
  bool isUnique;
};

}  // namespace orvex

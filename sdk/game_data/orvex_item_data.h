#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/records.h"
#include "sdk/game_data/orvex_gacha_content.h"
#include "sdk/game_data/property_map.h"

namespace orvex {

/// An item of the catalogue document (a plain item, a gacha box or the
/// template of unique items).
struct OrvexItemData {
  int32_t id = 0;
  std::optional<std::string> name;
  /// Used by the native SDK; dropped by the client.
  int32_t initialValue = 0;
  /// Server-configured kind; not interpreted by the client.
  int32_t type = 0;
  /// The name used in analytics.
  std::optional<std::string> reportingName;
  std::optional<std::string> imageUrl;
  std::optional<std::string> displayName;
  std::optional<std::string> displayDescription;
  /// The item is a gacha box; `content` lists its outcomes.
  bool isGacha = false;
  /// Possible outcomes of a gacha box; absent (null) and empty both mean none.
  std::optional<std::vector<OrvexGachaContent>> content;
  /// Free-form settings; empty by default.
  PropertyMap properties;
  int32_t limit = 0;
  /// Instances are unique items.
  bool isUnique = false;
  // The next three are the native SDK's gacha rules; the client carries them only.
  bool allowDuplicates = false;
  bool shouldReroll = false;
  std::optional<OrvexGachaContent> duplicateReward;

  ORVEX_RECORD(OrvexItemData, id, name, initialValue, type, reportingName, imageUrl, displayName,
               displayDescription, isGacha, content, properties, limit, isUnique, allowDuplicates,
               shouldReroll, duplicateReward)
};

}  // namespace orvex

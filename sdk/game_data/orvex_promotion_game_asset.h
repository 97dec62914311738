#pragma once

#include <optional>
#include <string>

#include "sdk/core/records.h"

namespace orvex {

/// JSON record of a promotion's display asset; `value` holds the asset (for
/// an image, its address).
struct OrvexPromotionGameAsset {
  std::optional<std::string> name;
  std::optional<std::string> locale;
  std::optional<std::string> position;
  std::optional<std::string> type;
  std::optional<std::string> value;

  ORVEX_RECORD(OrvexPromotionGameAsset, name, locale, position, type, value)
};

}  // namespace orvex

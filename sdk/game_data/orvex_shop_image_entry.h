#pragma once

#include <optional>
#include <string>

#include "sdk/core/records.h"

namespace orvex {

/// A named image of a shop tab or entry.
struct OrvexShopImageEntry {
  std::optional<std::string> name;
  std::optional<std::string> imageUrl;

  ORVEX_RECORD(OrvexShopImageEntry, name, imageUrl)
};

}  // namespace orvex

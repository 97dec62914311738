#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/core/records.h"

namespace orvex {

/// A currency of the catalogue document.
struct OrvexCurrencyData {
  int32_t id = 0;
  std::optional<std::string> name;
  /// The starting balance; used by the native SDK, dropped by the client.
  int32_t initialValue = 0;
  /// Server-configured kind; not interpreted by the client.
  int32_t type = 0;
  std::optional<std::string> imageUrl;
  std::optional<std::string> displayName;
  std::optional<std::string> displayDescription;
  /// Configured upper limit of the balance.
  int32_t limit = 0;

  ORVEX_RECORD(OrvexCurrencyData, id, name, initialValue, type, imageUrl, displayName,
               displayDescription, limit)
};

}  // namespace orvex

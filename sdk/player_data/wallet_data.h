#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/records.h"
#include "sdk/player_data/player_currency_data.h"

namespace orvex {

/// A complete wallet document as the native SDK sends it.
struct WalletData {
  /// Absent when the document has no "currencies" (an empty wallet).
  std::optional<std::vector<PlayerCurrencyData>> currencies;
  /// Parsed and not used by the client.
  int64_t offset = 0;
  /// Parsed and not used by the client.
  std::optional<std::string> logic;

  ORVEX_RECORD(WalletData, currencies, offset, logic)
};

}  // namespace orvex

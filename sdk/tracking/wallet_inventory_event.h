#pragma once
// The wallet-and-inventory analytics event.

#include <vector>

#include "sdk/game_data/tracking_currency.h"
#include "sdk/game_data/tracking_item.h"
#include "sdk/tracking/base_tracking.h"

namespace orvex {

/// "updatePlayerData": "reason", "location", "trackingOnly" = true. The
/// wallet and inventory travel as nested maps; when sent, the SDK turns those
/// two maps into JSON texts (this event name only). Setters throw
/// DuplicateKeyError when the key is already set.
class OrvexTracking::BaseWalletInventoryEvent : public OrvexTracking::BaseTracking {
 public:
  BaseWalletInventoryEvent(const Text& reason, const Text& location);
  /// "wallet": {"currencies": the list as a JSON array, "offset": 0}.
  BaseWalletInventoryEvent& AddWallet(const std::vector<TrackingCurrency>& wallet);
  /// "inventory": {"items": the list as a JSON array, "offset": 0}.
  BaseWalletInventoryEvent& AddInventory(const std::vector<TrackingItem>& inventory);
  /// "reasonDetails".
  BaseWalletInventoryEvent& AddReasonDetails(const Text& reasonDetails);
  /// "transactionId" (the same key as the base's setter; returns this builder).
  BaseWalletInventoryEvent& AddTransactionId(const Text& transactionId);
};

}  // namespace orvex

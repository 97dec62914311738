/*
 * Builds the "updatePlayerData" event that reports a player's wallet and inventory for tracking.
 * The constructor adds the reason, the location and the tracking flag, and the setters for the two
 * lists wrap them through one shared helper before adding them as parameters.
 */
#include "sdk/tracking/wallet_inventory_event.h"

#include "sdk/core/json_helper.h"

namespace orvex {

namespace {
using T = OrvexTracking;

/// {listKey: the list as a JSON array, "offset": 0}. Kept as a nested map so
/// that sending "updatePlayerData" can turn it into JSON text.
template <class Entry>
Dict OffsetList(const char* listKey, const std::vector<Entry>& list) {
  Dict map;
  // Appending straight to the container does no search for an equal key, so listKey must not be
  // "offset".
  auto& entries = static_cast<Dict::Container&>(map);
  // Serialized and parsed back so that the entry holds a real array, not a string. Two currencies
  // A and B give {"currencies": [A, B], "offset": 0}.
  entries.emplace_back(listKey, DictValue(nlohmann::ordered_json::parse(JsonHelper::getJSONFromObject(list))));
  entries.emplace_back("offset", DictValue(int32_t{0}));
  return map;
}
}  // namespace

T::BaseWalletInventoryEvent::BaseWalletInventoryEvent(const Text& reason, const Text& location)
    : BaseTracking(std::string("updatePlayerData")) {
  AddParameter("reason", reason);
  AddParameter("location", location);
  AddParameter("trackingOnly", true);
}
T::BaseWalletInventoryEvent& T::BaseWalletInventoryEvent::AddWallet(const std::vector<TrackingCurrency>& wallet) {
  AddParameter("wallet", OffsetList("currencies", wallet));
  return *this;
}
T::BaseWalletInventoryEvent& T::BaseWalletInventoryEvent::AddInventory(const std::vector<TrackingItem>& inventory) {
  AddParameter("inventory", OffsetList("items", inventory));
  return *this;
}
T::BaseWalletInventoryEvent& T::BaseWalletInventoryEvent::AddReasonDetails(const Text& reasonDetails) {
  AddParameter("reasonDetails", reasonDetails);
  return *this;
}
T::BaseWalletInventoryEvent& T::BaseWalletInventoryEvent::AddTransactionId(const Text& transactionId) {
  AddParameter("transactionId", transactionId);
  return *this;
}

T::BaseWalletInventoryEvent T::WalletInventoryEvent(const Text& reason, const Text& location) {
  return BaseWalletInventoryEvent(reason, location);
}

}  // namespace orvex

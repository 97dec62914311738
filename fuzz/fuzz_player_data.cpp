// Arbitrary text as player data: as the wallet and inventory documents of a
// refresh and as a "PlayerDataUpdated" payload. Reading either succeeds or
// throws JsonError; a failed refresh leaves the previous mirror in place (both
// objects), and whatever was read builds mirror objects whose lookups agree
// with a scan of their lists.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/log.h"
#include "sdk/core/json_helper.h"
#include "sdk/player_data/player_data_helper.h"
#include "sdk/player_data/player_data_updated_data_pre.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void CheckLookups(const orvex::Inventory& inventory) {
  for (const auto& item : inventory.Items()) {
    std::shared_ptr<orvex::PlayerItem> first;
    for (const auto& other : inventory.Items())
      if (other->Id() == item->Id()) {
        first = other;
        break;
      }
    Require(inventory.GetItem(item->Id()) == first);
    Require(inventory.GetItemAmount(item->Id()) == first->Amount());
  }
  for (const auto& unique : inventory.UniqueItems())
    if (unique->UniqueId()) Require(inventory.InventoryHasUniquePlayerItem(unique->UniqueId()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  orvex::PlayerDataHelper helper;
  helper.UpdatePlayerData(std::string(R"({"currencies": [{"id": 1}]})"), std::string("{}"));
  const auto wallet = helper.Wallet;
  const auto inventory = helper.Inventory;
  for (int form = 0; form < 2; ++form) {
    try {
      if (form == 0) helper.UpdatePlayerData(text, std::string("{}"));
      else helper.UpdatePlayerData(std::string("{}"), text);
      Require(helper.Wallet != wallet && helper.Inventory != inventory);
      CheckLookups(*helper.Inventory);
      helper.Wallet = wallet;
      helper.Inventory = inventory;
    } catch (const orvex::JsonError&) {
      Require(helper.Wallet == wallet && helper.Inventory == inventory);
    }
  }

  try {
    auto pre = orvex::JsonHelper::getObjectFromJson<orvex::PlayerDataUpdatedDataPre>(text);
    const auto copy = pre.Build();
    const auto moved = std::move(pre).Build();
    Require(copy.items.size() == moved.items.size() && copy.uniqueItems.size() == moved.uniqueItems.size() &&
            copy.currencies.size() == moved.currencies.size());
  } catch (const orvex::JsonError&) {
  }
  return 0;
}

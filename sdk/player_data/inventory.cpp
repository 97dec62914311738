/*
 * Holds one snapshot of the player's items and answers lookups from it, while changes leave as
 * requests through the Orvex singleton. The constructor moves the received records into entries,
 * and the yes/no and amount queries go through GetItem or GetUniqueItem, so they follow the same
 * matching rules. The requests that accept a callback action register it with PlayerDataHelper
 * first and pass the resulting id along with the call. They are static and never touch the lists
 * here, so the amounts in an existing object are not adjusted by Add or Subtract.
 */
#include "sdk/player_data/inventory.h"

#include <utility>

#include "sdk/core/orvex.h"
#include "sdk/player_data/player_data_helper.h"

namespace orvex {

namespace {
using Nulls = IndexedList<PlayerItem>::NullName;
}

namespace {

// One allocation for all entries of a list; every handed-out pointer shares
// ownership of the whole block (an entry kept after a refresh keeps its old
// inventory's block alive).
template <class Object, class Record>
std::vector<std::shared_ptr<Object>> BuildEntries(std::vector<Record>& records) {
  auto block = std::make_shared<std::vector<Object>>();
  block->reserve(records.size());
  // The records are moved from and must not be read afterwards; the constructor takes its lists by
  // value, so it owns what is used up here.
  for (auto& r : records) block->emplace_back(std::move(r));
  std::vector<std::shared_ptr<Object>> entries;
  entries.reserve(block->size());
  // Each pointer addresses one element but counts references on the block, so three records give
  // three pointers sharing one control block. The addresses hold because the block is already
  // full: adding to it after this point could move the elements and leave the pointers dangling.
  for (auto& object : *block) entries.emplace_back(block, &object);
  return entries;
}

}  // namespace

Inventory::Inventory(std::optional<std::vector<PlayerItemData>> itemRecords,
                     std::optional<std::vector<UniquePlayerItemData>> uniqueRecords) {
  // An absent list leaves the member empty, just as a present list without records does, so the
  // two cases cannot be told apart later.
  if (itemRecords) items.Assign(BuildEntries<PlayerItem>(*itemRecords));
  if (uniqueRecords) uniqueItems = BuildEntries<UniquePlayerItem>(*uniqueRecords);
}

bool Inventory::InventoryHasItem(int32_t itemId) const {
  auto item = GetItem(itemId);
  // Finding an entry is not enough, since it may have an amount of 0: that gives false here and 0
  // from GetItemAmount, while a missing item gives false and -1.
  return item && item->Amount() > 0;
}

bool Inventory::InventoryHasItem(const std::optional<std::string>& itemName) const {
  auto item = GetItem(itemName);
  return item && item->Amount() > 0;
}

std::shared_ptr<PlayerItem> Inventory::GetItem(int32_t itemId) const { return items.FindById(itemId); }

std::shared_ptr<PlayerItem> Inventory::GetItem(const std::optional<std::string>& itemName) const {
  // Unlike GetUniqueItem, which turns an absent id away, an absent name is a valid key here and
  // finds the first item without a name.
  return items.FindByName(itemName, Nulls::MatchesAbsent);
}

int32_t Inventory::GetItemAmount(int32_t itemId) const {
  auto item = GetItem(itemId);
  // Callers that add up or compare amounts must handle -1 first, as it means no entry at all and
  // not an empty one.
  return item ? item->Amount() : -1;
}

int32_t Inventory::GetItemAmount(const std::optional<std::string>& itemName) const {
  auto item = GetItem(itemName);
  return item ? item->Amount() : -1;
}

bool Inventory::InventoryHasUniquePlayerItem(const std::optional<std::string>& uniqueId) const {
  return GetUniqueItem(uniqueId) != nullptr;
}

std::shared_ptr<UniquePlayerItem> Inventory::GetUniqueItem(const std::optional<std::string>& uniqueId) const {
  // Scanned, not indexed: the game may change an entry's unique id in place.
  if (!uniqueId) return nullptr;
  // The comparison uses the id each entry has now: once the game changes an entry from "a" to "b",
  // a search for "b" can find it and "a" no longer does. With duplicates the earliest entry wins.
  for (const auto& item : uniqueItems)
    if (item->UniqueId() == uniqueId) return item;
  return nullptr;
}

std::vector<std::shared_ptr<PlayerItem>> Inventory::GetGachas() const {
  // The new list holds the inventory's own entries, not copies, so a change made through one of
  // them shows in the inventory too.
  std::vector<std::shared_ptr<PlayerItem>> gachas;
  for (const auto& item : items)
    if (item->IsGacha()) gachas.push_back(item);
  return gachas;
}

void Inventory::Add(int32_t itemId, int32_t amount, const std::optional<std::string>& reason,
                    const std::optional<std::string>& location,
                    const std::optional<std::string>& reasonDetails,
                    const std::optional<std::string>& transactionId,
                    const std::optional<UserDataCallbackAction>& userDataCallbackAction) {
  // Registering comes before the request so that the action is in place whenever the answer
  // arrives. Without an action the call is still made, and its result is passed on unchanged.
  auto callbackId = PlayerDataHelper::RegisterCallback(userDataCallbackAction);
  Orvex::Instance().AddItemToInventory(itemId, amount, reason, location, reasonDetails, transactionId,
                                       callbackId);
}

void Inventory::Subtract(int32_t itemId, int32_t amount, const std::optional<std::string>& reason,
                         const std::optional<std::string>& location,
                         const std::optional<std::string>& reasonDetails,
                         const std::optional<std::string>& transactionId,
                         const std::optional<UserDataCallbackAction>& userDataCallbackAction) {
  // The amount is not compared with what the player holds, which a static method has no inventory
  // object to look up: with 3 held, a call for 5 is handed on as 5.
  auto callbackId = PlayerDataHelper::RegisterCallback(userDataCallbackAction);
  Orvex::Instance().SubtractItemFromInventory(itemId, amount, reason, location, reasonDetails,
                                              transactionId, callbackId);
}

std::shared_ptr<UniquePlayerItem> Inventory::CreateUniquePlayerItem(
    int32_t itemId, const std::optional<std::string>& uniqueId) {
  // No callback is registered because the result comes back directly as the return value, which
  // callers must check for null.
  return Orvex::Instance().CreateUniquePlayerItem(itemId, uniqueId);
}

// The SDK object builds the record from the catalogue item and sends nothing
// when the catalogue lacks the item; these only add the callback routing.
void Inventory::AddUniquePlayerItemToInventory(
    const UniquePlayerItem& uniquePlayerItem, const std::optional<std::string>& reason,
    const std::optional<std::string>& location, const std::optional<std::string>& reasonDetails,
    const std::optional<std::string>& transactionId,
    const std::optional<UserDataCallbackAction>& userDataCallbackAction) {
  auto callbackId = PlayerDataHelper::RegisterCallback(userDataCallbackAction);
  Orvex::Instance().AddUniquePlayerItemToInventory(uniquePlayerItem, reason, location, reasonDetails,
                                                   transactionId, callbackId);
}

void Inventory::UpdateUniquePlayerItemFromInventory(
    const UniquePlayerItem& uniquePlayerItem, const std::optional<std::string>& reason,
    const std::optional<std::string>& location, const std::optional<std::string>& reasonDetails,
    const std::optional<std::string>& transactionId,
    const std::optional<UserDataCallbackAction>& userDataCallbackAction) {
  auto callbackId = PlayerDataHelper::RegisterCallback(userDataCallbackAction);
  Orvex::Instance().UpdateUniquePlayerItemFromInventory(uniquePlayerItem, reason, location,
                                                        reasonDetails, transactionId, callbackId);
}

void Inventory::RemoveUniquePlayerItemFromInventory(
    const UniquePlayerItem& uniquePlayerItem, const std::optional<std::string>& reason,
    const std::optional<std::string>& location, const std::optional<std::string>& reasonDetails,
    const std::optional<std::string>& transactionId,
    const std::optional<UserDataCallbackAction>& userDataCallbackAction) {
  // An inventory object obtained earlier still finds the item after this call, since only the
  // request is made and no held list is changed.
  auto callbackId = PlayerDataHelper::RegisterCallback(userDataCallbackAction);
  Orvex::Instance().RemoveUniquePlayerItemFromInventory(uniquePlayerItem, reason, location,
                                                        reasonDetails, transactionId, callbackId);
}

}  // namespace orvex

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/callbacks/user_data_callback_action.h"
#include "sdk/game_data/indexed_list.h"
#include "sdk/player_data/player_item.h"
#include "sdk/player_data/player_item_data.h"
#include "sdk/player_data/unique_player_item.h"
#include "sdk/player_data/unique_player_item_data.h"

namespace orvex {

/// The player's stackable and unique items as the native SDK last reported
/// them. A refresh makes a new `Inventory`; one obtained earlier keeps the
/// old entries. Changes are requests answered by the next player-data
/// message. Name and unique-id matches are exact, ordinal, case-sensitive.
///
/// The requests need no mirror, so they are static and can be made before
/// the first player data has arrived (`orvex::Inventory::Add(100077, 1,
/// reason, location)`); through an inventory object they send the same call.
class Inventory {
 public:
  /// One entry per record, in order; an absent list gives an empty one.
  Inventory(std::optional<std::vector<PlayerItemData>> items,
            std::optional<std::vector<UniquePlayerItemData>> uniqueItems);

  /// Stackable items in the order received, duplicates kept.
  const IndexedList<PlayerItem>& Items() const { return items; }
  /// Unique items in the order received.
  const std::vector<std::shared_ptr<UniquePlayerItem>>& UniqueItems() const { return uniqueItems; }

  /// True when the first item with that id (or exact name) has an amount
  /// above 0; later items with the same id are not consulted.
  bool InventoryHasItem(int32_t itemId) const;
  bool InventoryHasItem(const std::optional<std::string>& itemName) const;
  /// The first item with that id or name, or null. An absent name matches
  /// only an absent argument.
  std::shared_ptr<PlayerItem> GetItem(int32_t itemId) const;
  std::shared_ptr<PlayerItem> GetItem(const std::optional<std::string>& itemName) const;
  /// The amount of the first match, or -1 when there is none.
  int32_t GetItemAmount(int32_t itemId) const;
  int32_t GetItemAmount(const std::optional<std::string>& itemName) const;
  /// True when a unique item has exactly this unique id; an absent unique id
  /// never matches.
  bool InventoryHasUniquePlayerItem(const std::optional<std::string>& uniqueId) const;
  /// The first unique item with exactly this unique id, or null.
  std::shared_ptr<UniquePlayerItem> GetUniqueItem(const std::optional<std::string>& uniqueId) const;
  /// A new list of the stackable gacha boxes, in inventory order (unique
  /// items are never included).
  std::vector<std::shared_ptr<PlayerItem>> GetGachas() const;

  /// Asks the native SDK to add `amount` of `itemId` ("addItemToInventory").
  /// A given action is registered and receives the answer instead of the
  /// general events.
  static void Add(int32_t itemId, int32_t amount, const std::optional<std::string>& reason,
           const std::optional<std::string>& location,
           const std::optional<std::string>& reasonDetails = std::nullopt,
           const std::optional<std::string>& transactionId = std::nullopt,
           const std::optional<UserDataCallbackAction>& userDataCallbackAction = std::nullopt);
  /// As `Add`, with "subtractItemFromInventory".
  static void Subtract(int32_t itemId, int32_t amount, const std::optional<std::string>& reason,
                const std::optional<std::string>& location,
                const std::optional<std::string>& reasonDetails = std::nullopt,
                const std::optional<std::string>& transactionId = std::nullopt,
                const std::optional<UserDataCallbackAction>& userDataCallbackAction =
                    std::nullopt);

  /// Asks the native SDK for a new instance of catalogue item `itemId` with
  /// `uniqueId` ("createUniqueItem", answered at once). The instance is not
  /// in the inventory until `AddUniquePlayerItemToInventory`. Null when the
  /// native SDK returned nothing readable.
  static std::shared_ptr<UniquePlayerItem> CreateUniquePlayerItem(
      int32_t itemId, const std::optional<std::string>& uniqueId);
  /// Sends the unique item (its catalogue item's record with the instance's
  /// fields laid over it) with "addUniqueItemToInventory". Nothing is sent
  /// when the catalogue has no item with the unique item's id.
  static void AddUniquePlayerItemToInventory(
      const UniquePlayerItem& uniquePlayerItem, const std::optional<std::string>& reason,
      const std::optional<std::string>& location,
      const std::optional<std::string>& reasonDetails = std::nullopt,
      const std::optional<std::string>& transactionId = std::nullopt,
      const std::optional<UserDataCallbackAction>& userDataCallbackAction = std::nullopt);
  /// As above, "updateUniqueItemFromInventory": stores the sent state.
  static void UpdateUniquePlayerItemFromInventory(
      const UniquePlayerItem& uniquePlayerItem, const std::optional<std::string>& reason,
      const std::optional<std::string>& location,
      const std::optional<std::string>& reasonDetails = std::nullopt,
      const std::optional<std::string>& transactionId = std::nullopt,
      const std::optional<UserDataCallbackAction>& userDataCallbackAction = std::nullopt);
  /// As above, "removeUniqueItemFromInventory".
  static void RemoveUniquePlayerItemFromInventory(
      const UniquePlayerItem& uniquePlayerItem, const std::optional<std::string>& reason,
      const std::optional<std::string>& location,
      const std::optional<std::string>& reasonDetails = std::nullopt,
      const std::optional<std::string>& transactionId = std::nullopt,
      const std::optional<UserDataCallbackAction>& userDataCallbackAction = std::nullopt);

 private:
  IndexedList<PlayerItem> items;
  std::vector<std::shared_ptr<UniquePlayerItem>> uniqueItems;
};

}  // namespace orvex

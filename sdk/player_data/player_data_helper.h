#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/callbacks/user_data_callback_action.h"
#include "sdk/player_data/inventory.h"
#include "sdk/player_data/perk_item.h"
#include "sdk/player_data/transaction.h"
#include "sdk/player_data/transaction_sequence.h"
#include "sdk/player_data/wallet.h"

namespace orvex {

/// The client's entry to the player's wallet and inventory: the mirror the
/// native SDK last reported, and the requests that change them. It validates
/// nothing (balances, costs, limits and draws are the native SDK's), and the
/// mirror changes only when an answer arrives. Main thread only.
class PlayerDataHelper {
 public:
  using Transaction = orvex::Transaction;
  using TransactionSequence = orvex::TransactionSequence;

  /// Null until the first refresh; a new object on every refresh, so re-read
  /// after each player-data event instead of keeping it.
  std::shared_ptr<orvex::Wallet> Wallet;
  std::shared_ptr<orvex::Inventory> Inventory;

  /// Refreshes the mirror from a wallet and an inventory document. With
  /// either text absent nothing changes. Both texts are read before anything
  /// is replaced; the JSON literal null reads as an empty wallet or inventory.
  /// @throws JsonError when a text cannot be read; the previous mirror stays.
  void UpdatePlayerData(const std::optional<std::string>& walletString,
                        const std::optional<std::string>& inventoryString);

  /// A new wallet and inventory read from their documents, not yet installed.
  struct Refresh {
    std::shared_ptr<orvex::Wallet> wallet;
    std::shared_ptr<orvex::Inventory> inventory;
  };
  /// Reads both documents without touching the mirror (`UpdatePlayerData` is
  /// this and `Install`), for a message that must be read completely before
  /// any of it is installed. Nullopt when either text is absent.
  /// @throws JsonError when a text cannot be read.
  static std::optional<Refresh> ReadPlayerData(const std::optional<std::string>& walletString,
                                               const std::optional<std::string>& inventoryString);
  /// Replaces the wallet and the inventory with those of `refresh`; nullopt
  /// changes nothing.
  void Install(std::optional<Refresh> refresh);

  /// Asks the native SDK to sell bundle `bundleId` at its prices and add its
  /// contents ("buyBundle"); `perkItems` travel as a JSON array, or as null
  /// when absent. A given action is registered and gets the answer.
  void BuyBundle(int32_t bundleId, const std::optional<std::string>& reason,
                 const std::optional<std::string>& location,
                 const std::optional<std::string>& reasonDetails = std::nullopt,
                 const std::optional<std::string>& transactionId = std::nullopt,
                 const std::optional<std::vector<PerkItem>>& perkItems = std::nullopt,
                 const std::optional<UserDataCallbackAction>& userDataCallbackAction = std::nullopt);
  /// Asks the native SDK to open one held box of gacha item `gachaId`
  /// ("openGacha"); the draw is the native SDK's.
  void OpenGacha(int32_t gachaId, const std::optional<std::string>& reason,
                 const std::optional<std::string>& location,
                 const std::optional<std::string>& reasonDetails = std::nullopt,
                 const std::optional<std::vector<PerkItem>>& perkItems = std::nullopt,
                 const std::optional<UserDataCallbackAction>& userDataCallbackAction = std::nullopt);

  /// A new, empty sequence on every call.
  TransactionSequence TransactionBuilder() const { return TransactionSequence{}; }

  /// Registers `action` (when given) with the user-data callbacks and returns
  /// its callback id, the custom callback id of the native call; absent
  /// without an action. Used by every player-data request.
  static std::optional<std::string> RegisterCallback(
      const std::optional<UserDataCallbackAction>& action);
};

}  // namespace orvex

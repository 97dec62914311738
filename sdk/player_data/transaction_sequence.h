#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/callbacks/user_data_callback_action.h"
#include "sdk/player_data/transaction.h"

namespace orvex {

class UniquePlayerItem;

/// A batch of wallet and inventory changes sent as one request
/// (`PlayerDataHelper::TransactionSequence`, made by
/// `PlayerDataHelper::TransactionBuilder()`). Builder methods append in call
/// order and return the sequence for chaining. Name-based methods resolve the
/// name in the catalogue (`Orvex::Instance().GameData()`) and append nothing,
/// silently, when it has no such entry. `Submit` does not clear the
/// sequence: submitting twice sends the same batch twice.
class TransactionSequence {
 public:
  static constexpr const char* SourceWallet = "Wallet";
  static constexpr const char* SourceInventory = "Inventory";
  static constexpr const char* OperationAdd = "Add";
  static constexpr const char* OperationSubtract = "Subtract";
  static constexpr const char* OperationUpdate = "Update";
  static constexpr const char* TypeCurrency = "Currency";
  static constexpr const char* TypeItem = "Item";
  static constexpr const char* TypeUniqueItem = "UniqueItem";
  static constexpr const char* TypeGacha = "Gacha";

  /// The entries in the order added.
  std::vector<Transaction> transactions;
  /// Receives the answer instead of the general events, when set.
  std::optional<UserDataCallbackAction> customCallback;

  TransactionSequence& AddCurrency(int32_t currencyId, int32_t amount);
  TransactionSequence& AddCurrency(const std::optional<std::string>& currencyName, int32_t amount);
  TransactionSequence& SubtractCurrency(int32_t currencyId, int32_t amount);
  TransactionSequence& SubtractCurrency(const std::optional<std::string>& currencyName,
                                        int32_t amount);
  TransactionSequence& AddItem(int32_t itemId, int32_t amount);
  TransactionSequence& AddItem(const std::optional<std::string>& itemName, int32_t amount);
  TransactionSequence& SubtractItem(int32_t itemId, int32_t amount);
  TransactionSequence& SubtractItem(const std::optional<std::string>& itemName, int32_t amount);
  /// Opens one box: {"Inventory", "Add", "Gacha", gachaId, 1}.
  TransactionSequence& OpenGacha(int32_t gachaId);
  /// Resolves the name with `GetGacha` (an item of that name that is a box).
  TransactionSequence& OpenGacha(const std::optional<std::string>& gachaName);
  /// Unique items travel as their catalogue item's record with the instance's
  /// fields laid over it; nothing is appended when the catalogue has no item
  /// with the unique item's id. Amount 1 / -1 / 0, entity id 0.
  TransactionSequence& AddUniqueItem(const UniquePlayerItem& uniquePlayerItem);
  TransactionSequence& RemoveUniqueItem(const UniquePlayerItem& uniquePlayerItem);
  TransactionSequence& UpdateUniqueItem(const UniquePlayerItem& uniquePlayerItem);
  /// Sets `customCallback` (the last call wins).
  TransactionSequence& AddCallback(const UserDataCallbackAction& userDataCallbackAction);

  /// Sends the batch ("processUserDataTransactions") as a JSON array ("[]"
  /// when empty), after registering `customCallback`. Note the order:
  /// reasonDetails comes before location here.
  void Submit(const std::optional<std::string>& reason,
              const std::optional<std::string>& reasonDetails,
              const std::optional<std::string>& location,
              const std::optional<std::string>& transactionId) const;

 private:
  TransactionSequence& Append(const char* source, const char* operation, const char* type,
                              int32_t entityId, int32_t amount);
  TransactionSequence& AppendUnique(const char* operation, int32_t amount,
                                    const UniquePlayerItem& uniquePlayerItem);
};

}  // namespace orvex

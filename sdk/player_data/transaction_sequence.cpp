/*
 * Collects wallet and inventory changes as a list of entries and hands them to the native SDK as
 * one JSON batch. Id-based builders go straight to Append; name-based ones look the name up in the
 * catalogue and then call their id-based overload, so the entry carries the id. Unique-item
 * builders go through AppendUnique, which attaches a whole record instead. Nothing is sent until
 * Submit, which reads the list and the optional callback without changing either.
 */
#include "sdk/player_data/transaction_sequence.h"

#include "sdk/core/json_helper.h"
#include "sdk/core/orvex.h"
#include "sdk/game_data/orvex_game_data_helper.h"
#include "sdk/player_data/player_data_helper.h"
#include "sdk/player_data/unique_player_item.h"

namespace orvex {

namespace {
// Asks Orvex::Instance() on each call, so no reference to the catalogue is held between builder
// calls.
OrvexGameDataHelper& Catalogue() { return Orvex::Instance().GameData(); }
}  // namespace

TransactionSequence& TransactionSequence::Append(const char* source, const char* operation,
                                                 const char* type, int32_t entityId, int32_t amount) {
  // The id and amount are stored as given, without a catalogue check, and nullopt marks an entry
  // that has no unique item.
  transactions.push_back(Transaction{source, operation, type, entityId, amount, std::nullopt});
  return *this;
}

// Builds the record at the moment of the call, so later changes to uniquePlayerItem do not reach
// the entry already appended.
TransactionSequence& TransactionSequence::AppendUnique(const char* operation, int32_t amount,
                                                       const UniquePlayerItem& uniquePlayerItem) {
  auto item = Catalogue().GetItem(uniquePlayerItem.Id());
  if (!item) return *this;
  transactions.push_back(Transaction{SourceInventory, operation, TypeUniqueItem, 0, amount,
                                     UniquePlayerItemData::ForRequest(*item, uniquePlayerItem)});
  return *this;
}

TransactionSequence& TransactionSequence::AddCurrency(int32_t currencyId, int32_t amount) {
  return Append(SourceWallet, OperationAdd, TypeCurrency, currencyId, amount);
}

TransactionSequence& TransactionSequence::AddCurrency(const std::optional<std::string>& currencyName,
                                                      int32_t amount) {
  auto currency = Catalogue().GetCurrency(currencyName);
  // Passing the int32_t id selects the id-based overload, so this does not call itself; the name
  // is resolved now, not at Submit.
  return currency ? AddCurrency(currency->Id(), amount) : *this;
}

TransactionSequence& TransactionSequence::SubtractCurrency(int32_t currencyId, int32_t amount) {
  return Append(SourceWallet, OperationSubtract, TypeCurrency, currencyId, amount);
}

TransactionSequence& TransactionSequence::SubtractCurrency(
    const std::optional<std::string>& currencyName, int32_t amount) {
  auto currency = Catalogue().GetCurrency(currencyName);
  return currency ? SubtractCurrency(currency->Id(), amount) : *this;
}

TransactionSequence& TransactionSequence::AddItem(int32_t itemId, int32_t amount) {
  return Append(SourceInventory, OperationAdd, TypeItem, itemId, amount);
}

TransactionSequence& TransactionSequence::AddItem(const std::optional<std::string>& itemName,
                                                  int32_t amount) {
  auto item = Catalogue().GetItem(itemName);
  return item ? AddItem(item->Id(), amount) : *this;
}

// The operation carries the direction, so the amount is not negated: SubtractItem(7, 3) appends
// {"Inventory", "Subtract", "Item", 7, 3}.
TransactionSequence& TransactionSequence::SubtractItem(int32_t itemId, int32_t amount) {
  return Append(SourceInventory, OperationSubtract, TypeItem, itemId, amount);
}

TransactionSequence& TransactionSequence::SubtractItem(const std::optional<std::string>& itemName,
                                                       int32_t amount) {
  auto item = Catalogue().GetItem(itemName);
  return item ? SubtractItem(item->Id(), amount) : *this;
}

TransactionSequence& TransactionSequence::OpenGacha(int32_t gachaId) {
  // The amount is fixed at 1, so opening three boxes takes three calls and gives three entries.
  return Append(SourceInventory, OperationAdd, TypeGacha, gachaId, 1);
}

TransactionSequence& TransactionSequence::OpenGacha(const std::optional<std::string>& gachaName) {
  auto gacha = Catalogue().GetGacha(gachaName);
  return gacha ? OpenGacha(gacha->Id()) : *this;
}

TransactionSequence& TransactionSequence::AddUniqueItem(const UniquePlayerItem& uniquePlayerItem) {
  return AppendUnique(OperationAdd, 1, uniquePlayerItem);
}

// Unlike SubtractItem, this puts the direction in the amount (-1) as well as in the operation.
TransactionSequence& TransactionSequence::RemoveUniqueItem(const UniquePlayerItem& uniquePlayerItem) {
  return AppendUnique(OperationSubtract, -1, uniquePlayerItem);
}

TransactionSequence& TransactionSequence::UpdateUniqueItem(const UniquePlayerItem& uniquePlayerItem) {
  return AppendUnique(OperationUpdate, 0, uniquePlayerItem);
}

TransactionSequence& TransactionSequence::AddCallback(const UserDataCallbackAction& userDataCallbackAction) {
  // Keeps a copy of the action, one for the whole batch rather than one per entry.
  customCallback = userDataCallbackAction;
  return *this;
}

void TransactionSequence::Submit(const std::optional<std::string>& reason,
                                 const std::optional<std::string>& reasonDetails,
                                 const std::optional<std::string>& location,
                                 const std::optional<std::string>& transactionId) const {
  std::string json = JsonHelper::getJSONFromObject(transactions);
  auto callbackId = PlayerDataHelper::RegisterCallback(customCallback);
  // Location and reasonDetails swap places between this method's parameters and this call. They
  // have the same type, so the compiler would not notice a mix-up.
  Orvex::Instance().ProcessUserDataTransactions(json, reason, location, reasonDetails, transactionId,
                                                callbackId);
}

}  // namespace orvex

/*
 * Keeps the player's currencies in an indexed list for lookups and forwards balance changes to the
 * native SDK as requests. The constructor fills the list, and the balance getters build on
 * GetCurrency. Add and Subtract touch no wallet state.
 */
#include "sdk/player_data/wallet.h"

#include <utility>

#include "sdk/core/orvex.h"
#include "sdk/player_data/player_data_helper.h"

namespace orvex {

namespace {
using Nulls = IndexedList<PlayerCurrency>::NullName;
}

// Takes the records by value so that each one can be moved into its PlayerCurrency; the finished
// list is assigned in one step.
Wallet::Wallet(std::optional<std::vector<PlayerCurrencyData>> records) {
  if (!records) return;
  IndexedList<PlayerCurrency>::Values built;
  built.reserve(records->size());
  for (auto& r : *records) built.push_back(std::make_shared<PlayerCurrency>(std::move(r)));
  currencies.Assign(std::move(built));
}

std::shared_ptr<PlayerCurrency> Wallet::GetCurrency(int32_t currencyId) const {
  return currencies.FindById(currencyId);
}

std::shared_ptr<PlayerCurrency> Wallet::GetCurrency(const std::optional<std::string>& currencyName) const {
  // MatchesAbsent lets an absent argument find a currency that has no name.
  return currencies.FindByName(currencyName, Nulls::MatchesAbsent);
}

int32_t Wallet::GetCurrencyBalance(int32_t currencyId) const {
  auto currency = GetCurrency(currencyId);
  // A currency that is present with nothing in it gives 0, so -1 tells a missing currency apart
  // from an empty one.
  return currency ? currency->CurrentBalance() : -1;
}

int32_t Wallet::GetCurrencyBalance(const std::optional<std::string>& currencyName) const {
  auto currency = GetCurrency(currencyName);
  return currency ? currency->CurrentBalance() : -1;
}

void Wallet::Add(int32_t currencyId, int32_t amount, const std::optional<std::string>& reason,
                 const std::optional<std::string>& location,
                 const std::optional<std::string>& reasonDetails,
                 const std::optional<std::string>& transactionId,
                 const std::optional<UserDataCallbackAction>& userDataCallbackAction) {
  // Registration comes first because the request has to carry the resulting id.
  auto callbackId = PlayerDataHelper::RegisterCallback(userDataCallbackAction);
  Orvex::Instance().AddCurrencyToWallet(currencyId, amount, reason, location, reasonDetails,
                                        transactionId, callbackId);
}

// The amount is forwarded without a sign change, since the native call itself means subtraction:
// pass 25 to take 25 away.
void Wallet::Subtract(int32_t currencyId, int32_t amount, const std::optional<std::string>& reason,
                      const std::optional<std::string>& location,
                      const std::optional<std::string>& reasonDetails,
                      const std::optional<std::string>& transactionId,
                      const std::optional<UserDataCallbackAction>& userDataCallbackAction) {
  auto callbackId = PlayerDataHelper::RegisterCallback(userDataCallbackAction);
  Orvex::Instance().SubtractCurrencyFromWallet(currencyId, amount, reason, location, reasonDetails,
                                               transactionId, callbackId);
}

}  // namespace orvex

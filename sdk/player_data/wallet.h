#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/callbacks/user_data_callback_action.h"
#include "sdk/game_data/indexed_list.h"
#include "sdk/player_data/player_currency.h"
#include "sdk/player_data/player_currency_data.h"

namespace orvex {

/// The player's balances as the native SDK last reported them. A refresh
/// makes a new `Wallet`; one obtained earlier keeps the old balances. The
/// client never changes balances itself: `Add` and `Subtract` are requests
/// whose effect arrives with the next player-data message.
///
/// The requests need no mirror, so they are static: game code can pay out
/// before the first player data has arrived (while `PlayerData().Wallet` is
/// still null), with `orvex::Wallet::Add(25, stars, reason, location)`. The
/// form `PlayerData().Wallet->Add(...)` sends exactly the same call.
class Wallet {
 public:
  /// One `PlayerCurrency` per record, in order; absent gives an empty wallet.
  explicit Wallet(std::optional<std::vector<PlayerCurrencyData>> currencies);

  /// In the order received, duplicates kept.
  const IndexedList<PlayerCurrency>& Currencies() const { return currencies; }

  /// The first currency with that id, or null.
  std::shared_ptr<PlayerCurrency> GetCurrency(int32_t currencyId) const;
  /// The first currency with exactly that name, or null. An absent name
  /// matches only an absent argument.
  std::shared_ptr<PlayerCurrency> GetCurrency(const std::optional<std::string>& currencyName) const;
  /// The balance of the first match as above, or -1 when there is none.
  int32_t GetCurrencyBalance(int32_t currencyId) const;
  int32_t GetCurrencyBalance(const std::optional<std::string>& currencyName) const;

  /// Asks the native SDK to add `amount` of `currencyId` ("addCurrencyToWallet").
  /// A given action is registered with `UserDataCallbacks::AddCustomCallback`
  /// and receives the answer instead of the general events.
  static void Add(int32_t currencyId, int32_t amount, const std::optional<std::string>& reason,
           const std::optional<std::string>& location,
           const std::optional<std::string>& reasonDetails = std::nullopt,
           const std::optional<std::string>& transactionId = std::nullopt,
           const std::optional<UserDataCallbackAction>& userDataCallbackAction = std::nullopt);
  /// As `Add`, with "subtractCurrencyFromWallet".
  static void Subtract(int32_t currencyId, int32_t amount, const std::optional<std::string>& reason,
                const std::optional<std::string>& location,
                const std::optional<std::string>& reasonDetails = std::nullopt,
                const std::optional<std::string>& transactionId = std::nullopt,
                const std::optional<UserDataCallbackAction>& userDataCallbackAction =
                    std::nullopt);

 private:
  IndexedList<PlayerCurrency> currencies;
};

}  // namespace orvex

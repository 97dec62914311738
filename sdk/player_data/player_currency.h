#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/game_data/currency.h"

namespace orvex {

struct PlayerCurrencyData;

/// A currency held by the player: the catalogue currency plus the balance.
/// Read-only after construction.
class PlayerCurrency : public Currency {
 public:
  PlayerCurrency(int32_t id, std::optional<std::string> name, int32_t type, int32_t currentBalance,
                 int32_t delta, std::optional<std::string> imageUrl,
                 std::optional<std::string> displayName,
                 std::optional<std::string> displayDescription, int32_t limit, int32_t overflow);
  /// From a wallet record (its initialValue is dropped).
  explicit PlayerCurrency(PlayerCurrencyData&& record);
  explicit PlayerCurrency(const PlayerCurrencyData& record);

  /// The balance held by the player.
  int32_t CurrentBalance() const { return currentBalance; }
  /// The change the producing update made to the balance.
  int32_t Delta() const { return delta; }
  /// The part of a change that the native SDK reports as over the limit.
  int32_t Overflow() const { return overflow; }

 private:
  int32_t currentBalance;
  int32_t delta;
  int32_t overflow;
};

}  // namespace orvex

/*
 * Builds a player's currency object from a wallet record or from separate values. Both record
 * constructors end in the one taking separate values, which hands the catalogue fields to the
 * Currency base and keeps the three balance figures itself.
 */
#include "sdk/player_data/player_currency.h"

#include <utility>

#include "sdk/player_data/player_currency_data.h"

namespace orvex {

PlayerCurrency::PlayerCurrency(int32_t id, std::optional<std::string> name, int32_t type,
                               int32_t currentBalance, int32_t delta,
                               std::optional<std::string> imageUrl,
                               std::optional<std::string> displayName,
                               std::optional<std::string> displayDescription, int32_t limit,
                               int32_t overflow)
    : Currency(id, std::move(name), type, std::move(imageUrl), std::move(displayName),
               std::move(displayDescription), limit),
      currentBalance(currentBalance),
      delta(delta),
      overflow(overflow) {}

PlayerCurrency::PlayerCurrency(PlayerCurrencyData&& r)
    : PlayerCurrency(r.id, std::move(r.name), r.type, r.currentBalance, r.delta, std::move(r.imageUrl),
                     std::move(r.displayName), std::move(r.displayDescription), r.limit, r.overflow) {}

// The copy made here is a temporary, so the moving constructor takes over and the caller's record
// stays intact.
PlayerCurrency::PlayerCurrency(const PlayerCurrencyData& r) : PlayerCurrency(PlayerCurrencyData(r)) {}

}  // namespace orvex

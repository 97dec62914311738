#pragma once

#include <cstdint>

#include "sdk/core/records.h"

namespace orvex {

/// A perk's reduction of a bundle price in one currency. How the native SDK
/// applies `discountValue` is its own rule; the client only carries it.
struct PerkPriceReduction {
  int32_t currencyId = 0;
  int32_t discountValue = 0;

  PerkPriceReduction() = default;
  PerkPriceReduction(int32_t currencyId, int32_t discountValue)
      : currencyId(currencyId), discountValue(discountValue) {}

  PerkPriceReduction Clone() const { return *this; }

  ORVEX_RECORD(PerkPriceReduction, currencyId, discountValue)
};

}  // namespace orvex

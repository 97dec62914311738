#pragma once

#include <cstdint>

namespace orvex {

/// One price of a bundle: `Value` units of currency `CurrencyId`.
class BundlePrice {
 public:
  BundlePrice(int32_t currencyId, int32_t value) : currencyId(currencyId), value(value) {}

  int32_t CurrencyId() const { return currencyId; }
  int32_t Value() const { return value; }

 private:
  int32_t currencyId;
  int32_t value;
};

}  // namespace orvex

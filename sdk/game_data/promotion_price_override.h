#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "sdk/game_data/game_data_type.h"
#include "sdk/game_data/orvex_promotion_price_override.h"

namespace orvex {

/// A replacement price of a promoted bundle (read-only).
class PriceOverride {
 public:
  explicit PriceOverride(const OrvexPromotionPriceOverride& record)
      : id(record.id), type(record.type), amount(record.amount) {}
  PriceOverride(int32_t id, std::optional<std::string> type, int32_t amount)
      : id(id), type(std::move(type)), amount(amount) {}

  /// The currency id.
  int32_t Id() const { return id; }
  /// The catalogue type of the type string, converted on every read.
  GameDataType Type() const { return GameDataTypeFromString(type); }
  const std::optional<std::string>& TypeText() const { return type; }
  /// The new price in that currency.
  int32_t Amount() const { return amount; }

 private:
  int32_t id;
  std::optional<std::string> type;
  int32_t amount;
};

}  // namespace orvex

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "sdk/game_data/game_data_type.h"
#include "sdk/game_data/orvex_promotion_extra_entity.h"

namespace orvex {

/// An extra currency or item granted with a promoted purchase (read-only).
class ExtraEntity {
 public:
  explicit ExtraEntity(const OrvexPromotionExtraEntity& record)
      : id(record.id), type(record.type), amount(record.amount) {}
  ExtraEntity(int32_t id, std::optional<std::string> type, int32_t amount)
      : id(id), type(std::move(type)), amount(amount) {}

  /// Catalogue id of the currency or item.
  int32_t Id() const { return id; }
  /// The catalogue type of the type string, converted on every read.
  GameDataType Type() const { return GameDataTypeFromString(type); }
  const std::optional<std::string>& TypeText() const { return type; }
  int32_t Amount() const { return amount; }

 private:
  int32_t id;
  std::optional<std::string> type;
  int32_t amount;
};

}  // namespace orvex

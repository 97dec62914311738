#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "sdk/game_data/game_data_type.h"
#include "sdk/game_data/orvex_promotion_affected_entity.h"

namespace orvex {

/// A catalogue entry a promotion applies to (read-only). The type string is
/// stored as received and converted on every read.
class AffectedEntity {
 public:
  explicit AffectedEntity(const OrvexPromotionAffectedEntity& record) : id(record.id), type(record.type) {}
  AffectedEntity(int32_t id, std::optional<std::string> type) : id(id), type(std::move(type)) {}

  int32_t Id() const { return id; }
  /// The catalogue type of the type string (`UNKNOWN` for an unknown text).
  GameDataType Type() const { return GameDataTypeFromString(type); }
  /// The type string as received.
  const std::optional<std::string>& TypeText() const { return type; }

 private:
  int32_t id;
  std::optional<std::string> type;
};

}  // namespace orvex

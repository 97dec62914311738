#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/core/records.h"

namespace orvex {

/// What a `PerkAddition` grants.
enum class PerkAdditionType : int32_t { CURRENCY = 0, ITEM = 1 };

/// A perk's extra grant: `additionValue` of currency or item `id`.
struct PerkAddition {
  /// Catalogue id of the currency or item.
  int32_t id = 0;
  /// "CURRENCY" or "ITEM".
  std::optional<std::string> type;
  int32_t additionValue = 0;

  PerkAddition() = default;
  /// Stores the member name of `type` ("CURRENCY" or "ITEM").
  PerkAddition(int32_t id, PerkAdditionType type, int32_t additionValue);

  PerkAddition Clone() const { return *this; }

  ORVEX_RECORD(PerkAddition, id, type, additionValue)
};

}  // namespace orvex

ORVEX_ENUM(orvex::PerkAdditionType, {"CURRENCY", orvex::PerkAdditionType::CURRENCY},
           {"ITEM", orvex::PerkAdditionType::ITEM})

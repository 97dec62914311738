#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/core/records.h"

namespace orvex {

/// Kind of the gacha outcome a `PerkGachaWeight` changes.
enum class PerkGachaWeightType : int32_t { CURRENCY = 0, ITEM = 1 };

/// A perk's changed weight of one gacha outcome.
struct PerkGachaWeight {
  /// Catalogue id of the gacha outcome.
  int32_t id = 0;
  /// "CURRENCY" or "ITEM".
  std::optional<std::string> type;
  int32_t weight = 0;

  PerkGachaWeight() = default;
  /// Stores the member name of `type` ("CURRENCY" or "ITEM").
  PerkGachaWeight(int32_t id, PerkGachaWeightType type, int32_t weight);

  PerkGachaWeight Clone() const { return *this; }

  ORVEX_RECORD(PerkGachaWeight, id, type, weight)
};

}  // namespace orvex

ORVEX_ENUM(orvex::PerkGachaWeightType, {"CURRENCY", orvex::PerkGachaWeightType::CURRENCY},
           {"ITEM", orvex::PerkGachaWeightType::ITEM})

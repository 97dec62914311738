#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/core/records.h"
#include "sdk/player_data/perk_addition.h"
#include "sdk/player_data/perk_gacha_weight.h"
#include "sdk/player_data/perk_price_reduction.h"

namespace orvex {

/// A modifier the game attaches to a bundle purchase or a gacha opening. The
/// native SDK applies it; the client builds and carries it. Written as
/// {"name", "priceReductions", "additions", "gachaWeights"}.
struct PerkItem {
  /// Chosen by the game (for example "SkyhopChestWeightPerk").
  std::optional<std::string> name;
  std::vector<PerkPriceReduction> priceReductions;
  std::vector<PerkAddition> additions;
  std::vector<PerkGachaWeight> gachaWeights;

  PerkItem() = default;
  explicit PerkItem(std::optional<std::string> name) : name(std::move(name)) {}

  /// A new perk with new lists holding clones of every element.
  PerkItem Clone() const;

  ORVEX_RECORD(PerkItem, name, priceReductions, additions, gachaWeights)
};

}  // namespace orvex

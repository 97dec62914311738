/*
 * Copies a perk by constructing it from its name and cloning each list element in turn, so a field
 * added to PerkItem must be copied in Clone too.
 */
#include "sdk/player_data/perk_item.h"

namespace orvex {

PerkItem PerkItem::Clone() const {
  PerkItem copy(name);
  copy.priceReductions.reserve(priceReductions.size());
  for (const auto& p : priceReductions) copy.priceReductions.push_back(p.Clone());
  copy.additions.reserve(additions.size());
  for (const auto& a : additions) copy.additions.push_back(a.Clone());
  copy.gachaWeights.reserve(gachaWeights.size());
  for (const auto& g : gachaWeights) copy.gachaWeights.push_back(g.Clone());
  return copy;
}

}  // namespace orvex

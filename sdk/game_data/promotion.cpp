/*
 * Copies a parsed promotion record into an object of its own, then judges from the clock and
 * purchase count whether it still applies.
 */
#include "sdk/game_data/promotion.h"

#include "sdk/core/time_helper.h"

namespace orvex {

Promotion::Promotion(const OrvexPromotionData& record)
    : id(record.id),
      name(record.name),
      amountPurchased(record.amountPurchased),
      maxPurchase(record.maxPurchase),
      label(record.label),
      startDate(record.startDate),
      endDate(record.endDate),
      hasSplashscreen(record.hasSplashscreen) {
  AffectedEntities.reserve(record.affectedEntities.size());
  // The element's constructor is explicit, so push_back of a record would not compile.
  for (const auto& entity : record.affectedEntities) AffectedEntities.emplace_back(entity);
  ExtraEntities.reserve(record.extraEntities.size());
  for (const auto& entity : record.extraEntities) ExtraEntities.emplace_back(entity);
  PriceOverride.reserve(record.priceOverride.size());
  for (const auto& price : record.priceOverride) PriceOverride.emplace_back(price);
  GameAssets.reserve(record.gameAssets.size());
  for (const auto& asset : record.gameAssets) GameAssets.emplace_back(asset);
}

bool Promotion::IsValid() const { return IsValidAt(TimeHelper::GetUnixTime()); }

bool Promotion::IsValidAt(int64_t nowSeconds) const {
  // The end second is excluded: with endDate 100, 99 passes and 100 fails.
  if (nowSeconds >= endDate) return false;
  // Zero needs its own test, since no count from 0 up is below it; with a limit of 3, 2 passes and
  // 3 fails.
  return maxPurchase == 0 || amountPurchased < maxPurchase;
}

}  // namespace orvex

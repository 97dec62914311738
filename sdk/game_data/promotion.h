#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/game_data/orvex_promotion_data.h"
#include "sdk/game_data/promotion_affected_entity.h"
#include "sdk/game_data/promotion_extra_entity.h"
#include "sdk/game_data/promotion_game_asset.h"
#include "sdk/game_data/promotion_price_override.h"

namespace orvex {

/// A time-limited change to the catalogue's offer: the bundles it affects,
/// replacement prices, extra contents, display assets and a purchase limit.
/// Set by the constructor and read-only afterwards, except `AmountPurchased`
/// and the four public lists.
class Promotion {
 public:
  /// Copies the four entity lists in JSON order.
  explicit Promotion(const OrvexPromotionData& record);

  int32_t Id() const { return id; }
  const std::optional<std::string>& Name() const { return name; }
  int32_t AmountPurchased() const { return amountPurchased; }
  void AmountPurchased(int32_t value) { amountPurchased = value; }
  /// 0 means unlimited.
  int32_t MaxPurchase() const { return maxPurchase; }
  const std::optional<std::string>& Label() const { return label; }
  /// Seconds since the Unix epoch.
  int64_t StartDate() const { return startDate; }
  /// Seconds since the Unix epoch.
  int64_t EndDate() const { return endDate; }
  bool HasSplashscreen() const { return hasSplashscreen; }

  std::vector<::orvex::AffectedEntity> AffectedEntities;
  std::vector<::orvex::ExtraEntity> ExtraEntities;
  std::vector<::orvex::PriceOverride> PriceOverride;
  std::vector<::orvex::GameAsset> GameAssets;

  /// Valid while the end date has not been reached (now < `EndDate`) and
  /// either `MaxPurchase` is 0 or `AmountPurchased` is below it. The start
  /// date is not looked at.
  bool IsValid() const;
  /// `IsValid` at `nowSeconds` (seconds since the Unix epoch).
  bool IsValidAt(int64_t nowSeconds) const;

 private:
  int32_t id;
  std::optional<std::string> name;
  int32_t amountPurchased;
  int32_t maxPurchase;
  std::optional<std::string> label;
  int64_t startDate;
  int64_t endDate;
  bool hasSplashscreen;
};

}  // namespace orvex

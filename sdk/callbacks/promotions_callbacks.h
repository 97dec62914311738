#pragma once
// Promotion notifications.

#include <cstdint>
#include <string>

#include "sdk/core/event.h"

namespace orvex {

/// Reports promotions announced by the native SDK and promotion purchases.
/// The list itself is kept by `Orvex::Instance().Promotions()`.
class PromotionsCallbacks {
 public:
  using PromotionsAvailable = Event<>;
  using PromotionsNotAvailable = Event<>;
  using PromotionAmountBought =
      Event<int32_t /*promotionId*/, int32_t /*currentAmount*/, bool /*maxAmountReached*/>;

  /// The promotion list was replaced; read it from the helper.
  PromotionsAvailable OnPromotionsAvailable;
  /// No promotions are running; the list is left as it was.
  PromotionsNotAvailable OnPromotionsNotAvailable;
  /// A promotion was bought; the list was refreshed first.
  PromotionAmountBought OnPromotionAmountBought;

  /// `data` is the promotion list JSON: replaces the list, then raises.
  /// @throws JsonError when `data` cannot be read (the list is unchanged and
  /// nothing is raised).
  void firePromotionsAvailable(const std::string& data);
  /// Raises; the list is unchanged.
  void firePromotionsNotAvailable();
  /// Refreshes the list from the native "getAllPromotions", then reads
  /// "promotionId", "amountPurchased" (integers) and "maxAmountReached"
  /// (bool) from `data` and raises with them.
  /// @throws JsonError when the refreshed list or `data` cannot be read or
  /// one of the three members is missing or null; nothing is raised then.
  void firePromotionAmountBought(const std::string& data);
};

}  // namespace orvex

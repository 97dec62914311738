#include "sdk/callbacks/promotions_callbacks.h"

#include <optional>

#include "sdk/core/json_helper.h"
#include "sdk/core/orvex.h"
#include "sdk/core/orvex_android_implementation.h"
#include "sdk/game_data/promotions_helper.h"

namespace orvex {

namespace {

/// The purchase message. The three members are required; optional fields
/// tell a missing (or null) member from a default value.
struct PromotionAmountBoughtData {
  std::optional<int32_t> promotionId;
  std::optional<int32_t> amountPurchased;
  std::optional<bool> maxAmountReached;
  ORVEX_RECORD(PromotionAmountBoughtData, promotionId, amountPurchased, maxAmountReached)
};

}  // namespace

void PromotionsCallbacks::firePromotionsAvailable(const std::string& data) {
  Orvex::Instance().Promotions().UpdatePromotions(data);
  OnPromotionsAvailable.Raise();
}

void PromotionsCallbacks::firePromotionsNotAvailable() { OnPromotionsNotAvailable.Raise(); }

void PromotionsCallbacks::firePromotionAmountBought(const std::string& data) {
  OrvexAndroidImplementation& sdk = Orvex::Instance();
  // The purchase changed the promotion's count on the native side: reload
  // the whole list before telling anyone.
  sdk.Promotions().UpdatePromotions(sdk.GetAllPromotions());
  const auto bought = JsonHelper::getObjectFromJson<PromotionAmountBoughtData>(data);
  if (!bought.promotionId || !bought.amountPurchased || !bought.maxAmountReached) {
    throw JsonError(
        "PromotionAmountBought: \"promotionId\", \"amountPurchased\" and \"maxAmountReached\" are required");
  }
  OnPromotionAmountBought.Raise(*bought.promotionId, *bought.amountPurchased, *bought.maxAmountReached);
}

}  // namespace orvex

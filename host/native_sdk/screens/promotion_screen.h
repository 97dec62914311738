#pragma once
// PromotionScreen: the native promotion screen ("showPromotionScreen"): the
// offer's label, the bundle it applies to with its contents, the promotion
// price next to the usual one, the extras, the time and purchases left.
//
// Screen "promotionScreen"; labels "promotionLabel", "promotionBundle",
// "promotionPrice", "promotionRegularPrice", "promotionExtras",
// "promotionLimit"; buttons "promotionBuyButton" (runs onBuy and closes; not
// interactable when the offer has ended or is sold out) and the cross
// "promotionCloseButton" (also the back key).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/native_sdk/screens/reward_view.h"

namespace engine {
class GameObject;
}

namespace host::screens {

class ScreenLayer;

struct PromotionView {
  int32_t promotionId = 0;
  std::string label;
  int32_t bundleId = 0;
  std::string bundleName;
  std::vector<RewardView> contents;
  /// Prices: the promotion's and the bundle's own (currency id as RewardView.id).
  std::vector<RewardView> price;
  std::vector<RewardView> regularPrice;
  std::vector<RewardView> extras;
  int64_t secondsLeft = 0;
  int32_t maxPurchase = 0;  // 0: unlimited
  int32_t amountPurchased = 0;

  bool Available() const { return secondsLeft > 0 && (maxPurchase == 0 || amountPurchased < maxPurchase); }
};

struct PromotionScreenOptions {
  PromotionView promotion;
  Localize localize;
  std::function<void()> onBuy;
  std::function<void()> onClose;
};

class PromotionScreen {
 public:
  static constexpr const char* kScreenName = "promotionScreen";

  /// "60 Stars + 5 Diamonds"-style text of a price list.
  static std::string PriceText(const std::vector<RewardView>& price);

  static engine::GameObject& Show(ScreenLayer& layer, PromotionScreenOptions options);
};

}  // namespace host::screens

#include "sdk/game_data/promotions_helper.h"

#include <utility>

#include "sdk/core/json_helper.h"
#include "sdk/game_data/entry.h"
#include "sdk/game_data/tab.h"

namespace orvex {

void PromotionsHelper::UpdatePromotions(const std::optional<std::string>& promotionsString) {
  if (!promotionsString) return;
  // Build the whole new list first: an unreadable text throws here and the
  // current list stays as it is.
  auto records =
      JsonHelper::getObjectFromJson<std::optional<std::vector<std::optional<OrvexPromotionData>>>>(*promotionsString);
  if (!records) return;
  std::vector<std::shared_ptr<Promotion>> promotions;
  promotions.reserve(records->size());
  for (const auto& record : *records)
    if (record) promotions.push_back(std::make_shared<Promotion>(*record));  // null elements are skipped
  Promotions.swap(promotions);
}

std::shared_ptr<Promotion> PromotionsHelper::GetBundlePromotion(int32_t bundleId) const {
  for (const auto& promotion : Promotions) {
    if (!promotion) continue;
    for (const AffectedEntity& entity : promotion->AffectedEntities)
      if (entity.Id() == bundleId && entity.Type() == GameDataType::BUNDLE) return promotion;
  }
  return nullptr;
}

bool PromotionsHelper::HasBundlePromotion(int32_t bundleId) const {
  // Unlike GetBundlePromotion, the entity's type is not compared here.
  for (const auto& promotion : Promotions) {
    if (!promotion) continue;
    for (const AffectedEntity& entity : promotion->AffectedEntities)
      if (entity.Id() == bundleId) return true;
  }
  return false;
}

bool PromotionsHelper::HasActiveEntryPromotion(const Entry& entry) const {
  return entry.Type() == GameDataType::BUNDLE && HasBundlePromotion(entry.Id());
}

bool PromotionsHelper::HasActiveTabPromotion(const Tab& tab) const {
  for (const Entry& entry : tab.Entries())
    if (HasActiveEntryPromotion(entry)) return true;
  return false;
}

}  // namespace orvex

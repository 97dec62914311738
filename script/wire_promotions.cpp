// Wire operations of promotions: replacing the list and the bundle lookups.

#include <string>

#include "sdk/game_data/promotions_helper.h"
#include "script/wire_values.h"

namespace wire {
namespace {

// Reads the SDK's promotions and prints them as JSON objects. UpdatePromotions hands new text to
// the helper, and the other operations query what it then holds. PromotionJson builds the printed
// form field by field through the accessors, with TypedEntity as the shared start of its entity
// and price entries.
orvex::PromotionsHelper& Promotions() { return Sdk().Promotions(); }

// The type may be absent and is then written as null. Callers that have an amount append it
// afterwards, so the keys come out as id, type, amount.
Json TypedEntity(int32_t id, const std::optional<std::string>& type) {
  return Json{{"id", id}, {"type", ToJson(type)}};
}

/// A promotion in the form of its JSON record (type strings as received).
Json PromotionJson(const orvex::Promotion& promotion) {
  Json affected = Json::array();
  for (const auto& e : promotion.AffectedEntities) affected.push_back(TypedEntity(e.Id(), e.TypeText()));
  Json extra = Json::array();
  for (const auto& e : promotion.ExtraEntities) {
    Json entity = TypedEntity(e.Id(), e.TypeText());
    entity["amount"] = e.Amount();
    extra.push_back(std::move(entity));
  }
  Json prices = Json::array();
  for (const auto& p : promotion.PriceOverride) {
    Json price = TypedEntity(p.Id(), p.TypeText());
    price["amount"] = p.Amount();
    prices.push_back(std::move(price));
  }
  Json assets = Json::array();
  for (const auto& a : promotion.GameAssets) {
    assets.push_back(Json{{"name", ToJson(a.Name())},
                          {"locale", ToJson(a.Locale())},
                          {"position", ToJson(a.Position())},
                          {"type", ToJson(a.Type())},
                          {"value", ToJson(a.Value())}});
  }
  // Values that go through ToJson come out as null when absent; the others are written directly.
  return Json{{"id", promotion.Id()},
              {"name", ToJson(promotion.Name())},
              {"amountPurchased", promotion.AmountPurchased()},
              {"maxPurchase", promotion.MaxPurchase()},
              {"label", ToJson(promotion.Label())},
              {"startDate", promotion.StartDate()},
              {"endDate", promotion.EndDate()},
              {"affectedEntities", std::move(affected)},
              {"extraEntities", std::move(extra)},
              {"priceOverride", std::move(prices)},
              {"gameAssets", std::move(assets)},
              {"hasSplashscreen", promotion.HasSplashscreen()},
              {"isValid", promotion.IsValid()}};
}

const OpRegistration kPromotions({
    {"Promotions.UpdatePromotions", [](const OpCall& c) { Promotions().UpdatePromotions(c.Text(0)); }},
    {"Promotions.GetPromotions",
     [](const OpCall& c) {
       Json list = Json::array();
       // The list holds pointers, so each entry is dereferenced before it is converted.
       for (const auto& promotion : Promotions().Promotions) list.push_back(PromotionJson(*promotion));
       c.Result(list);
     }},
    {"Promotions.GetBundlePromotion",
     [](const OpCall& c) {
       auto found = Promotions().GetBundlePromotion(c.Int(0));
       // A default-constructed Json is null, so a bundle without a promotion prints {"result":
       // null} and no error.
       c.Result(found ? PromotionJson(*found) : Json());
     }},
    {"Promotions.HasBundlePromotion", [](const OpCall& c) { c.Result(Promotions().HasBundlePromotion(c.Int(0))); }},
});

}  // namespace
}  // namespace wire

// EntryButtonController: a bundle card of a shop tab.
#include "shop/entry_button_controller.h"

#include <string>

#include "engine/app.h"
#include "engine/clone_context.h"
#include "engine/game_object.h"
#include "engine/image_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "sdk/core/orvex.h"
#include "sdk/game_data/bundle.h"
#include "sdk/game_data/entry.h"
#include "sdk/game_data/item.h"
#include "sdk/game_data/orvex_game_data_helper.h"
#include "sdk/game_data/promotion.h"
#include "sdk/game_data/promotions_helper.h"
#include "shop/bundle_display_panel_controller.h"
#include "shop/shop_colors.h"
#include "shop/shop_pictures.h"
#include "shop/tab_controller.h"

namespace skyhop {

namespace {

constexpr engine::Color kPromotedTagText{1.0f, 0.55f, 0.55f, 1.0f};

/// "200 ★"-style price tag text of a bundle: its star and diamond prices (a
/// promotion's prices when one runs), or "FREE".
std::string PriceTag(const orvex::Bundle& bundle, const orvex::Promotion* promotion) {
  // An empty string means that no price in that currency was seen. A zero amount still becomes
  // text, "0", so it gives "0 stars" and not "FREE".
  std::string stars;
  std::string diamonds;
  auto put = [&](int32_t currency, int32_t amount) {
    // Ids other than 25 and 28 leave no text, and if a currency is listed twice the later amount
    // wins.
    if (currency == 25) stars = std::to_string(amount);
    if (currency == 28) diamonds = std::to_string(amount);
  };
  // A promotion's list replaces the bundle's own list instead of being merged with it, so a
  // catalogue price the promotion doesn't override is left off the tag.
  if (promotion != nullptr) {
    for (const orvex::PriceOverride& price : promotion->PriceOverride) put(price.Id(), price.Amount());
  } else {
    for (const orvex::BundlePrice& price : bundle.Prices()) put(price.CurrencyId(), price.Value());
  }
  std::string tag;
  if (!stars.empty()) tag += stars + " stars";
  // The separator appears only after a stars part: 200 and 5 give "200 stars + 5 diamonds", while
  // 5 diamonds alone give "5 diamonds".
  if (!diamonds.empty()) tag += (tag.empty() ? "" : " + ") + diamonds + " diamonds";
  return tag.empty() ? "FREE" : tag;
}

}  // namespace

void EntryButtonController::SetupButton(const orvex::Entry& shopEntry, TabController* parent) {
  entry = shopEntry;
  parentTabController = parent;
  auto& sdk = orvex::Orvex::Instance();
  bundle = sdk.GameData().GetBundle(shopEntry.Id());
  if (engine::TextLabel* label = buttonLabel.Get()) {
    label->text = shopEntry.Label().value_or("");
    ApplyColorProperty(shopEntry.Properties(), *label);
  }
  // The badge asks about the shop entry, while the price below asks about the bundle, so the two
  // answers are obtained separately.
  const bool promoted = sdk.Promotions().HasActiveEntryPromotion(shopEntry);
  if (engine::GameObject* sale = saleImage.Get()) sale->SetActive(promoted);
  if (engine::TextLabel* price = priceLabel.Get()) {
    // The shared pointer stays in this scope because PriceTag gets only a raw pointer, which is
    // null when no promotion runs.
    std::shared_ptr<orvex::Promotion> promotion = bundle ? sdk.Promotions().GetBundlePromotion(bundle->Id()) : nullptr;
    price->text = bundle ? PriceTag(*bundle, promotion.get()) : "";
    // Promoted prices in a light red that reads on the dark tag.
    price->color = promotion ? kPromotedTagText : engine::Color::White();
  }
  if (engine::Image* picture = pictureImage.Get()) {
    picture->sprite = bundle ? ShopPictures::CardPicture(*bundle, sdk.GameData()) : ShopPictures::kFallback;
  }
}

void EntryButtonController::EntryButtonPressed() {
  TabController* tab = parentTabController.Get();
  // A press before SetupButton, or on a card without a bundle, tab or display panel, does nothing.
  BundleDisplayPanelController* display = tab != nullptr ? tab->bundleDisplayPanel.Get() : nullptr;
  if (display == nullptr || !bundle || !entry) return;
  display->SetupBundleDisplayPanel(bundle, *entry);
}

void EntryButtonController::OnCloned(const engine::CloneContext& context) {
  // The copy has to point at its own widgets, or SetupButton would write into those of the
  // template. The entry, bundle and parent tab need no mapping, as SetupButton sets them.
  buttonLabel = context.Map(buttonLabel.Get());
  saleImage = context.Map(saleImage.Get());
  priceLabel = context.Map(priceLabel.Get());
  pictureImage = context.Map(pictureImage.Get());
}

}  // namespace skyhop

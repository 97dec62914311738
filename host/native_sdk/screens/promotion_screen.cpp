/*
 * Builds the promotion page by laying a PromotionView out on one 860-pixel-wide card. The texts
 * and tiles are written once from the passed options. The two callbacks are folded into a single
 * finisher that goes to CardPage, and the buy button reaches it through CardPage::Finisher. Prices
 * go through PriceText, both for display and to decide whether the usual price is worth showing.
 */
#include "host/native_sdk/screens/promotion_screen.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "host/native_sdk/screens/card_page.h"
#include "host/native_sdk/screens/screen_kit.h"
#include "host/native_sdk/screens/tiered_event_page.h"

namespace host::screens {

std::string PromotionScreen::PriceText(const std::vector<RewardView>& price) {
  std::string text;
  for (const RewardView& part : price) {
    // Every part adds at least a number, so an empty text means this is the first part. An empty
    // list gives "".
    if (!text.empty()) text += " + ";
    text += std::to_string(part.amount) + " " + part.name;
  }
  return text;
}

engine::GameObject& PromotionScreen::Show(ScreenLayer& layer, PromotionScreenOptions options) {
  const PromotionView& p = options.promotion;
  const Localize& localize = options.localize;
  // onClose runs on both outcomes, after onBuy when the player buys. Only the callbacks are moved
  // out of options, so p and localize below still refer to intact members.
  auto finish = [onBuy = std::move(options.onBuy), onClose = std::move(options.onClose)](bool buy) {
    if (buy && onBuy) onBuy();
    if (onClose) onClose();
  };
  const float width = 860;
  auto page = CardPage::Open(layer,
                             {kScreenName, {width, 600}, "promotionLabel",
                              p.label.empty() ? Localized(localize, "promotion_title", "Special offer") : p.label,
                              colors::kHeaderAlert, "promotionCloseButton"},
                             std::move(finish));
  engine::GameObject& card = page->Card();
  ScreenKit::Text(card, "promotionBundle", p.bundleName, Band(100, 44, 40), 32, colors::kTitle, true);

  // One row of at most four tiles, contents first. With three contents and two extras, the second
  // extra is not shown.
  const std::size_t shown = std::min<std::size_t>(p.contents.size() + p.extras.size(), 4);
  const float slot = 150;
  // Centres the row: two tiles give (860 - 300) / 2 = 280, so they start at 288 and 438, each 134
  // wide.
  const float left = (width - slot * float(std::max<std::size_t>(shown, 1))) / 2;
  for (std::size_t i = 0; i < shown; ++i) {
    // The index runs on from contents into extras: with three contents, i = 3 reads extras[0].
    const bool extra = i >= p.contents.size();
    const RewardView& reward = extra ? p.extras[i - p.contents.size()] : p.contents[i];
    const std::string index = std::to_string(i);
    engine::GameObject& tile =
        ScreenKit::Tile(card, "promotionItem" + index, TopLeft({left + slot * float(i) + 8, 156}, {slot - 16, 150}),
                        extra ? colors::kTileHighlight : colors::kTile)
            .GetGameObject();
    ScreenKit::Icon(tile, "promotionIcon" + index, reward.icon, TopCentre(12, {72, 72}));
    ScreenKit::Text(tile, "promotionAmount" + index, (extra ? "+" : "") + reward.AmountText(), Band(90, 30, 6), 22,
                    colors::kTitle, true);
    ScreenKit::Text(tile, "promotionName" + index, reward.name, Band(120, 24, 6), 17, colors::kMuted);
  }
  ScreenKit::Text(card, "promotionPrice", PriceText(p.price), Band(326, 46, 40), 34,
                  engine::Color::FromBytes(214, 60, 60), true);
  // Prices are compared as shown text, so the usual price is left out when amounts and names
  // match, even if the ids differ.
  if (!p.regularPrice.empty() && PriceText(p.regularPrice) != PriceText(p.price)) {
    ScreenKit::Text(card, "promotionRegularPrice",
                    Format(Localized(localize, "promotion_instead_of", "instead of {0}"), PriceText(p.regularPrice)),
                    Band(372, 30, 40), 22, colors::kMuted);
  }
  std::string limit = TieredEventPage::TimeLeft(p.secondsLeft, localize);
  // 0 means unlimited and adds no counter. The clamp keeps 7 bought of 5 at "0" instead of "-2".
  if (p.maxPurchase > 0) {
    limit += "  |  " + Format(Localized(localize, "promotion_left", "{0} left to buy"),
                              std::to_string(std::max(0, p.maxPurchase - p.amountPurchased)));
  }
  ScreenKit::Text(card, "promotionLimit", limit, Band(410, 30, 40), 20, colors::kBody, true);
  auto buttons = ScreenKit::ButtonRow(card, {{"promotionBuyButton", Localized(localize, "buy", "Buy"), ButtonRole::Accent,
                                              CardPage::Finisher(page, true)}},
                                      34, 70, 320);
  // One spec was passed, so the row holds exactly one button. An unavailable offer still shows it,
  // but it can't be pressed.
  buttons.front()->interactable = p.Available();
  return page->Screen();
}

}  // namespace host::screens

/*
 * Builds a card page with an icon, a message and one button, and returns its screen object. The
 * action text picks the button: "shop" gives an accent button that finishes with true, other text
 * gives a Close button that finishes with false. The finish callback turns that flag into
 * onOpenShop, when wanted, followed by onClose.
 */
#include "host/native_sdk/screens/splash_screen.h"

#include <memory>
#include <utility>

#include "engine/game_object.h"
#include "host/native_sdk/screens/card_page.h"
#include "host/native_sdk/screens/screen_kit.h"

namespace host::screens {

engine::GameObject& SplashScreen::Show(ScreenLayer& layer, SplashScreenOptions options) {
  const SplashScreenOptions& o = options;
  const bool shop = o.action == "shop";
  // Only the two callbacks are moved out of options, so the strings and localize read through o
  // below are still intact.
  auto finish = [onOpenShop = std::move(options.onOpenShop), onClose = std::move(options.onClose)](bool openShop) {
    if (openShop && onOpenShop) onOpenShop();
    if (onClose) onClose();
  };
  auto page = CardPage::Open(
      layer, {kScreenName, {720, 470}, "splashTitle", o.title, colors::kHeaderWarm, "splashCloseButton"}, std::move(finish));

  engine::GameObject& card = page->Card();
  ScreenKit::Icon(card, "splashIcon", shop ? "icon_shop" : "icon_star", TopCentre(110, {110, 110}));
  ScreenKit::Text(card, "splashMessage", o.message, Band(236, 100, 48), 27, colors::kTitle, true);
  if (shop) {
    ScreenKit::ButtonRow(card, {{"splashShopButton", Localized(o.localize, "shop", "Shop"), ButtonRole::Accent,
                                 CardPage::Finisher(page, true)}},
                         32, 68, 300);
  } else {
    ScreenKit::ButtonRow(card, {{"splashOkButton", Localized(o.localize, "close", "Close"), ButtonRole::Primary,
                                 CardPage::Finisher(page, false)}},
                         32, 68, 300);
  }
  return page->Screen();
}

}  // namespace host::screens

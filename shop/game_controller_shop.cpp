// GameController: the purchase panels of the shop.
#include <string>

#include "engine/game_object.h"
#include "engine/ui/text_label.h"
#include "game/game_controller.h"
#include "sdk/game_data/bundle.h"
#include "shop/shop_panel_controller.h"

namespace skyhop {

void GameController::InGamePurchaesSuccess(const std::string& bundleName) {
  // The text is written before the panel is shown, so it never appears with the previous bundle's
  // name.
  if (engine::TextLabel* text = purchaceCompleteText.Get()) text->text = "Purchase Complete \n" + bundleName;
  SetShown(inGamePurchaseSuccessPanel, true);
}

// The bundle is left unnamed because the message is the same for every one.
void GameController::InGamePurchaesFail(const orvex::Bundle&) {
  if (engine::TextLabel* text = purchaceFailText.Get()) {
    text->text = "Purchase not possible!\nYou need more currency\n";
  }
  SetShown(inGamePurchaseFailPanel, true);
}

void GameController::LoadSkinsPanelAfterPurchase() {
  SetShown(inGamePurchaseSuccessPanel, false);
  // Without a shop controller the rebuild is skipped, but the skins panel still opens. Otherwise
  // the old shop is reset before the new one is created.
  if (ShopPanelController* shop = shopPanelController) {
    SetShown(shop->tabsPanel, false);
    shop->ResetShop();
    shop->CreateShop();
    shop->RequestRewardVideo();
  }
  OpenSkinsPanel();
}

void GameController::CloseInGamePurchaseFailPanel() { SetShown(inGamePurchaseFailPanel, false); }

}  // namespace skyhop

// TabButtonController: a tab button of the shop.
#include "shop/tab_button_controller.h"

#include "engine/clone_context.h"
#include "engine/game_object.h"
#include "engine/ui/text_label.h"
#include "sdk/game_data/tab.h"
#include "shop/shop_colors.h"
#include "shop/shop_panel_controller.h"

namespace skyhop {

void TabButtonController::SetupButton(const orvex::Tab& tab, int32_t number, bool hasActivePromotion,
                                      ShopPanelController* parentController) {
  if (engine::TextLabel* label = buttonLabelText.Get()) {
    label->text = tab.Name().value_or("");
    ApplyColorProperty(tab.Properties(), *label);
  }
  // TabButtonClicked hands this number back to ShowTab, so it must be the position of the matching
  // tab page.
  tabNumber = number;
  shopUIController = parentController;
  if (engine::GameObject* sale = saleImage.Get()) sale->SetActive(hasActivePromotion);
}

void TabButtonController::TabButtonClicked() {
  ShopPanelController* shop = shopUIController.Get();
  // A press before SetupButton has set the shop does nothing.
  if (shop == nullptr) return;
  shop->ShowTab(tabNumber);
}

void TabButtonController::OnCloned(const engine::CloneContext& context) {
  // Points the copy at its own label and badge; otherwise SetupButton would write to the
  // template's. The shop reference is not mapped here because SetupButton sets it.
  buttonLabelText = context.Map(buttonLabelText.Get());
  saleImage = context.Map(saleImage.Get());
}

}  // namespace skyhop

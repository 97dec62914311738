// GameController: the steps that later features fill in. The shop's own
// panels plug in here; until they exist these handlers are subscribed (the
// subscription table is complete) and do nothing, and the shop opens as an
// empty panel with its close button.
#include <string>

#include "engine/game_object.h"
#include "engine/ui/text_label.h"
#include "game/game_controller.h"
#include "shop/skin_select_panel_controller.h"
#include "shop/shop_panel_controller.h"

namespace skyhop {

// ---- shop and skin panels ----
void GameController::OpenShop(const orvex::PlayerCurrency& currency) {
  OpenShop();
  if (shopPanelController != nullptr) shopPanelController->ShowReward(currency);
}

void GameController::OpenSkinsPanel() {
  if (skinPanelController != nullptr) skinPanelController->OpenSkinsPanel();
}

void GameController::UpdateShopPlayerValues() {}

void GameController::SetShopLanguageLabel(const std::string& text) {
  engine::GameObject* panel = shopPanel.Get();
  engine::GameObject* label = panel != nullptr ? panel->FindChild("currentLanguage") : nullptr;
  if (label == nullptr) return;
  if (auto* text_label = label->GetComponent<engine::TextLabel>()) text_label->text = text;
}

void GameController::HideChangingLanguagePanel() {
  engine::GameObject* panel = shopPanel.Get();
  if (engine::GameObject* changing = panel != nullptr ? panel->FindChild("changingLanguagePanel") : nullptr) {
    changing->SetActive(false);
  }
}

}  // namespace skyhop

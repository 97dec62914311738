// GameController: the skin panel's side of the controller.
#include "engine/game_object.h"
#include "game/game_controller.h"
#include "shop/plane_skin_button_controller.h"
#include "shop/skin_select_panel_controller.h"

namespace skyhop {

void GameController::ResetSkinButtons() {
  SkinSelectPanelController* panel = skinPanelController;
  if (panel == nullptr) return;
  for (const auto& button : panel->skinButtons) {
    if (PlaneSkinButtonController* b = button.Get()) b->Reset();
  }
  // An open panel shows the truth at once: the skins taken away locked, the
  // free plane usable and equipped.
  if (panel->GetGameObject().ActiveInHierarchy()) panel->UpdateButtons();
}

}  // namespace skyhop

/*
 * Drives one background card of the skin panel from the stored choice, the SDK inventory and the
 * pictures held by the game controller. Setup decides visibility, tint and lock, and takes the
 * state text from the lock. A press on an owned card stores the choice and has the panel refresh
 * its buttons, so the previously chosen card can lose its highlight too.
 */
#include "shop/background_button_controller.h"

#include <string>

#include "engine/app.h"
#include "engine/game_object.h"
#include "engine/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "game/game_controller.h"
#include "game/player_data_access.h"
#include "game/prefs_keys.h"
#include "sdk/player_data/inventory.h"
#include "shop/skin_select_panel_controller.h"

namespace skyhop {

namespace {

void Show(const engine::Ref<engine::Image>& image, bool shown) {
  if (engine::Image* i = image.Get()) i->GetGameObject().SetActive(shown);
}

}  // namespace

void BackgroundButtonController::SetupButton() {
  SkinSelectPanelController* panel = skinSelectPanelController.Get();
  GameController* game = panel != nullptr ? panel->gameController.Get() : nullptr;
  // Without its picture the town card is hidden and nothing else is refreshed, tint and text
  // included.
  if (position == kTownPosition) {
    if (game == nullptr || game->backgroundTown.empty()) {
      GetGameObject().SetActive(false);
      return;
    }
    // Shown again once the town picture has been downloaded.
    GetGameObject().SetActive(true);
    if (engine::Image* picture = playerImage.Get()) picture->sprite = game->backgroundTown;
  }
  // The fallback 0 makes the card at position 0 the selected one until a choice is stored.
  const bool selected = GetApp().GetPrefs().GetInt(prefs::kBackground, 0) == position;
  if (engine::Image* card = backgroundImage.Get()) card->color = selected ? selectedColor : unselectedColor;
  if (defaultSkin) {
    Show(lockImage, false);
    // A free background is always usable.
    owned = true;
    ShowState(selected);
    return;
  }
  if (GameInventory().InventoryHasItem(itemID)) {
    Show(lockImage, false);
    owned = true;
  }
  ShowState(selected);
  if (position == kRuinPosition) {
    const bool arrived = game != nullptr && !game->backgroundRuin.empty();
    GetGameObject().SetActive(arrived);
    if (engine::Image* picture = playerImage.Get(); picture != nullptr && arrived) picture->sprite = game->backgroundRuin;
  }
}

void BackgroundButtonController::ButtonClicked() {
  if (!owned) return;
  GetApp().GetPrefs().SetInt(prefs::kBackground, position);
  if (SkinSelectPanelController* panel = skinSelectPanelController.Get()) panel->UpdateButtons();
}

// Reads the lock's own active flag, not `owned`, so the lock must be hidden before this call. A
// missing lock counts as unlocked.
void BackgroundButtonController::ShowState(bool selected) {
  engine::Image* lock = lockImage.Get();
  const bool locked = lock != nullptr && lock->GetGameObject().ActiveSelf();
  if (engine::TextLabel* label = stateText.Get()) label->text = locked ? "LOCKED" : selected ? "EQUIPPED" : "TAP TO USE";
}

}  // namespace skyhop

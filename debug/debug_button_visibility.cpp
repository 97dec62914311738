/*
 * Compares the button's own active flag with developer mode each frame and writes only on a
 * difference; without a game controller the button is hidden.
 */
#include "debug/debug_button_visibility.h"

#include "engine/game_object.h"
#include "game/game_controller.h"

namespace skyhop {

void DebugButtonVisibility::Update() {
  GameController* game = gameController.Get();
  engine::GameObject* button = debugButton.Get();
  if (button == nullptr) return;
  const bool shown = game != nullptr && game->developerMode;
  if (button->ActiveSelf() != shown) button->SetActive(shown);
}

}  // namespace skyhop

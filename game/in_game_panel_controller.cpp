/*
 * Copies the controller's two counters into their labels each frame, so a change needs no
 * notification; a label that is not set is skipped.
 */
#include "game/in_game_panel_controller.h"

#include <string>

#include "engine/ui/text_label.h"
#include "game/game_controller.h"

namespace skyhop {

void InGamePanelController::Update() {
  GameController* game = gameController.Get();
  if (game == nullptr) return;
  if (engine::TextLabel* score = currentScoreText.Get()) score->text = std::to_string(game->playerScore);
  if (engine::TextLabel* tappers = currentTapperText.Get()) tappers->text = std::to_string(game->tapperScore);
}

}  // namespace skyhop

/*
 * Fills the result labels from the controller each time the panel is enabled, and on restart sends
 * the stored high score before the controller sets up a new game. Without a controller the labels
 * keep their text, but the score is still sent.
 */
#include "game/game_over_panel_controller.h"

#include <string>

#include "engine/app.h"
#include "engine/ui/text_label.h"
#include "game/game_controller.h"
#include "game/game_state_records.h"
#include "game/prefs_keys.h"
#include "sdk/core/json_helper.h"
#include "sdk/core/orvex.h"

namespace skyhop {

void GameOverPanelController::OnEnable() {
  GameController* game = gameController.Get();
  if (game == nullptr) return;
  if (engine::TextLabel* stars = starsScoreText.Get()) stars->text = std::to_string(game->playerScore);
  if (engine::TextLabel* tappers = tappersScoreText.Get()) tappers->text = std::to_string(game->tapperScore);
  game->HideBannerAd();
}

void GameOverPanelController::Restart() {
  SavePublicGameState();
  if (GameController* game = gameController.Get()) {
    game->SetupNewGame();
    // Has to follow SavePublicGameState, which ends by requesting a banner.
    game->HideBannerAd();
  }
}

void GameOverPanelController::SavePublicGameState() {
  PublicGameState state;
  state.setHighScore(GetApp().GetPrefs().GetInt(prefs::kHighScore, 0));
  orvex::Orvex::Instance().SetPublicGameState(orvex::JsonHelper::getJSONFromObject(state));
  if (GameController* game = gameController.Get()) game->RequestBannerAd();
}

}  // namespace skyhop

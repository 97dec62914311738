/*
 * Fills one text label with a numbered list of friends' scores. Enabling the panel puts up the
 * player's own best, subscribes and then sends the request; the reply comes in through the
 * subscription and rebuilds the whole text. Disabling it drops the subscription.
 */
#include "game/high_scores_panel_controller.h"

#include <optional>
#include <string>

#include "engine/app.h"
#include "engine/ui/text_label.h"
#include "game/game_controller.h"
#include "game/game_state_records.h"
#include "game/prefs_keys.h"
#include "sdk/callbacks/other_users_game_state_data.h"
#include "sdk/callbacks/user_data_callbacks.h"
#include "sdk/core/json_helper.h"
#include "sdk/core/orvex.h"

namespace skyhop {

void HighScoresPanelController::OnEnable() {
  if (engine::TextLabel* text = highScoreText.Get()) text->text = NoFriendsText();
  auto& sdk = orvex::Orvex::Instance();
  subs_.Replace(sdk.UserDataCallbacks.OnOtherUsersGameStateDataLoaded, this,
                &HighScoresPanelController::OnOtherUsersGameStateDataLoaded);
  // Sent after subscribing, so that even a reply delivered during this call would reach the
  // handler.
  RequestHighScores();
  sdk.HideBannerAd();
}

void HighScoresPanelController::OnDisable() {
  subs_.Clear();
  orvex::Orvex::Instance().ShowBannerAd();
}

void HighScoresPanelController::RequestHighScores() {
  orvex::Orvex::Instance().GetOtherUsersGameState("facebook", GameController::GetFriendIdsJson());
}

void HighScoresPanelController::OnOtherUsersGameStateDataLoaded(const orvex::OtherUsersGameStateData& data) {
  DisplayHighScores(data);
}

// Ranks follow the order of the entries in data; nothing is sorted here.
void HighScoresPanelController::DisplayHighScores(const orvex::OtherUsersGameStateData& data) {
  engine::TextLabel* text = highScoreText.Get();
  if (text == nullptr) return;
  text->text.clear();
  int rank = 1;
  bool friendListed = false;
  for (const auto& [userId, stateText] : data.data) {
    std::optional<PublicGameState> state;
    try {
      state = orvex::JsonHelper::getObjectFromJson<std::optional<PublicGameState>>(stateText);
    } catch (const std::exception&) {
      continue;  // a friend's state that does not parse is skipped (JsonHelper logged it)
    }
    // Skipped entries do not raise rank, so if the first of three is skipped the others show as 1
    // and 2.
    if (!state) continue;
    text->text += std::to_string(rank) + ". " + GameController::GetNameForFbId(userId) + " [" +
                  std::to_string(state->HighScore) + "]\n";
    rank += 1;
    // The data may hold the player's own entry too, so an entry counts as a friend's only when its
    // id is in userIds.
    for (const std::string& id : GameController::userIds) friendListed = friendListed || id == userId;
  }
  // Only the player's own score (or none): say how friends' scores appear.
  if (!friendListed) text->text = NoFriendsText();
}

std::string HighScoresPanelController::NoFriendsText() {
  auto& sdk = orvex::Orvex::Instance();
  const int best = GetApp().GetPrefs().GetInt(prefs::kHighScore, 0);
  std::string own = sdk.GetLocalization(kOwnBestKey, kOwnBestText).value_or(kOwnBestText);
  // With a best of 17, "Your best: {0}" becomes "Your best: 17"; a translation without the
  // placeholder gets a space and the number at its end.
  if (const auto at = own.find("{0}"); at != std::string::npos) {
    own.replace(at, 3, std::to_string(best));
  } else {
    own += " " + std::to_string(best);
  }
  return own + "\n\n" + sdk.GetLocalization(kSignInKey, kSignInText).value_or(kSignInText);
}

}  // namespace skyhop

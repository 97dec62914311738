#pragma once
// HighScoresPanelController: the friends' high-score list. While shown it
// listens to the SDK's other-users-game-state event; showing it asks the SDK
// for the friends' public states and hides the banner advert, hiding it
// shows the banner again.

#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/subscriptions.h"

namespace engine {
class TextLabel;
}

namespace orvex {
struct OtherUsersGameStateData;
}

namespace skyhop {

class GameController;

class HighScoresPanelController : public engine::Component {
 public:
  static constexpr const char* kNoHighScores = "No High Scores Recorded";
  /// Localization key of the line shown while no friend's score is known.
  static constexpr const char* kSignInKey = "friendsScoresSignIn";
  static constexpr const char* kSignInText = "Sign in to see your friends' scores";
  /// Localization key of the player's own best ("{0}" is the score).
  static constexpr const char* kOwnBestKey = "highScoresOwnBest";
  static constexpr const char* kOwnBestText = "Your best: {0}";

  engine::Ref<engine::TextLabel> highScoreText;
  engine::Ref<GameController> gameController;

  void RequestHighScores();
  void DisplayHighScores(const orvex::OtherUsersGameStateData& data);
  void OnOtherUsersGameStateDataLoaded(const orvex::OtherUsersGameStateData& data);

  void OnEnable() override;
  void OnDisable() override;

 private:
  /// The player's own best and the sign-in line: the panel before (or
  /// without) any friend's score.
  std::string NoFriendsText();

  engine::Subscriptions subs_;
};

}  // namespace skyhop

#pragma once
// HighScoresPanelController: the friends' high-score list. While shown it
// listens to the SDK's other-users-game-state event; showing it asks the SDK
// for the friends' public states and hides the banner advert, hiding it
// shows the banner again.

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

  engine::Ref<engine::TextLabel> highScoreText;
  engine::Ref<GameController> gameController;

  void RequestHighScores();
  void DisplayHighScores(const orvex::OtherUsersGameStateData& data);
  void OnOtherUsersGameStateDataLoaded(const orvex::OtherUsersGameStateData& data);

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscriptions subs_;
};

}  // namespace skyhop

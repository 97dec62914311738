#pragma once
// GameOverPanelController: the panel after a crash. When shown it shows the
// game's stars and tappers; Restart sends the public game state, sets up a
// new game and hides the banner advert.

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class TextLabel;
}

namespace skyhop {

class GameController;

class GameOverPanelController : public engine::Component {
 public:
  engine::Ref<engine::TextLabel> starsScoreText;
  engine::Ref<engine::TextLabel> tappersScoreText;
  engine::Ref<GameController> gameController;

  /// Control: back to the start panel.
  void Restart();
  /// Sends the high score as the public game state, then asks for a banner.
  void SavePublicGameState();

  void OnEnable() override;
};

}  // namespace skyhop

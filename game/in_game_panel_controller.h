#pragma once
// InGamePanelController: the score panel during a flight. Every frame it
// shows the game's stars and tappers.

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

namespace skyhop {

class GameController;

class InGamePanelController : public engine::Component {
 public:
  engine::Ref<engine::TextLabel> currentScoreText;
  engine::Ref<engine::TextLabel> currentTapperText;
  /// The banner advert's frame on this panel.
  engine::Ref<engine::GameObject> bannerContainer;
  engine::Ref<GameController> gameController;

  void Update() override;
};

}  // namespace skyhop

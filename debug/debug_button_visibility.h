#pragma once
// DebugButtonVisibility: shows `debugButton` (the debug panel's opener on the
// start panel) exactly while the game controller is in developer mode. It
// sits on the start panel and looks once a frame, so developer mode may be
// switched on after the scene was built (the command line, a test).

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}

namespace skyhop {

class GameController;

class DebugButtonVisibility : public engine::Component {
 public:
  engine::Ref<engine::GameObject> debugButton;
  engine::Ref<GameController> gameController;

  void Update() override;
};

}  // namespace skyhop

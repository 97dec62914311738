#pragma once
// DebugPanelBuilder: the debug panel's scene data: the hidden `debugPanel`
// with its event buttons `eventBtn1` to `eventBtn7`, the paging buttons
// `eventBtnUp` and `eventBtnDown`, the console `debugConsoleText` and the
// close control `CloseDebugPanel`; and `debugButton` on the start panel,
// which opens it and is shown only in developer mode.

namespace engine {
class GameObject;
}

namespace skyhop {

class GameController;

class DebugPanelBuilder {
 public:
  /// Builds the panel under `root` (the canvas); the start panel must exist.
  static void Build(engine::GameObject& root, GameController& controller);
};

}  // namespace skyhop

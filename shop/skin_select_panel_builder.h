#pragma once
// SkinSelectPanelBuilder: the skin panel's scene data. It builds the panel
// (hidden) with four skin buttons (`skinButton0` to `skinButton3`: default,
// blue, green, gold) and five background buttons (`backgroundButton0` to
// `backgroundButton4`: day, sunset, night free; ruins and town unlocked by
// items 100401 and 100402), its close control `CloseSkinsPanel`, and the
// `OpenSkinsPanel` button on the start panel (the shop builds its own). Each button
// holds its own `backgroundImage`, `coinMultiplier` (skins), `stateText` and
// `lockImage` (which never takes a press).

namespace engine {
class GameObject;
}

namespace skyhop {

class GameController;

class SkinSelectPanelBuilder {
 public:
  /// Builds the panel under `root` (the canvas) and sets
  /// `controller.skinPanelController`. The start panel and the shop panel
  /// must exist already.
  static void Build(engine::GameObject& root, GameController& controller);
};

}  // namespace skyhop

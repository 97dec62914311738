#pragma once
// GameScene: the game scene, built in code. It holds the SDK receiver
// ("OrvexSDK", every designer setting at its default), the world (the
// scrolling background, the plane, the obstacle template, the spawn point,
// the ground, the ceiling and the kill zone), the panels with their buttons
// and labels, and the GameController that runs it all.
//
// Objects a controller field refers to carry that field's name
// ("startPanel", "shopButton", "gameoverPanel", ...); buttons no field names
// are named after the operation they are bound to ("StartNewGame",
// "Restart", "ToggleHighScores", ...). docs/game.md lists them.

#include <string>

namespace engine {
class App;
class Scene;
}  // namespace engine

namespace skyhop {

class GameController;

class GameScene {
 public:
  /// Name under which Install registers the scene.
  static constexpr const char* kName = "game";

  /// Adds the built-in art and the physics world to `app`, registers the
  /// scene and loads it (between frames: at once).
  static void Install(engine::App& app);
  /// Builds the scene's objects into `scene`; the receiver and the
  /// controller wake while it runs.
  static void Build(engine::Scene& scene);
  /// The scene's controller, or null.
  static GameController* Controller(engine::Scene& scene);
};

}  // namespace skyhop

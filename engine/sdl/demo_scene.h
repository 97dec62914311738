#pragma once
// DemoScene: a small playable scene that shows the engine at work until the
// game's own scene exists: the plane flaps over a scrolling backdrop, a tap
// (click, touch or space) lifts it against gravity, pillar pairs scroll in,
// passing a gap scores a star (trigger contacts) and a pillar knocks the
// plane back. Left alone, an autopilot flies it through the gaps, so an
// unattended run (or a screenshot) still shows the game moving.
//
// Object names: "background0", "background1", "plane", "obstacles" (with
// children "pair0".."pair2", each with "Top", "Bottom", "Gap"), "music",
// "hud" with "scorePanel"/"scoreText", "title", "hint", "restartButton",
// "musicToggle".

namespace engine {

class App;
class Scene;

class DemoScene {
 public:
  /// The name the scene is registered under.
  static constexpr const char* kName = "demo";

  /// Adds the built-in art to the app's image store, registers the scene and
  /// loads it.
  static void Install(App& app);
  /// Builds the demo's objects into `scene` (the art must be in the store).
  static void Build(Scene& scene);
};

}  // namespace engine

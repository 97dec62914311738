#pragma once
// FrameSystem: a per-frame engine system (physics) that the app steps after
// Start/Update and before the timers. Systems are owned by the app and
// stepped in the order of Order(), then of registration.

namespace engine {

class App;

class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  /// One step of `deltaSeconds` game (scaled) time; may be 0 when paused.
  virtual void Step(double deltaSeconds) = 0;
  /// Lower runs first.
  virtual int Order() const { return 0; }
  /// Called when the app shuts down, before the scene is destroyed.
  virtual void Shutdown() {}
};

/// Draws a frame. The window backend implements it; the app calls it last in
/// every frame, after the end-of-frame changes, so it sees the final state.
class RenderHook {
 public:
  virtual ~RenderHook() = default;
  virtual void Render(App& app) = 0;
};

}  // namespace engine

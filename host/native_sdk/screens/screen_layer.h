#pragma once
// ScreenLayer: where the host draws its own screens (native dialogs, consent,
// daily bonus, splash screens, events, help centre...) over the game.
//
// One per app, added on first use by ScreenLayer::Of (main thread) as a frame
// system, so it survives scene loads. Every screen is a child of the root
// object "hostScreens" (kept through scene loads, re-created when the game
// clears the scene) and fills the canvas with a dimmed backdrop that blocks
// the game below. The root is moved to the end of the scene roots every
// frame, so the screens stay on top of widgets the game creates later; the
// newest screen is on top of older ones.
//
// Threads: Open, Close and Find are main-thread calls. Work from the host's
// own thread goes through Queue()->Post(...), which the layer runs on the
// main thread in its step of the next frame. The back key (escape) closes
// the topmost screen that has a back action.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/frame_system.h"
#include "engine/object.h"

namespace engine {
class App;
class GameObject;
}  // namespace engine

namespace host::screens {

class MainThreadQueue;

class ScreenLayer : public engine::FrameSystem {
 public:
  /// Name of the root object every screen hangs under.
  static constexpr const char* kRootName = "hostScreens";

  /// The app's layer, added (with the built-in UI art when it is missing) on
  /// first use. Main thread.
  static ScreenLayer& Of(engine::App& app);

  explicit ScreenLayer(engine::App& app);
  ~ScreenLayer() override;

  /// The queue that hands work to the main thread (safe to keep on any thread).
  std::shared_ptr<MainThreadQueue> Queue() const { return queue_; }

  /// Opens an empty full-canvas screen named `name` on top of everything,
  /// with a dimmed backdrop. `onBack` runs when the back key is pressed while
  /// it is the topmost screen (none: the back key does nothing here).
  engine::GameObject& Open(const std::string& name, std::function<void()> onBack = {});
  /// Closes a screen: hidden at once, destroyed at the end of the frame.
  void Close(engine::GameObject& screen);
  /// Closes the open screen named `name`; false when none is open.
  bool Close(std::string_view name);
  /// The open screen named `name`, or nullptr.
  engine::GameObject* Find(std::string_view name) const;
  /// Open screens, oldest first.
  std::vector<engine::GameObject*> OpenScreens() const;

  void Step(double deltaSeconds) override;
  int Order() const override { return 1000; }
  void Shutdown() override;

 private:
  engine::GameObject& Root();

  engine::App& app_;
  std::shared_ptr<MainThreadQueue> queue_;
  engine::Ref<engine::GameObject> root_;
};

}  // namespace host::screens

#pragma once
// App: one running game. It owns the services of the game (scene, clock,
// timers, routines, messages, prefs, input, UI event system, settings, OS
// services, images, camera, frame systems) and drives frames. One App exists
// at a time; App::Current() reaches it from anywhere on the main thread.
//
// One frame (RunFrame), in this order:
//   1. clock       sampled once: every step below sees the same time
//   2. input       queued raw events become this frame's state; pointer
//                  events go through UI hit-testing (clicks fire here)
//   3. messages    queued messages are delivered by object and method name
//   4. update      Start for new components, then Update
//   5. systems     every FrameSystem (physics: step, then trigger contacts)
//   6. timers      due Invoke / InvokeRepeating timers
//   7. routines    routines whose wait is over resume
//   8. end         delayed and queued destroys, a pending scene load
//   9. render      the render hook, if any
//
// Shutdown (explicit Shutdown() or the destructor): OnApplicationQuit, systems
// shut down, scene destroyed (OnDisable/OnDestroy), prefs saved, log file closed.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app_services.h"
#include "engine/camera2d.h"
#include "engine/clock.h"
#include "engine/frame_system.h"
#include "engine/image_store.h"
#include "engine/input.h"
#include "engine/messages.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/routines.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/timers.h"
#include "engine/ui/event_system.h"

namespace engine {

/// How an app is set up.
struct AppOptions {
  /// Folder for prefs and the log file; default: DataPaths::UserDataDir().
  std::optional<std::filesystem::path> dataDir;
  /// Settings file (see Settings); default: none, the documented defaults.
  std::optional<std::filesystem::path> settingsFile;
  /// Log lines on stderr.
  bool logToStderr = true;
  /// Log lines in "<dataDir>/skyhop.log".
  bool logToFile = true;
  UrlOpening urlOpening = UrlOpening::System;
  /// Largest game step per frame, seconds (0: none).
  double maximumDeltaTime = 1.0 / 3.0;
  /// Environment for the locale (default: the process environment).
  EnvironmentLookup environment;
  /// Seed of GetRandom(); default: one drawn from std::random_device.
  std::optional<uint64_t> seed;
};

class App {
 public:
  /// Creates the app and makes it Current(). Throws NoAppError when another
  /// app exists, StorageError when the data folder cannot be created.
  explicit App(AppOptions options = {});
  virtual ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  /// The running app. Throws NoAppError when there is none.
  static App& Current();
  /// The running app, or nullptr.
  static App* CurrentOrNull();

  /// Runs one frame `unscaledDeltaSeconds` after the previous one (see above).
  void RunFrame(double unscaledDeltaSeconds);
  /// True while RunFrame runs.
  bool InFrame() const { return inFrame_; }
  /// True while the app exists and has not shut down.
  bool IsPlaying() const { return !shutDown_; }
  /// Ends the app now (see above); idempotent.
  void Shutdown();
  /// Quit was requested (by the game or the window).
  bool QuitRequested() const { return services_.QuitRequested(); }

  engine::Scene& GetScene() { return scene_; }
  engine::Clock& GetClock() { return clock_; }
  engine::Timers& GetTimers() { return timers_; }
  engine::Routines& GetRoutines() { return routines_; }
  engine::Messages& GetMessages() { return messages_; }
  engine::Prefs& GetPrefs() { return *prefs_; }
  engine::Input& GetInput() { return input_; }
  engine::EventSystem& GetEventSystem() { return events_; }
  engine::Settings& GetSettings() { return Settings::Current(); }
  engine::AppServices& GetServices() { return services_; }
  engine::ImageStore& GetImages() { return images_; }
  engine::Camera2D& GetCamera() { return camera_; }
  /// The app's random numbers, seeded from AppOptions::seed.
  engine::Random& GetRandom() { return random_; }
  const std::filesystem::path& DataDir() const { return dataDir_; }

  /// Adds a frame system owned by the app; returns it.
  template <class T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    InsertSystem(std::move(system));
    return ref;
  }
  /// The first system of type T, or nullptr.
  template <class T>
  T* GetSystem() const {
    for (const auto& s : systems_) {
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    }
    return nullptr;
  }
  /// Sets (or clears, with nullptr) the render hook; not owned.
  void SetRenderHook(RenderHook* hook) { renderHook_ = hook; }
  RenderHook* GetRenderHook() const { return renderHook_; }

  /// Registers a scene builder under `name` for LoadScene(name).
  void RegisterScene(std::string name, SceneBuilder builder);
  /// Loads a registered scene (see Scene::LoadScene). Unknown names: an Error line.
  bool LoadScene(const std::string& name);
  /// Name of the scene loaded last ("" before any).
  const std::string& SceneName() const { return sceneName_; }

 private:
  void InsertSystem(std::unique_ptr<FrameSystem> system);

  static std::filesystem::path ResolveDataDir(const AppOptions& options);

  bool shutDown_ = false;
  bool inFrame_ = false;
  bool ownsLogFile_ = false;
  std::filesystem::path dataDir_;
  Clock clock_;
  Timers timers_{clock_};
  Routines routines_{clock_};
  Messages messages_;
  std::unique_ptr<Prefs> prefs_;
  Input input_;
  AppServices services_;
  ImageStore images_;
  Camera2D camera_;
  Random random_;
  std::vector<std::unique_ptr<FrameSystem>> systems_;
  RenderHook* renderHook_ = nullptr;
  std::map<std::string, SceneBuilder> scenes_;
  std::string sceneName_;
  Scene scene_{*this};  // after the services: destroyed first
  EventSystem events_{scene_};
};

}  // namespace engine

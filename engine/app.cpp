/*
 * Drives a game from construction to shutdown through one process-wide pointer to the running app.
 * Construction claims the data folder, then sets up logging, settings and prefs. RunFrame then
 * advances the members in a fixed order, and Shutdown tears them down once. An exception thrown by
 * a frame system or the render hook is logged here, so the rest of the frame still runs. Two flags
 * keep the phases apart: no frame starts inside another or after shutdown, and a shutdown asked
 * for in mid-frame becomes a quit request.
 */
#include "engine/app.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <typeinfo>

#include "engine/data_paths.h"
#include "engine/demangle.h"
#include "engine/errors.h"
#include "engine/log.h"

namespace engine {
namespace {
App* current = nullptr;

const std::string& TypeNameOf(const FrameSystem& system) { return engine::TypeNameOf(typeid(system)); }

// An explicit seed, even 0, is used as given. Otherwise two draws from the device fill the upper
// and lower halves of the 64-bit value.
uint64_t SeedOf(const AppOptions& options) {
  if (options.seed) return *options.seed;
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}
}  // namespace

// Runs from the initializer of dataDir_, which is declared ahead of the services, so a throw here
// leaves none of them built.
std::filesystem::path App::ResolveDataDir(const AppOptions& options) {
  // Checked first, before any service exists: one app at a time.
  if (current) throw NoAppError("an App already exists; shut it down before creating another");
  std::filesystem::path dir = options.dataDir ? *options.dataDir : DataPaths::UserDataDir();
  DataPaths::EnsureDir(dir);
  return dir;
}

App::App(AppOptions options)
    : dataDir_(ResolveDataDir(options)), services_(options.urlOpening, options.environment),
      random_(SeedOf(options)) {
  Log::SetQuiet(!options.logToStderr);
  if (options.logToFile) ownsLogFile_ = Log::OpenFile(dataDir_ / "skyhop.log");
  // Settings are shared by the process, so values left by an earlier app must go before this app's
  // file is loaded.
  Settings::Current().Reset();
  if (options.settingsFile) Settings::Current().LoadFile(*options.settingsFile);
  clock_.SetMaximumDeltaTime(options.maximumDeltaTime);
  prefs_ = std::make_unique<Prefs>(dataDir_ / "prefs.json");
  // Last: an app whose construction failed never becomes current.
  current = this;
}

App::~App() {
  Shutdown();
  if (current == this) current = nullptr;
}

App& App::Current() {
  if (!current) throw NoAppError("no App is running");
  return *current;
}

App* App::CurrentOrNull() { return current; }

// With orders 10, 20 and a new 10, upper_bound stops at the 20, so the newcomer lands between
// them.
void App::InsertSystem(std::unique_ptr<FrameSystem> system) {
  // Stable: equal orders keep registration order.
  auto at = std::upper_bound(systems_.begin(), systems_.end(), system->Order(),
                             [](int order, const auto& s) { return order < s->Order(); });
  systems_.insert(at, std::move(system));
}

void App::RunFrame(double unscaledDeltaSeconds) {
  if (shutDown_) {
    Log::Warning("App: RunFrame after Shutdown ignored");
    return;
  }
  if (inFrame_) {
    Log::Error("App: RunFrame called from inside a frame; ignored");
    return;
  }
  inFrame_ = true;
  // The destructor clears the flag on every way out; otherwise an exception leaving the frame
  // would make all later frames be refused.
  struct FrameEnd {
    bool& flag;
    ~FrameEnd() { flag = false; }
  } frameEnd{inFrame_};

  clock_.BeginFrame(unscaledDeltaSeconds);
  input_.BeginFrame(&events_);
  messages_.Deliver(scene_);
  scene_.RunStartAndUpdate();
  // Indexing survives a Step that adds a system: the vector may reallocate, but the reference is
  // to the system itself, which does not move.
  for (std::size_t i = 0; i < systems_.size(); ++i) {
    FrameSystem& system = *systems_[i];
    try {
      system.Step(clock_.DeltaTime());
    } catch (...) {
      Log::Exception(std::current_exception(), TypeNameOf(system) + ".Step ()");
    }
  }
  timers_.Step();
  routines_.Step();
  scene_.RunEndOfFrame(clock_.Time());
  if (renderHook_) {
    try {
      renderHook_->Render(*this);
    } catch (...) {
      Log::Exception(std::current_exception(), "engine::RenderHook.Render ()");
    }
  }
  // What changed in this frame is on disk when it ends (a killed game keeps
  // its high score), at most a few writes a second.
  prefs_->SaveIfDue(std::chrono::steady_clock::now());
}

void App::Shutdown() {
  if (shutDown_) return;
  if (inFrame_) {
    // Tearing the scene down under a running frame would free what the frame
    // is iterating; ask the driver to stop instead.
    Log::Warning("App: Shutdown requested inside a frame; quitting after this frame");
    services_.Quit();
    return;
  }
  scene_.SendApplicationQuit();
  // Systems stop before the scene is cleared but are destroyed after it, so GetSystem() still
  // finds them during scene teardown.
  for (auto& system : systems_) {
    try {
      system->Shutdown();
    } catch (...) {
      Log::Exception(std::current_exception(), TypeNameOf(*system) + ".Shutdown ()");
    }
  }
  scene_.Clear();
  routines_.Clear();
  timers_.Clear();
  systems_.clear();
  // Comes after the teardown so that prefs changed by it are saved too, along with any that the
  // limited saving in RunFrame had left waiting.
  if (prefs_ && prefs_->Dirty()) prefs_->Save();
  shutDown_ = true;
  if (ownsLogFile_) {
    Log::CloseFile();
    ownsLogFile_ = false;
  }
}

// Registering a name again replaces its builder.
void App::RegisterScene(std::string name, SceneBuilder builder) {
  scenes_[std::move(name)] = std::move(builder);
}

// An unknown name leaves the current scene and SceneName() as they were.
bool App::LoadScene(const std::string& name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    Log::Error("App: no scene named '" + name + "'");
    return false;
  }
  sceneName_ = name;
  scene_.LoadScene(it->second);
  return true;
}

}  // namespace engine

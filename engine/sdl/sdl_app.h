#pragma once
// SdlApp: the game in a desktop window. It drives an App: each iteration
// pumps SDL's events into the app's input, runs one frame with the real
// time since the last one, draws it (SceneRenderer, as the app's render
// hook), plays its sounds and presents in step with the display (vsync, or
// paced to the display's refresh rate when vsync is unavailable).
//
// The window is resizable and high-density aware; the 1280 x 720 canvas is
// letterboxed into it. Closing the window or the game's quit request ends
// Run, which then shuts the app down (OnApplicationQuit, prefs saved,
// systems and the scene torn down) before returning.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app_services.h"
#include "engine/frame_system.h"
#include "engine/sdl/letterbox.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class App;
class SceneRenderer;
class SdlAudio;
class SdlInput;
class SdlRuntime;

/// How the window starts.
struct SdlAppOptions {
  std::string title = "Skyhop Plane";
  /// Window size in points.
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  /// Play sound (when an audio device exists).
  bool audio = true;
};

class SdlApp : public RenderHook {
 public:
  /// Opens the window for `app` and becomes its render hook. Throws SdlError
  /// when no window or renderer can be made, or when SDL found no display
  /// and fell back to a driver that shows nothing (unless SDL_VIDEODRIVER
  /// asked for it).
  explicit SdlApp(App& app, SdlAppOptions options = {});

  /// Why no window can be shown here, or "" when one can: without
  /// SDL_VIDEODRIVER, DISPLAY or WAYLAND_DISPLAY there is no display. The
  /// text ends with what to use instead (--headless, --screenshot).
  static std::string NoDisplayReason(const EnvironmentLookup& environment = {});
  /// Whether the window draws with SDL's own 2D software renderer instead of
  /// OpenGL: on a machine without a GPU device (no render node under
  /// `devDir`/dri, no NVIDIA device) the OpenGL it would get is itself a
  /// software rasterizer, which takes far longer to start and maps tens of
  /// megabytes more than SDL's renderer while drawing this game no faster.
  /// A renderer or framebuffer the user chose (SDL_RENDER_DRIVER,
  /// SDL_FRAMEBUFFER_ACCELERATION) is kept.
  static bool PreferSoftwareRenderer(const std::filesystem::path& devDir = "/dev",
                                     const EnvironmentLookup& environment = {});
  ~SdlApp() override;
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;

  /// Runs until the window closes or the game quits, then shuts the app
  /// down. Returns the process exit code (0).
  int Run();
  /// One iteration: events, one frame of real time, drawing, sound, present.
  void RunOneFrame();
  /// Moves SDL's pending events into the app's input (the first step of
  /// RunOneFrame; tests call it after pushing events).
  void PumpEvents();
  /// True once the window was closed or the game asked to quit.
  bool QuitRequested() const;

  /// The render hook: draws `app` into the window.
  void Render(App& app) override;

  SDL_Window* Window() const { return window_; }
  SDL_Renderer* Renderer() const { return renderer_; }
  /// The letterbox of the current window size.
  Letterbox CurrentLetterbox() const;
  /// True when sound plays.
  bool HasAudio() const;
  /// The display's refresh rate the frames are paced to (Hz).
  int RefreshRate() const { return refreshRate_; }

 private:
  void UpdateMapping();

  App* app_;
  SdlAppOptions options_;
  std::unique_ptr<SdlRuntime> runtime_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<SdlInput> input_;
  std::unique_ptr<SdlAudio> audio_;
  /// Frames measured to check that vsync really waits.
  static constexpr int kVsyncProbeFrames = 30;
  bool vsync_ = false;
  int probeFrames_ = 0;
  double probeSeconds_ = 0;
  bool closed_ = false;
  int refreshRate_ = 60;
  uint64_t lastCounter_ = 0;
};

}  // namespace engine

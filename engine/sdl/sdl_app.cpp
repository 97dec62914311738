/*
 * Opens a window for an app and drives it frame by frame. The constructor sets up the window,
 * renderer, drawing, input and optional audio, then registers this object as the app's render
 * hook. Each frame handles pending events, runs the app, which draws through Render, and presents
 * the result. Pace comes from vsync where it works and from sleeping where it does not. Two
 * environment checks decide whether a window is possible and whether to draw in software.
 */
#include "engine/sdl/sdl_app.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/app.h"
#include "engine/art/art_names.h"
#include "engine/log.h"
#include "engine/sdl/frame_pacer.h"
#include "engine/sdl/scene_renderer.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_error.h"
#include "engine/sdl/sdl_input.h"
#include "engine/sdl/sdl_runtime.h"
#include "engine/sdl/texture_cache.h"

namespace engine {

namespace {
constexpr const char* kInstead =
    "run with --headless to play without a window, or --screenshot FILE to render one offscreen";

std::optional<std::string> ProcessEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}
}  // namespace

std::string SdlApp::NoDisplayReason(const EnvironmentLookup& environment) {
  // The temporary made when no lookup was passed lives as long as the reference bound to it.
  const EnvironmentLookup& lookup = environment ? environment : EnvironmentLookup(ProcessEnvironment);
  auto set = [&](const char* name) {
    const std::optional<std::string> value = lookup(name);
    return value && !value->empty();
  };
  // An explicit driver is the user's choice (a test's "dummy", say).
  if (set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY")) return "";
  return std::string("no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); ") + kInstead;
}

// Answers true when neither variable below is set to a non-empty value and devDir holds no nvidia0
// and no dri/renderD* node. A user's own choice gives false, which leaves the decision to SDL.
bool SdlApp::PreferSoftwareRenderer(const std::filesystem::path& devDir, const EnvironmentLookup& environment) {
  const EnvironmentLookup& lookup = environment ? environment : EnvironmentLookup(ProcessEnvironment);
  for (const char* chosen : {"SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION"}) {
    if (const std::optional<std::string> value = lookup(chosen); value && !value->empty()) return false;
  }
  std::error_code error;
  if (std::filesystem::exists(devDir / "nvidia0", error)) return false;
  // With the error_code overloads a missing dri directory sets error and skips the loop instead of
  // throwing. A node named renderD128 counts as a GPU, card0 does not.
  for (std::filesystem::directory_iterator it(devDir / "dri", error), end; !error && it != end; it.increment(error)) {
    if (it->path().filename().string().rfind("renderD", 0) == 0) return false;
  }
  return true;
}

SdlApp::SdlApp(App& app, SdlAppOptions options)
    : app_(&app), options_(std::move(options)), runtime_(std::make_unique<SdlRuntime>()) {
  // SDL can settle for a driver that shows nothing, which would leave the game running unseen.
  // That is an error unless SDL_VIDEODRIVER was set on purpose.
  if (const char* driver = SDL_GetCurrentVideoDriver()) {
    const std::string name = driver;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((name == "offscreen" || name == "dummy") && !(asked && *asked)) {
      throw SdlError("no display to open a window on (SDL could only start its " + name + " driver); " +
                     kInstead);
    }
  }
  const bool software = PreferSoftwareRenderer();
  if (software) {
    // The window's own surface too, which SDL would otherwise back with OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Log::Info("No GPU device found: drawing with SDL's software renderer");
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(320, options_.width), std::max(180, options_.height), flags);
  if (!window_) throw SdlError(std::string("Could not open the window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window_, 320, 180);
  // The plane as the window's icon.
  if (const std::shared_ptr<const RgbaImage> icon = app.GetImages().Find(art::ArtNames::PlaneFrame(0, 0));
      icon && !icon->pixels.empty()) {
    // The surface borrows the image's pixels, which icon keeps alive through this block.
    // SDL_SetWindowIcon makes its own copy, so the surface can be freed right after.
    if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon->pixels.data()),
                                                                  icon->width, icon->height, 32, icon->width * 4,
                                                                  SDL_PIXELFORMAT_RGBA32)) {
      SDL_SetWindowIcon(window_, surface);
      SDL_FreeSurface(surface);
    }
  }
  const Uint32 rendererFlags = SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  if (!software) renderer_ = SDL_CreateRenderer(window_, -1, rendererFlags);
  // Reached without a renderer either by choice or because the accelerated one failed; the warning
  // is for the second case.
  if (!renderer_) {
    if (!software) Log::Warning(std::string("No accelerated renderer, drawing in software: ") + SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    // The destructor does not run for a constructor that throws, so the window is destroyed by
    // hand.
    SDL_DestroyWindow(window_);
    throw SdlError(std::string("Could not make a renderer: ") + SDL_GetError());
  }
  SDL_RendererInfo info;
  // What the renderer reports counts, not what was asked for, since it decides whether RunOneFrame
  // sleeps.
  if (SDL_GetRendererInfo(renderer_, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.refresh_rate > 0) {
    refreshRate_ = mode.refresh_rate;
  }
  scene_ = std::make_unique<SceneRenderer>(renderer_);
  scene_->Textures().SetReleasePixelsAfterUpload(true);
  input_ = std::make_unique<SdlInput>(app.GetInput());
  if (options_.audio) audio_ = std::make_unique<SdlAudio>();
  UpdateMapping();
  // Comes last, so the app gets the hook once everything Render uses exists.
  app.SetRenderHook(this);
}

// Takes the hook back if it is still this object, then frees the scene renderer before the SDL
// renderer, because its textures belong to that renderer. The SDL runtime is a member and so
// outlives this body.
SdlApp::~SdlApp() {
  if (app_ && app_->GetRenderHook() == this) app_->SetRenderHook(nullptr);
  audio_.reset();
  scene_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

// If the size query fails, both sizes stay 0 and the result is the default box: scale 1, no
// offset.
Letterbox SdlApp::CurrentLetterbox() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return Letterbox::ForOutput(w, h);
}

bool SdlApp::HasAudio() const { return audio_ && audio_->Available(); }

// Output pixels and window size differ on a high-density display, such as 2560 x 1440 pixels for a
// 1280 x 720 window, so input gets both.
void SdlApp::UpdateMapping() {
  int ow = 0, oh = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  SDL_GetWindowSize(window_, &ww, &wh);
  input_->SetMapping(Letterbox::ForOutput(ow, oh), ow, oh, ww, wh);
}

void SdlApp::PumpEvents() {
  // Mapped before the first event and again on a size change within the queue, so that later
  // events use the new size.
  UpdateMapping();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (input_->Handle(event)) closed_ = true;
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                          event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)) {
      UpdateMapping();
    }
  }
}

bool SdlApp::QuitRequested() const { return closed_ || app_->QuitRequested() || !app_->IsPlaying(); }

void SdlApp::Render(App& app) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  scene_->Render(app, w, h);
  if (audio_) audio_->Sync(app.GetScene());
}

void SdlApp::RunOneFrame() {
  const FramePacer::Clock::time_point frameStart = FramePacer::Clock::now();
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  const uint64_t now = SDL_GetPerformanceCounter();
  const double target = 1.0 / std::max(1, refreshRate_);
  // The first frame has no earlier counter reading and takes one display frame as its delta, 1/60
  // s at 60 Hz.
  const double delta = lastCounter_ == 0 ? target : double(now - lastCounter_) / double(frequency);
  lastCounter_ = now;
  PumpEvents();
  if (QuitRequested()) return;
  app_->RunFrame(delta);
  SDL_RenderPresent(renderer_);
  // The first frame's delta is assumed, not measured, so it is left out. The next
  // kVsyncProbeFrames deltas are averaged and judged once; at 60 Hz a mean below 15 ms turns
  // vsync_ off.
  if (vsync_ && ++probeFrames_ > 1) {
    // Some drivers accept vsync and do not wait: find out from the real pace.
    probeSeconds_ += delta;
    if (probeFrames_ == kVsyncProbeFrames + 1 && probeSeconds_ / kVsyncProbeFrames < 0.9 * target) {
      vsync_ = false;
      Log::Info("The display does not pace frames; pacing them to " + std::to_string(refreshRate_) + " Hz");
    }
  }
  const bool hidden = (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
  if (!vsync_ || hidden) {
    // No vsync (or a minimised window, which presents at once): sleep out
    // the rest of the display's frame.
    FramePacer::WaitUntilDue(frameStart, target);
  }
}

int SdlApp::Run() {
  while (!QuitRequested()) RunOneFrame();
  Log::Info("Window closed, shutting down");
  // The hook goes first so that shutting down cannot draw through this object.
  app_->SetRenderHook(nullptr);
  app_->Shutdown();
  return 0;
}

}  // namespace engine

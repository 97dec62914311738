/*
 * Plays an app without a window and returns its last frame as RGBA pixels, or saves it as a PNG. A
 * temporary render hook draws every frame into an SDL surface in memory through SceneRenderer, and
 * the pixels are copied out once the run is over. The SDL objects depend on each other, so their
 * order of declaration also sets the order of cleanup: renderer, surface, then runtime.
 */
#include "engine/sdl/offscreen_renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/app.h"
#include "engine/log.h"
#include "engine/sdl/scene_renderer.h"
#include "engine/sdl/sdl_error.h"
#include "engine/sdl/sdl_runtime.h"

namespace engine {
namespace {

// Draws each frame of the run into the surface.
class SurfaceHook : public RenderHook {
 public:
  SurfaceHook(SceneRenderer& scene, int width, int height) : scene_(&scene), width_(width), height_(height) {}
  void Render(App& app) override {
    scene_->Render(app, width_, height_);
    ++frames_;
  }
  int Frames() const { return frames_; }

 private:
  SceneRenderer* scene_;
  int width_;
  int height_;
  int frames_ = 0;
};

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// Runs the frames with the hook in place; the app's own hook comes back
// even when a frame throws.
class HookSwap {
 public:
  // The old hook is read in the initialiser list, before the body replaces it.
  HookSwap(App& app, RenderHook* hook) : app_(app), previous_(app.GetRenderHook()) { app.SetRenderHook(hook); }
  ~HookSwap() { app_.SetRenderHook(previous_); }

 private:
  App& app_;
  RenderHook* previous_;
};

}  // namespace

RgbaImage OffscreenRenderer::Render(App& app, int frames, const OffscreenOptions& options) {
  const int width = std::max(1, options.width), height = std::max(1, options.height);
  // Declared first so that it is destroyed last, after the surface and renderer that need SDL.
  SdlRuntime runtime("dummy");
  std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) throw SdlError(std::string("Could not make the offscreen surface: ") + SDL_GetError());
  // The renderer draws straight into the surface's memory, so the surface must outlive it.
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer(SDL_CreateSoftwareRenderer(surface.get()));
  if (!renderer) throw SdlError(std::string("Could not make the software renderer: ") + SDL_GetError());
  {
    // This inner scope puts the app's hook back and frees the scene's drawing resources while the
    // renderer still exists.
    SceneRenderer scene(renderer.get());
    SurfaceHook hook(scene, width, height);
    HookSwap swap(app, &hook);
    for (int i = 0; i < std::max(1, frames); ++i) app.RunFrame(options.frameSeconds);
    // A frame that ended the app drew nothing: draw the final state once.
    if (hook.Frames() == 0) scene.Render(app, width, height);
    // SDL may queue draw commands; without the flush the last ones could be missing from the
    // surface read below.
    SDL_RenderFlush(renderer.get());
  }
  RgbaImage image;
  image.width = width;
  image.height = height;
  image.pixels.resize(std::size_t(width) * height * 4);
  SDL_LockSurface(surface.get());
  // Copied row by row because the surface's pitch may be larger than width * 4, while the image's
  // rows are packed tightly.
  for (int y = 0; y < height; ++y) {
    std::memcpy(&image.pixels[std::size_t(y) * width * 4],
                static_cast<const uint8_t*>(surface->pixels) + std::size_t(y) * surface->pitch, std::size_t(width) * 4);
  }
  SDL_UnlockSurface(surface.get());
  // The canvas is opaque; the surface's alpha is whatever blending left.
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

bool RenderOffscreen(App& app, int frames, const std::filesystem::path& path, const OffscreenOptions& options) {
  try {
    const RgbaImage image = OffscreenRenderer::Render(app, frames, options);
    // The surface borrows the image's pixels instead of copying them, so the image has to live
    // until SDL_FreeSurface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                                              image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
      Log::Error(std::string("Could not write the screenshot: ") + SDL_GetError());
      return false;
    }
    const int result = IMG_SavePNG(surface, path.string().c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
      Log::Error("Could not write the screenshot " + path.string() + ": " + IMG_GetError());
      return false;
    }
    Log::Info("Screenshot of frame " + std::to_string(std::max(1, frames)) + " written to " + path.string());
    return true;
  } catch (const std::exception& e) {
    // Exceptions thrown by the app's own frames also end here, not just SDL failures.
    Log::Error(std::string("Could not render offscreen: ") + e.what());
    return false;
  }
}

}  // namespace engine

#pragma once
// SceneRenderer: draws one frame of an app into an SDL renderer of any
// output size: the camera's background, the sprites in sorting order, then
// the UI, all letterboxed onto the 1280 x 720 reference canvas. The window
// and the offscreen renderer both draw through it, so screenshots show
// exactly what the window shows.

#include <memory>

#include "engine/sdl/letterbox.h"

struct SDL_Renderer;

namespace engine {

class App;
class FontCache;
class TextCache;
class TextureCache;
class SdlPainter;
class UiRenderer;

class SceneRenderer {
 public:
  /// Colour of the bars around the canvas.
  static constexpr unsigned char kBarGray = 16;

  /// Draws with `renderer` (not owned; must outlive this object).
  explicit SceneRenderer(SDL_Renderer* renderer);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Draws `app`'s scene into an output of `width` x `height` pixels (does
  /// not present).
  void Render(App& app, int width, int height);
  /// The letterbox of the last Render.
  const Letterbox& LastLetterbox() const { return box_; }
  /// Sprites drawn by the last Render (culled ones not counted).
  int LastSpriteCount() const { return sprites_; }

  FontCache& Fonts() { return *fonts_; }
  TextureCache& Textures() { return *textures_; }
  UiRenderer& Ui() { return *ui_; }

 private:
  void DrawWorld(App& app);

  SDL_Renderer* renderer_;
  std::unique_ptr<FontCache> fonts_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<TextCache> text_;
  std::unique_ptr<SdlPainter> painter_;
  std::unique_ptr<UiRenderer> ui_;
  Letterbox box_;
  int sprites_ = 0;
};

}  // namespace engine

/*
 * Draws a frame in layers: gray bars, the camera's background, the world's sprites, then the UI on
 * top. Render works out the letterbox first and stores it, because the image density, the sprite
 * pass and the UI all depend on it. The font, texture and text caches belong to this object and
 * carry over from frame to frame.
 */
#include "engine/sdl/scene_renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app.h"
#include "engine/sdl/font_cache.h"
#include "engine/sdl/sdl_painter.h"
#include "engine/sdl/text_cache.h"
#include "engine/sdl/texture_cache.h"
#include "engine/sdl/ui_renderer.h"
#include "engine/sprite_renderer.h"

namespace engine {

// Members are built in declaration order, which lets the text cache, painter and UI renderer take
// references to ones already made.
SceneRenderer::SceneRenderer(SDL_Renderer* renderer)
    : renderer_(renderer),
      fonts_(std::make_unique<FontCache>()),
      textures_(std::make_unique<TextureCache>(renderer)),
      text_(std::make_unique<TextCache>(renderer, *fonts_)),
      painter_(std::make_unique<SdlPainter>(renderer, *textures_)),
      ui_(std::make_unique<UiRenderer>(*painter_, *fonts_, *text_)) {}

// Defined here because unique_ptr needs the complete types, which the header only
// forward-declares.
SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Render(App& app, int width, int height) {
  box_ = Letterbox::ForOutput(width, height);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, kBarGray, kBarGray, kBarGray, 255);
  SDL_RenderClear(renderer_);
  const Rect viewport = box_.Viewport();
  painter_->SetClip(viewport);
  const Color sky = app.GetCamera().background;
  // Alpha is forced to 1 so that a see-through camera colour cannot let the bar gray show inside
  // the canvas.
  painter_->FillRect(viewport, Color{sky.r, sky.g, sky.b, 1.0f});
  // Pictures load at the density this output shows the canvas at.
  app.GetImages().SetPixelDensity(box_.scale);
  textures_->Prune(app.GetImages());
  DrawWorld(app);
  ui_->Draw(app, box_);
  painter_->SetClip(std::nullopt);
  text_->EndFrame();
}

void SceneRenderer::DrawWorld(App& app) {
  std::vector<SpriteRenderer*> sprites = app.GetScene().FindObjectsOfType<SpriteRenderer>();
  // Stable, so sprites with equal sortingOrder keep the order the scene returned them in.
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
  const Camera2D& camera = app.GetCamera();
  const float unit = camera.PixelsPerUnit() * box_.scale;  // output pixels per world unit
  const Rect viewport = box_.Viewport();
  sprites_ = 0;
  for (const SpriteRenderer* sprite : sprites) {
    if (!sprite->visible || !sprite->Enabled() || sprite->color.a <= 0) continue;
    const TextureInfo* texture = painter_->Textures().Image(app.GetImages(), sprite->sprite);
    if (!texture || !texture->texture || texture->pixelsPerUnit <= 0) continue;
    const Transform& t = sprite->GetTransform();
    const Vector2 scale = t.LossyScale();
    // Texture pixels become world units, then output pixels: 128 pixels at 64 per unit and scale 1
    // are 2 units, or 200 pixels when unit is 100. The scale's sign is dropped here and comes back
    // below as a flip.
    const float w = texture->width / texture->pixelsPerUnit * std::fabs(scale.x) * unit;
    const float h = texture->height / texture->pixelsPerUnit * std::fabs(scale.y) * unit;
    const Vector2 centre = box_.CanvasToOutput(camera.WorldToCanvas(t.Position()));
    const Rect dest{centre.x - w / 2, centre.y - h / 2, w, h};
    // Skip what is surely off screen (the rotated sprite fits in this radius).
    const float reach = std::sqrt(w * w + h * h) / 2;
    if (centre.x + reach < viewport.x || centre.x - reach > viewport.Right() || centre.y + reach < viewport.y ||
        centre.y - reach > viewport.Bottom()) {
      continue;
    }
    // World rotation is counter-clockwise with y up; on screen that is clockwise negative.
    painter_->DrawTexture(*texture, dest, sprite->color, -double(t.Rotation()), sprite->flipX != (scale.x < 0),
                          sprite->flipY != (scale.y < 0));
    ++sprites_;
  }
}

}  // namespace engine

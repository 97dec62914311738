#pragma once
// SdlPainter: the drawing primitives the scene and UI renderers share, on
// one SDL renderer: tinted and rotated textures, nine-slice stretching,
// anti-aliased rounded rectangles and soft shadows, and clipping. All
// coordinates are output pixels.

#include <optional>

#include "engine/color.h"
#include "engine/rect.h"
#include "engine/sdl/texture_cache.h"

struct SDL_Renderer;

namespace engine {

class SdlPainter {
 public:
  SdlPainter(SDL_Renderer* renderer, TextureCache& textures) : renderer_(renderer), textures_(&textures) {}

  SDL_Renderer* Renderer() const { return renderer_; }
  TextureCache& Textures() const { return *textures_; }

  /// Limits drawing to `clip` (nothing: no limit).
  void SetClip(const std::optional<Rect>& clip);
  /// Fills `rect` with `color` (alpha blended).
  void FillRect(const Rect& rect, const Color& color);
  /// Draws `texture` into `dest`, tinted, rotated by `degrees` clockwise on
  /// screen about the centre, mirrored as asked.
  void DrawTexture(const TextureInfo& texture, const Rect& dest, const Color& tint, double degrees = 0,
                   bool flipX = false, bool flipY = false);
  /// Draws a nine-slice texture into `dest`; the texture's borders appear
  /// `borderScale` output pixels per texture pixel (shrunk when `dest` is too
  /// small for them).
  void DrawNineSlice(const TextureInfo& texture, const Rect& dest, const Color& tint, float borderScale);
  /// An anti-aliased rounded rectangle.
  void FillRounded(const Rect& rect, float radius, const Color& color);
  /// A soft shadow around `rect` (corner `radius`, blur `blur` pixels).
  void Shadow(const Rect& rect, float radius, float blur, float opacity);
  /// An anti-aliased filled circle.
  void FillCircle(float cx, float cy, float radius, const Color& color);

 private:
  void Tint(const TextureInfo& texture, const Color& tint) const;

  SDL_Renderer* renderer_;
  TextureCache* textures_;
};

}  // namespace engine

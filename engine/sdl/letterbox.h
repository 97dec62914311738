#pragma once
// Letterbox: how the 1280 x 720 reference canvas sits in an output of any
// pixel size. The canvas keeps its aspect ratio, is scaled as large as fits
// and centred; the bars around it show no game content.

#include <algorithm>

#include "engine/rect.h"
#include "engine/ui/canvas.h"
#include "engine/vector2.h"

namespace engine {

struct Letterbox {
  /// Output pixels per reference pixel.
  float scale = 1.0f;
  /// Output pixel position of the canvas's top-left corner.
  float offsetX = 0.0f;
  float offsetY = 0.0f;

  /// The letterbox for an output of `width` x `height` pixels (> 0).
  static Letterbox ForOutput(int width, int height) {
    Letterbox box;
    if (width <= 0 || height <= 0) return box;
    box.scale = std::min(width / kCanvasWidth, height / kCanvasHeight);
    box.offsetX = (width - kCanvasWidth * box.scale) / 2;
    box.offsetY = (height - kCanvasHeight * box.scale) / 2;
    return box;
  }

  /// An output pixel position to reference canvas pixels.
  Vector2 OutputToCanvas(Vector2 output) const {
    return {(output.x - offsetX) / scale, (output.y - offsetY) / scale};
  }
  /// A canvas point to output pixels.
  Vector2 CanvasToOutput(Vector2 canvas) const { return {offsetX + canvas.x * scale, offsetY + canvas.y * scale}; }
  /// A canvas rect to output pixels.
  Rect CanvasToOutput(const Rect& r) const {
    return {offsetX + r.x * scale, offsetY + r.y * scale, r.width * scale, r.height * scale};
  }
  /// The canvas area in output pixels.
  Rect Viewport() const { return CanvasToOutput(kCanvasRect); }
};

}  // namespace engine

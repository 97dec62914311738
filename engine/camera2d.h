#pragma once
// Camera2D: the orthographic view of the world onto the reference canvas.
// World space is y-up in world units; the canvas is y-down in reference
// pixels. The view shows 2 x orthographicSize world units vertically.

#include "engine/color.h"
#include "engine/ui/canvas.h"
#include "engine/vector2.h"

namespace engine {

struct Camera2D {
  /// World point at the canvas centre.
  Vector2 position{0.0f, 0.0f};
  /// Half the visible height, world units.
  float orthographicSize = 5.0f;
  /// Colour behind everything.
  Color background{0.45f, 0.75f, 0.95f, 1.0f};

  /// Canvas pixels per world unit.
  float PixelsPerUnit() const { return kCanvasHeight / (2.0f * orthographicSize); }
  /// World point to canvas point.
  Vector2 WorldToCanvas(Vector2 world) const {
    const float k = PixelsPerUnit();
    return {kCanvasWidth / 2 + (world.x - position.x) * k,
            kCanvasHeight / 2 - (world.y - position.y) * k};
  }
  /// Canvas point to world point.
  Vector2 CanvasToWorld(Vector2 canvas) const {
    const float k = PixelsPerUnit();
    return {position.x + (canvas.x - kCanvasWidth / 2) / k,
            position.y - (canvas.y - kCanvasHeight / 2) / k};
  }
  /// Half the visible width, world units.
  float HalfWidth() const { return orthographicSize * kCanvasWidth / kCanvasHeight; }
};

}  // namespace engine

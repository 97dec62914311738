#pragma once
// GroundArt: the strip of ground along the bottom of the play area. Its top
// edge is a grass lip (the line the plane hits), below it packed earth with
// stones. It repeats seamlessly when tiled horizontally.

#include "engine/art/paint_canvas.h"

namespace engine::art {

class GroundArt {
 public:
  /// Size at scale 1 (reference pixels): one screen wide, and deep enough to
  /// reach the bottom of the screen under the banner's strip.
  static constexpr int kBaseWidth = 1280;
  static constexpr int kBaseHeight = 96;
  /// How far the grass tufts rise above the ground's top line, reference
  /// pixels: the line itself is this far below the picture's top.
  static constexpr float kTuftHeight = 6.0f;

  /// The strip, `scale` times the base size. Opaque below the grass line.
  static PaintCanvas Draw(float scale);
};

}  // namespace engine::art

#pragma once
// PlaneArt: the player's plane, drawn by code. One cartoon propeller plane
// facing right in four colour skins; each skin is a short flapping loop
// (wings beat, propeller turns) of kFrames frames.

#include "engine/art/paint_canvas.h"

namespace engine::art {

/// The plane's colour schemes, in skin-position order (0 default .. 3 gold).
enum class PlaneSkin { Default = 0, Blue = 1, Green = 2, Gold = 3 };

class PlaneArt {
 public:
  /// Frames in one flap loop.
  static constexpr int kFrames = 4;
  /// Canvas size of one frame at scale 1, pixels.
  static constexpr int kBaseWidth = 100;
  static constexpr int kBaseHeight = 72;

  /// Frame `frame` (0..kFrames-1) of `skin`, drawn `scale` times the base
  /// size (2 gives crisp sprites on high-density screens).
  static PaintCanvas Draw(PlaneSkin skin, int frame, float scale);
};

}  // namespace engine::art

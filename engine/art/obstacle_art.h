#pragma once
// ObstacleArt: the two pillars of an obstacle pair. The top pillar hangs
// from above with its cap at the bottom; the bottom pillar stands with its
// cap at the top; the game leaves the gap between the two caps.

#include "engine/art/paint_canvas.h"

namespace engine::art {

class ObstacleArt {
 public:
  /// Base size of one pillar, pixels at scale 1 (reference pixels).
  static constexpr int kBaseWidth = 100;
  static constexpr int kBaseHeight = 720;
  /// Width of the shaft below the cap, and the cap's height, at scale 1.
  static constexpr float kShaftWidth = 84.0f;
  static constexpr float kCapHeight = 40.0f;

  /// A pillar `scale` times the base size; `capAtTop` for the bottom pillar.
  static PaintCanvas DrawPillar(bool capAtTop, float scale);
};

}  // namespace engine::art

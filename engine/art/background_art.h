#pragma once
// BackgroundArt: the scrolling backdrops. Each is one picture the width of
// the reference screen that repeats seamlessly when tiled horizontally: sky
// gradient, layered hills and clouds (and the scenery of the theme). The
// first three are built into the game; ruins and town ship as downloadable
// content.

#include "engine/art/paint_canvas.h"

namespace engine::art {

/// The backdrops, in the order of their image names.
enum class BackgroundTheme { Day, Sunset, Night, Ruins, Town };

class BackgroundArt {
 public:
  /// Size at scale 1 (reference pixels): one screen.
  static constexpr int kBaseWidth = 1280;
  static constexpr int kBaseHeight = 720;

  /// The backdrop of `theme`, `scale` times the base size. Opaque.
  static PaintCanvas Draw(BackgroundTheme theme, float scale);
};

}  // namespace engine::art

#pragma once
// IconArt: the square icons of the game's currencies, items and buttons.

#include "engine/art/paint_canvas.h"

namespace engine::art {

/// The icons, in the order of their image names.
enum class Icon {
  Star,
  Diamond,
  Tapper,
  Chest,
  Close,
  MusicOn,
  MusicOff,
  Trophy,
  Play,
  Shop,
  Gift,
  Check
};

class IconArt {
 public:
  /// Side of an icon at scale 1, pixels.
  static constexpr int kBaseSize = 64;
  /// `icon`, `scale` times the base size, on a transparent square.
  static PaintCanvas Draw(Icon icon, float scale);
};

}  // namespace engine::art

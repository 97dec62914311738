#pragma once
// UiArt: the flat, rounded look of panels, buttons and switches. Panels and
// buttons are drawn as nine-slice images: the corners keep their size and
// the edges and middle stretch, so one small image serves every size.

#include "engine/art/paint_canvas.h"
#include "engine/art/slice_borders.h"

namespace engine::art {

/// Button face colours, in the order of their image names.
enum class ButtonStyle { Green, Blue, Orange, Red, Purple, Gray, Yellow };


class UiArt {
 public:
  /// Side of the panel and button images at scale 1, pixels.
  static constexpr int kSliceSize = 96;
  /// Toggle switch size at scale 1, pixels.
  static constexpr int kToggleWidth = 104;
  static constexpr int kToggleHeight = 56;

  /// A light card-style panel: white face, soft inner rim.
  static PaintCanvas Panel(float scale);
  /// A dark translucent panel for overlays and score displays.
  static PaintCanvas DarkPanel(float scale);
  /// A raised button face of `style` with a darker bottom lip.
  static PaintCanvas Button(ButtonStyle style, float scale);
  /// A switch track with its knob, on (coloured, knob right) or off.
  static PaintCanvas Toggle(bool on, float scale);
  /// A plain white rounded rectangle of `width` x `height` pixels with corner
  /// `radius` pixels: the renderer tints it for widgets without an image.
  static PaintCanvas RoundedRect(int width, int height, float radius);

  /// Nine-slice borders of the panel and button images (scale 1 pixels).
  static SliceBorders PanelBorders() { return {30, 30, 30, 30}; }
  static SliceBorders ButtonBorders() { return {26, 24, 26, 32}; }
};

}  // namespace engine::art

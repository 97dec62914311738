#pragma once
// RectTransform: the layout of a UI object on the reference canvas.
//
// Coordinates are canvas pixels, y down; anchors and pivot are fractions of
// the parent rect with (0, 0) its top-left corner and (1, 1) its bottom-right.
// The parent rect is that of the nearest ancestor with a RectTransform, or
// the canvas. The rect is computed as:
//   anchor box  = parent rect between anchorMin and anchorMax
//   size        = anchor box size + sizeDelta
//   pivot point = point of the anchor box at `pivot` + anchoredPosition
//   rect        = size placed so that its `pivot` fraction is at the pivot point,
//                 then scaled by `scale` around the pivot point.
// So with anchorMin = anchorMax the sizeDelta is the size; with anchors (0,0)
// and (1,1) and sizeDelta (0,0) the object fills its parent.

#include "engine/component.h"
#include "engine/rect.h"
#include "engine/vector2.h"

namespace engine {

class RectTransform : public Cloneable<RectTransform> {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100.0f, 100.0f};
  Vector2 anchoredPosition{0.0f, 0.0f};
  /// Visual scale around the pivot (e.g. a pulsing button); 1 = none.
  float scale = 1.0f;

  /// The rect on the canvas (reference pixels).
  Rect ScreenRect() const;
  /// The parent rect this layout is relative to.
  Rect ParentRect() const;
  /// The size of ScreenRect before `scale`.
  Vector2 Size() const;

  /// Places a fixed-size rect: anchors and pivot at `anchor`, offset `position`.
  void Place(Vector2 anchor, Vector2 position, Vector2 size);
  /// Fills the parent, inset by `inset` pixels on each side.
  void Stretch(float inset = 0.0f);

  /// The RectTransform of `object`, added when missing.
  static RectTransform& Of(GameObject& object);
};

}  // namespace engine

/*
 * Computes canvas rects on demand: ScreenRect() asks ParentRect(), which asks the nearest laid-out
 * ancestor for its ScreenRect(), until the canvas ends the recursion. Results are not stored, so a
 * changed field counts from the next call.
 */
#include "engine/ui/rect_transform.h"

#include "engine/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

Rect RectTransform::ParentRect() const {
  if (!Attached()) return kCanvasRect;
  // Ancestors without a RectTransform are skipped, so plain grouping objects do not affect layout.
  for (const GameObject* o = GetGameObject().Parent(); o; o = o->Parent()) {
    if (const auto* parent = o->GetComponent<RectTransform>()) return parent->ScreenRect();
  }
  return kCanvasRect;
}

Vector2 RectTransform::Size() const {
  const Rect parent = ParentRect();
  return {parent.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
          parent.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::ScreenRect() const {
  const Rect parent = ParentRect();
  const float boxX = parent.x + parent.width * anchorMin.x;
  const float boxY = parent.y + parent.height * anchorMin.y;
  const float boxW = parent.width * (anchorMax.x - anchorMin.x);
  const float boxH = parent.height * (anchorMax.y - anchorMin.y);
  const float w = boxW + sizeDelta.x;
  const float h = boxH + sizeDelta.y;
  const float pivotX = boxX + boxW * pivot.x + anchoredPosition.x;
  const float pivotY = boxY + boxH * pivot.y + anchoredPosition.y;
  const float sw = w * scale, sh = h * scale;
  // Scaling keeps the pivot point fixed. A centred 100x100 rect on the canvas with scale 2 has its
  // pivot at (640, 360) and becomes (540, 260, 200, 200).
  return {pivotX - sw * pivot.x, pivotY - sh * pivot.y, sw, sh};
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::Stretch(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  anchoredPosition = {0, 0};
  // An inset of 6 gives -12, so a 200-wide parent yields 188, with 6 left on both sides.
  sizeDelta = {-2 * inset, -2 * inset};
}

RectTransform& RectTransform::Of(GameObject& object) {
  if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
  return object.AddComponent<RectTransform>();
}

}  // namespace engine

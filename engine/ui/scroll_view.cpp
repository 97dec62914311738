/*
 * Keeps the scroll offset within the content's overflow and shifts the content child by its
 * negative. Scrolling and resizing both end in SetScrollOffset(), which clamps, moves the content
 * and then notifies.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>

#include "engine/game_object.h"

namespace engine {

GameObject* ScrollView::Content() const {
  return Attached() ? GetGameObject().FindChild("Content") : nullptr;
}

Vector2 ScrollView::ContentSize() const {
  GameObject* content = Content();
  if (!content) return {};
  const auto* rt = content->GetComponent<RectTransform>();
  return rt ? rt->sizeDelta : Vector2{};
}

void ScrollView::SetContentSize(Vector2 size) {
  GameObject* content = Content();
  if (!content) return;
  RectTransform::Of(*content).sizeDelta = size;
  // The old offset may lie beyond the new range, so it is clamped again.
  SetScrollOffset(offset_);
}

Vector2 ScrollView::MaxOffset() const {
  const Vector2 viewport = GetRectTransform().Size();
  const Vector2 content = ContentSize();
  // Content 500 tall in a 300 viewport gives 200; smaller content gives 0, which keeps the clamp
  // range valid.
  return {std::max(0.0f, content.x - viewport.x), std::max(0.0f, content.y - viewport.y)};
}

void ScrollView::SetScrollOffset(Vector2 offset) {
  const Vector2 max = MaxOffset();
  const Vector2 clamped{horizontal ? std::clamp(offset.x, 0.0f, max.x) : 0.0f,
                        vertical ? std::clamp(offset.y, 0.0f, max.y) : 0.0f};
  if (GameObject* content = Content()) {
    RectTransform& rt = RectTransform::Of(*content);
    // The content hangs from the viewport's top-left corner.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {-clamped.x, -clamped.y};
  }
  // Checked after the content is placed, so new or resized content is positioned even when the
  // offset stays the same and no listener runs.
  if (clamped == offset_) return;
  offset_ = clamped;
  onValueChanged.Invoke(offset_);
}

void ScrollView::RebindClonedListeners(const CloneContext& context) {
  onValueChanged.Rebind(context);
  WarnDroppedListeners("onValueChanged", onValueChanged.DroppedOnCopy());
}

}  // namespace engine

#pragma once
// ScrollView: a viewport (its own rect) over a larger content object. The
// content is the child named "Content" (UiFactory creates it): its
// RectTransform's sizeDelta is the content size, anchored at the viewport's
// top-left; the scroll offset moves it up/left. Everything below the scroll
// view is clipped to the viewport. The wheel over the viewport and dragging
// inside it scroll; a drag cancels a button press that began it.

#include "engine/ui/ui_event.h"
#include "engine/ui/widget.h"
#include "engine/vector2.h"

namespace engine {

class ScrollView : public Cloneable<ScrollView, Widget> {
 public:
  bool horizontal = false;
  bool vertical = true;
  /// Pixels scrolled per wheel line.
  float scrollSensitivity = 40.0f;
  /// Listeners of a change of the scroll offset (new offset).
  UiEvent<Vector2> onValueChanged;

  /// The content object (child "Content"), or nullptr.
  GameObject* Content() const;
  /// The content's size (its sizeDelta).
  Vector2 ContentSize() const;
  /// Sets the content's size and re-clamps the offset.
  void SetContentSize(Vector2 size);
  /// How far the content is scrolled: (0, 0) shows its top-left corner.
  Vector2 ScrollOffset() const { return offset_; }
  /// Scrolls to `offset`, clamped to [0, content - viewport] on each enabled
  /// axis; moves the content and raises onValueChanged when it changed.
  void SetScrollOffset(Vector2 offset);
  /// Largest offset on each axis.
  Vector2 MaxOffset() const;
  /// Scrolls by `delta` pixels.
  void ScrollBy(Vector2 delta) { SetScrollOffset(offset_ + delta); }

 private:
  Vector2 offset_{};
 protected:
  void RebindClonedListeners(const CloneContext& context) override;
};

}  // namespace engine

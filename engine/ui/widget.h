#pragma once
// Widget: base of the UI components (panel, button, label, image, toggle,
// scroll view). A widget draws in its object's RectTransform; widgets are
// drawn in scene order (parents before children, siblings in order), so later
// ones are on top, and the event system hit-tests in the reverse order.
// Widgets inside a scroll view are clipped to its viewport.

#include <optional>

#include "engine/component.h"
#include "engine/rect.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Widget : public Component {
 public:
  /// Takes part in hit-testing: a hit on it stops the search (it blocks what
  /// is below). Buttons and toggles receive the press; a hit on another
  /// widget goes to the nearest enclosing button, toggle or scroll view.
  bool raycastTarget = true;

  /// The object's RectTransform, added with the widget (AddComponent adds
  /// one when the object has none). Never adds anything itself; throws
  /// SceneError when the RectTransform was destroyed.
  RectTransform& GetRectTransform() const;
  /// Its rect on the canvas (empty without a RectTransform).
  Rect ScreenRect() const;
  /// The intersection of the viewports of the scroll views above this widget,
  /// or nothing when none encloses it.
  std::optional<Rect> ClipRect() const;
  /// True when `point` lies in the screen rect and inside the clip rect.
  bool HitTest(Vector2 point) const;

 protected:
  /// One Warning line when a copy left `count` plain listeners of `event`
  /// behind (see UiEvent).
  void WarnDroppedListeners(const char* event, std::size_t count) const;
  void OnAddedToObject() override;
};

}  // namespace engine

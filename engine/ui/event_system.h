#pragma once
// EventSystem: turns pointer events into widget interactions. Main thread.
//
// Hit-testing: the widgets of active objects, in reverse draw order (the last
// drawn is tried first); the first enabled widget with raycastTarget whose
// rect (clipped by enclosing scroll views) contains the point is the hit. It
// blocks everything below it. The hit goes to the nearest Button or Toggle on
// its object or an ancestor; a scroll view on the way takes wheel and drag.
//
// Press and click: a primary Down on a button presses it; the Up that follows
// clicks it when the Up's hit resolves to the same button and it is still
// interactable and active. Moving more than the drag threshold inside a
// scroll view turns the press into a drag that scrolls the view instead.
// Hover follows Move events. A listener that throws is logged at level
// Exception; the event system goes on.

#include <vector>

#include "engine/input.h"
#include "engine/object.h"
#include "engine/vector2.h"

namespace engine {

class Scene;
class Widget;
class Button;
class Toggle;
class ScrollView;
class Component;

class EventSystem {
 public:
  explicit EventSystem(Scene& scene) : scene_(&scene) {}

  /// Handles one pointer event (the input step calls this).
  void HandlePointer(const PointerEvent& event);

  /// The widget a pointer at `point` hits, or nullptr.
  Widget* HitTest(Vector2 point) const;
  /// The widgets to draw this frame, in draw order (active objects, enabled
  /// widgets, scene order).
  std::vector<Widget*> DrawList() const;
  /// The same into `out` (a renderer's buffer, reused every frame).
  void DrawList(std::vector<Widget*>& out) const;
  /// True when the pointer at `point` is over a raycast-target widget.
  bool IsPointerOverWidget(Vector2 point) const { return HitTest(point) != nullptr; }

  /// The button or toggle under the pointer, or nullptr.
  Component* Hovered() const { return hovered_.Get(); }
  /// The button or toggle being pressed, or nullptr.
  Component* Pressed() const { return pressed_.Get(); }

  /// Pointer movement (reference pixels) that turns a press into a drag.
  static constexpr float kDragThreshold = 10.0f;

 private:
  /// The Button or Toggle that receives a hit on `widget`, or nullptr.
  Component* PressTarget(Widget* widget) const;
  ScrollView* ScrollTarget(Widget* widget) const;
  void SetHovered(Component* target);
  void SetPressed(Component* target, bool pressed);
  void Click(Component& target);

  Scene* scene_;
  Ref<Component> hovered_;
  Ref<Component> pressed_;
  Ref<ScrollView> dragView_;  // scroll view under the current press
  Vector2 pressPosition_{};
  Vector2 lastPosition_{};
  bool dragging_ = false;
  bool primaryDown_ = false;
};

}  // namespace engine

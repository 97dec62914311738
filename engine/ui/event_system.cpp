/*
 * Routes pointer events in two steps: a walk of the scene finds the topmost widget at the point,
 * then a climb through its ancestors finds the Button or Toggle, or the ScrollView, that reacts.
 * Hover, press and drag targets are kept between events as Refs, so one destroyed in between reads
 * as null. Down records the press, Move may turn it into a drag, and Up decides on the click and
 * clears the state.
 */
#include "engine/ui/event_system.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/toggle.h"
#include "engine/ui/widget.h"

namespace engine {
namespace {

// False for null, inactive or disabled targets and for types other than Button and Toggle, so
// PressTarget()'s result can be passed in unchecked.
bool Interactable(const Component* target) {
  if (!target || !target->IsActiveAndEnabled()) return false;
  if (const auto* b = dynamic_cast<const Button*>(target)) return b->interactable;
  if (const auto* t = dynamic_cast<const Toggle*>(target)) return t->interactable;
  return false;
}

void MarkHovered(Component* target, bool hovered) {
  if (auto* b = dynamic_cast<Button*>(target)) b->SetHovered(hovered);
  if (auto* t = dynamic_cast<Toggle*>(target)) t->SetHovered(hovered);
}

void MarkPressed(Component* target, bool pressed) {
  if (auto* b = dynamic_cast<Button*>(target)) b->SetPressed(pressed);
  if (auto* t = dynamic_cast<Toggle*>(target)) t->SetPressed(pressed);
}

}  // namespace

std::vector<Widget*> EventSystem::DrawList() const {
  std::vector<Widget*> out;
  DrawList(out);
  return out;
}

void EventSystem::DrawList(std::vector<Widget*>& out) const {
  out.clear();
  scene_->Visit([&out](GameObject& o) {
    for (const auto& c : o.Components()) {
      if (auto* w = dynamic_cast<Widget*>(c.get()); w && w->Enabled()) out.push_back(w);
    }
  });
}

Widget* EventSystem::HitTest(Vector2 point) const {
  // The hit is the last widget in draw order whose rect holds the point (the
  // one drawn on top): one walk in draw order, no list built.
  Widget* hit = nullptr;
  scene_->Visit([&hit, point](GameObject& o) {
    for (const auto& c : o.Components()) {
      auto* w = dynamic_cast<Widget*>(c.get());
      if (w && w->Enabled() && w->raycastTarget && w->HitTest(point)) hit = w;
    }
  });
  return hit;
}

// The climb starts at the widget's own object, so a hit on a child image still reaches the button
// around it. A disabled Button or Toggle is passed over, but a non-interactable one is returned:
// it takes the hover, and Interactable() rejects the press later.
Component* EventSystem::PressTarget(Widget* widget) const {
  if (!widget) return nullptr;
  for (GameObject* o = &widget->GetGameObject(); o; o = o->Parent()) {
    if (auto* b = o->GetComponent<Button>(); b && b->Enabled()) return b;
    if (auto* t = o->GetComponent<Toggle>(); t && t->Enabled()) return t;
  }
  return nullptr;
}

ScrollView* EventSystem::ScrollTarget(Widget* widget) const {
  if (!widget) return nullptr;
  for (GameObject* o = &widget->GetGameObject(); o; o = o->Parent()) {
    if (auto* v = o->GetComponent<ScrollView>(); v && v->Enabled()) return v;
  }
  return nullptr;
}

void EventSystem::SetHovered(Component* target) {
  Component* previous = hovered_.Get();
  if (previous == target) return;
  if (previous) MarkHovered(previous, false);
  hovered_ = Ref<Component>(target);
  if (target) MarkHovered(target, true);
}

void EventSystem::SetPressed(Component* target, bool pressed) {
  // The old target is released first, so at most one is pressed even if two Downs arrive without
  // an Up.
  if (Component* previous = pressed_.Get()) MarkPressed(previous, false);
  pressed_.Reset();
  if (target && pressed) {
    pressed_ = Ref<Component>(target);
    MarkPressed(target, true);
  }
}

void EventSystem::Click(Component& target) {
  // The name is copied before the listeners run, because one of them may destroy the target and
  // the log entry still needs it.
  const std::string where = target.GetGameObject().Name() + ".onClick ()";
  try {
    if (auto* b = dynamic_cast<Button*>(&target)) {
      b->onClick.Invoke();
    } else if (auto* t = dynamic_cast<Toggle*>(&target)) {
      t->SetIsOn(!t->IsOn());
    }
  } catch (...) {
    Log::Exception(std::current_exception(), where);
  }
}

void EventSystem::HandlePointer(const PointerEvent& event) {
  const Vector2 pos = event.position;
  switch (event.type) {
    case PointerEventType::Move: {
      // Distance is measured from the press point and must exceed the threshold: a move of (6, 8)
      // has length 10 and is still a press, while (7, 8) starts a drag. With no scroll view under
      // the press there is no drag, however far the pointer goes.
      if (primaryDown_ && !dragging_ && dragView_ && (pos - pressPosition_).Length() > kDragThreshold) {
        dragging_ = true;
        SetPressed(nullptr, false);  // a drag is not a click
      }
      if (dragging_) {
        if (ScrollView* view = dragView_.Get()) {
          // The delta runs from the last event, not from the press. For y going 300, 294, 288, the
          // second move starts the drag and scrolls by 6, not 12.
          const Vector2 delta = pos - lastPosition_;
          view->ScrollBy({-delta.x, -delta.y});  // the content follows the pointer
        }
      }
      lastPosition_ = pos;
      SetHovered(dragging_ ? nullptr : PressTarget(HitTest(pos)));
      break;
    }
    case PointerEventType::Down: {
      if (event.button != 0) break;
      primaryDown_ = true;
      dragging_ = false;
      pressPosition_ = lastPosition_ = pos;
      Widget* hit = HitTest(pos);
      Component* target = PressTarget(hit);
      dragView_ = Ref<ScrollView>(ScrollTarget(hit));
      SetHovered(target);
      // A non-interactable target is hovered but not pressed, so the Up that follows finds no
      // pressed component and does not click.
      SetPressed(target, Interactable(target));
      break;
    }
    case PointerEventType::Up: {
      if (event.button != 0) break;
      Component* pressed = pressed_.Get();
      Component* target = PressTarget(HitTest(pos));
      // Decided before the resets below, which clear the state it reads.
      const bool click = !dragging_ && pressed && pressed == target && Interactable(pressed);
      SetPressed(nullptr, false);
      primaryDown_ = false;
      dragging_ = false;
      dragView_.Reset();
      lastPosition_ = pos;
      // Runs last, so listeners already see the press and drag as over.
      if (click) Click(*pressed);
      break;
    }
    case PointerEventType::Wheel: {
      if (ScrollView* view = ScrollTarget(HitTest(pos))) {
        try {
          // Offsets grow downward, so y is negated: wheel.y of 1 at sensitivity 40 scrolls 40
          // pixels back towards the top.
          view->ScrollBy({event.wheel.x * view->scrollSensitivity, -event.wheel.y * view->scrollSensitivity});
        } catch (...) {
          Log::Exception(std::current_exception(), view->GetGameObject().Name() + ".onValueChanged ()");
        }
      }
      break;
    }
  }
}

}  // namespace engine

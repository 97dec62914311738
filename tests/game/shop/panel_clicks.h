#pragma once
// Presses a button of the game scene the way a player does: through the
// UI's hit-testing, at the button's centre, after checking that nothing on
// top (a lock, a label) takes the press instead.

#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/headless_app.h"
#include "engine/scene.h"
#include "engine/ui/event_system.h"
#include "engine/ui/widget.h"

namespace skyhop::gametest {

/// True when `object` is `ancestor` or lies under it.
inline bool IsWithin(const engine::GameObject* object, const engine::GameObject* ancestor) {
  for (; object != nullptr; object = object->Parent()) {
    if (object == ancestor) return true;
  }
  return false;
}

/// Clicks the first active object named `name` and runs the frame.
inline ::testing::AssertionResult ClickNamed(engine::HeadlessApp& app, const std::string& name) {
  engine::GameObject* object = app.GetScene().Find(name);
  if (object == nullptr) return ::testing::AssertionFailure() << "no active " << name;
  auto point = app.ClickPoint(name);
  if (!point) return ::testing::AssertionFailure() << name << " is not on screen";
  engine::Widget* hit = app.GetEventSystem().HitTest(*point);
  if (hit == nullptr || !IsWithin(&hit->GetGameObject(), object)) {
    return ::testing::AssertionFailure() << name << " is covered by "
                                         << (hit != nullptr ? hit->GetGameObject().Name() : std::string("nothing"));
  }
  app.GetInput().QueuePointerMove(*point);
  app.GetInput().QueuePointerDown(*point);
  app.GetInput().QueuePointerUp(*point);
  app.RunFrame();
  return ::testing::AssertionSuccess();
}

}  // namespace skyhop::gametest

// The flight input lines of the script language:
//
//   {"tap": true}    a press and release on the play area, at a point that
//                    no widget takes (the same path a mouse takes), then one
//                    frame: the tap that flies the plane;
//   {"key": "W"}     a key press and release, then one frame. A letter or a
//                    digit, or "space", "escape", "return", "backspace",
//                    "tab", "left", "right", "up", "down" (any letter case).
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <utility>

#include "engine/headless_app.h"
#include "engine/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/widget.h"
#include "script/wire_console.h"

namespace wire {

namespace {

/// A point of the canvas that hit-testing gives to no widget: the centre if
/// it is free, else the free point of a grid nearest to it.
std::optional<engine::Vector2> FreePoint(engine::HeadlessApp& app) {
  const engine::EventSystem& events = app.GetEventSystem();
  const engine::Vector2 centre{engine::kCanvasWidth / 2.0f, engine::kCanvasHeight / 2.0f};
  if (events.HitTest(centre) == nullptr) return centre;
  std::optional<engine::Vector2> best;
  float bestDistance = 0.0f;
  constexpr float kStep = 40.0f;
  for (float y = kStep / 2; y < engine::kCanvasHeight; y += kStep) {
    for (float x = kStep / 2; x < engine::kCanvasWidth; x += kStep) {
      const engine::Vector2 point{x, y};
      if (events.HitTest(point) != nullptr) continue;
      const float dx = x - centre.x;
      const float dy = y - centre.y;
      const float distance = dx * dx + dy * dy;
      if (!best || distance < bestDistance) {
        best = point;
        bestDistance = distance;
      }
    }
  }
  return best;
}

engine::Key KeyNamed(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  if (name.size() == 1) return engine::KeyFromChar(name[0]);
  static const std::pair<const char*, engine::Key> kNamed[] = {
      {"space", engine::Key::Space},         {"escape", engine::Key::Escape}, {"return", engine::Key::Return},
      {"backspace", engine::Key::Backspace}, {"tab", engine::Key::Tab},       {"left", engine::Key::Left},
      {"right", engine::Key::Right},         {"up", engine::Key::Up},         {"down", engine::Key::Down},
  };
  for (const auto& [text, key] : kNamed) {
    if (name == text) return key;
  }
  return engine::Key::None;
}

const LineRegistration tap("tap", [](WireConsole& console, const Json& line) {
  if (line["tap"] != true) throw ArgError("\"tap\" must be true");
  std::optional<engine::Vector2> point = FreePoint(console.App());
  if (!point) {
    const engine::Vector2 centre{engine::kCanvasWidth / 2.0f, engine::kCanvasHeight / 2.0f};
    const engine::Widget* hit = console.App().GetEventSystem().HitTest(centre);
    throw ArgError("tap: every point of the screen is taken by a widget (the centre by \"" +
                   (hit != nullptr ? hit->GetGameObject().Name() : std::string()) + "\")");
  }
  engine::Input& input = console.App().GetInput();
  input.QueuePointerMove(*point);
  input.QueuePointerDown(*point);
  input.QueuePointerUp(*point);
  console.RunFrame();
});

const LineRegistration key("key", [](WireConsole& console, const Json& line) {
  const Json& name = line["key"];
  if (!name.is_string()) throw ArgError("\"key\" must be a key name");
  const engine::Key pressed = KeyNamed(name.get<std::string>());
  if (pressed == engine::Key::None) throw ArgError("key: unknown key \"" + name.get<std::string>() + "\"");
  engine::Input& input = console.App().GetInput();
  input.QueueKeyDown(pressed);
  input.QueueKeyUp(pressed);
  console.RunFrame();
});

}  // namespace

}  // namespace wire

/*
 * Drives an App from code instead of a window: callers queue input, run frames of a chosen length
 * and read label text back. Click resolves an object's name to a point through ClickPoint, and
 * ClickAt queues the pointer events and runs the frame that applies them. Construction passes
 * through Prepare, which settles the data folder before the base class starts; the destructor
 * undoes this in reverse, shutting down first and deleting the folder last.
 */
#include "engine/headless_app.h"

#include <system_error>

#include "engine/data_paths.h"
#include "engine/errors.h"
#include "engine/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "engine/ui/widget.h"
#include "engine/ui/scroll_view.h"

namespace engine {

AppOptions HeadlessApp::DefaultOptions() {
  AppOptions options;
  options.logToStderr = false;
  options.urlOpening = UrlOpening::Record;
  options.maximumDeltaTime = 0;
  return options;
}

HeadlessApp::Prepared HeadlessApp::Prepare(AppOptions options) {
  Prepared prepared;
  // Only a folder made here is recorded in temporaryDir, so a folder supplied by the caller is
  // never deleted.
  if (!options.dataDir) {
    options.dataDir = DataPaths::MakeTemporaryDir("skyhop-headless");
    prepared.temporaryDir = options.dataDir;
  }
  prepared.options = std::move(options);
  return prepared;
}

HeadlessApp::HeadlessApp(AppOptions options) : HeadlessApp(Prepare(std::move(options))) {}

// The try covers the base-class constructor too. Reaching the end of the handler rethrows the
// failure by language rule, so the caller still sees it.
HeadlessApp::HeadlessApp(Prepared prepared) try : App(std::move(prepared.options)) {
  temporaryDir_ = prepared.temporaryDir;
} catch (...) {
  // The app never came up (another one is running, the data folder is
  // unusable): the temporary folder made for it goes too.
  if (prepared.temporaryDir) DataPaths::RemoveTemporaryDir(*prepared.temporaryDir);
}

HeadlessApp::~HeadlessApp() {
  Shutdown();
  if (temporaryDir_) DataPaths::RemoveTemporaryDir(*temporaryDir_);
}

void HeadlessApp::RunFrames(int count) {
  for (int i = 0; i < count; ++i) RunFrame();
}

void HeadlessApp::Advance(double seconds) {
  // Tolerance so that summing 1/60 steps does not add a sliver frame.
  constexpr double kEpsilon = 1e-9;
  double remaining = seconds;
  while (remaining > kEpsilon) {
    // With 1/60 s frames, Advance(0.04) runs two full frames and one of about 0.0067 s.
    const double step = remaining < frameSeconds_ + kEpsilon ? remaining : frameSeconds_;
    App::RunFrame(step);
    remaining -= step;
  }
}

bool HeadlessApp::Click(std::string_view objectName) {
  std::optional<Vector2> point = ClickPoint(objectName);
  if (!point) return false;
  ClickAt(*point);
  return true;
}

std::optional<Vector2> HeadlessApp::ClickPoint(std::string_view objectName) const {
  GameObject* object = const_cast<HeadlessApp*>(this)->GetScene().Find(objectName);
  if (!object) {
    Log::Warning("HeadlessApp: Click: no active object named '" + std::string(objectName) + "'");
    return std::nullopt;
  }
  const auto* rt = object->GetComponent<RectTransform>();
  if (!rt) {
    Log::Warning("HeadlessApp: Click: '" + std::string(objectName) + "' has no RectTransform");
    return std::nullopt;
  }
  // Aim at the visible part: inside the canvas and the enclosing scroll views.
  Rect target = rt->ScreenRect().Intersect(kCanvasRect);
  // Starts at the parent: a ScrollView on the object itself does not clip its own rect.
  for (const GameObject* o = object->Parent(); o; o = o->Parent()) {
    if (const auto* view = o->GetComponent<ScrollView>(); view && view->Enabled()) {
      target = target.Intersect(view->ScreenRect());
    }
  }
  if (target.Empty()) {
    Log::Warning("HeadlessApp: Click: '" + std::string(objectName) + "' is not on screen");
    return std::nullopt;
  }
  return target.Center();
}

void HeadlessApp::ClickAt(Vector2 point) {
  GetInput().QueuePointerMove(point);
  GetInput().QueuePointerDown(point);
  GetInput().QueuePointerUp(point);
  RunFrame();
}

void HeadlessApp::PressKey(Key key) {
  GetInput().QueueKeyDown(key);
  RunFrame();
  // Queued after the frame, so the key still reads as held once PressKey returns. A second
  // PressKey applies this release first and therefore registers a new press.
  GetInput().QueueKeyUp(key);
}

std::optional<std::string> HeadlessApp::TextOf(std::string_view objectName) const {
  GameObject* object = const_cast<HeadlessApp*>(this)->GetScene().Find(objectName);
  if (!object) return std::nullopt;
  const TextLabel* label = object->GetComponentInChildren<TextLabel>();
  if (!label) return std::nullopt;
  return label->text;
}

}  // namespace engine

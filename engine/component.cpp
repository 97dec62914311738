/*
 * Ties a component to the scene it lives in: timers and routines are reached through the owning
 * object and filed under InstanceId(). While object_ is null, calls that need the object throw
 * SceneError, whereas cancelling and stopping do nothing and queries such as IsInvoking answer
 * false. Message handlers are kept in the component itself and work without an object.
 */
#include "engine/component.h"

#include <typeinfo>

#include "engine/app.h"
#include "engine/demangle.h"
#include "engine/errors.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace engine {

Component::Component() = default;

// A copy keeps only the enabled flag: identity, lifecycle, timers, routines
// and message methods belong to the original.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() {
  // The scene cancels timers and routines when it destroys a component; this
  // covers components freed without that (a template, a failed Instantiate),
  // so nothing can ever call into a freed component.
  if (object_) {
    // Follows object_ to its scene and app, so all three must still be alive when an attached
    // component is freed.
    App& app = object_->GetScene().GetApp();
    app.GetTimers().CancelAll(InstanceId());
    app.GetRoutines().StopAll(InstanceId());
  }
}

GameObject& Component::GetGameObject() const {
  if (!object_) throw SceneError("component " + TypeName() + " is not attached to an object");
  return *object_;
}

Transform& Component::GetTransform() const { return GetGameObject().GetTransform(); }

App& Component::GetApp() const { return GetGameObject().GetScene().GetApp(); }

const std::string& Component::Name() const { return GetGameObject().Name(); }

bool Component::CompareTag(std::string_view tag) const { return GetGameObject().CompareTag(tag); }

// typeid yields the most derived type, except while this base class is being constructed or
// destroyed, when it names Component itself.
const std::string& Component::TypeName() const { return engine::TypeNameOf(typeid(*this)); }

// An unchanged value returns early, so the scene hears only of real changes. The flag is set
// before the call so that OnEnabledChanged sees the new state.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (object_) object_->GetScene().OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && object_ && object_->ActiveInHierarchy();
}

// The key is what CancelInvoke and IsInvoking look for later. Throws SceneError when the component
// is not attached.
void Component::Invoke(std::string key, std::function<void()> fn, double seconds) {
  GetApp().GetTimers().Schedule(InstanceId(), TypeName(), std::move(key), std::move(fn), seconds);
}

void Component::InvokeRepeating(std::string key, std::function<void()> fn, double firstSeconds,
                                double everySeconds) {
  // A negative interval is passed on as 0; the first delay goes on as given.
  GetApp().GetTimers().Schedule(InstanceId(), TypeName(), std::move(key), std::move(fn),
                                firstSeconds, everySeconds < 0 ? 0 : everySeconds);
}

void Component::CancelInvoke(std::string_view key) {
  // Tests object_ first because GetApp() would throw on an unattached component.
  if (object_) GetApp().GetTimers().Cancel(InstanceId(), key);
}

void Component::CancelInvoke() {
  if (object_) GetApp().GetTimers().CancelAll(InstanceId());
}

bool Component::IsInvoking(std::string_view key) const {
  return object_ && GetApp().GetTimers().IsScheduled(InstanceId(), key);
}

// An unattached component throws here, while an inactive object or a destroyed component gives a
// warning and an empty handle. The enabled flag is not consulted, so a disabled component can
// still start a routine.
RoutineHandle Component::StartRoutine(Routine routine) {
  GameObject& object = GetGameObject();
  if (!object.ActiveInHierarchy() || destroyed_) {
    Log::Warning("Routine of " + TypeName() + " not started: object '" + object.Name() +
                 "' is inactive");
    return {};
  }
  return GetApp().GetRoutines().Start(InstanceId(), TypeName(), std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (object_) GetApp().GetRoutines().Stop(handle);
}

void Component::StopAllRoutines() {
  if (object_) GetApp().GetRoutines().StopAll(InstanceId());
}

// Registering a method name again replaces its earlier handler.
void Component::RegisterMessage(std::string method, MessageHandler handler) {
  messages_[std::move(method)] = std::move(handler);
}

void Component::UnregisterMessage(const std::string& method) { messages_.erase(method); }

// The pointer leads into messages_, so it must not be used after that method is unregistered.
const MessageHandler* Component::FindMessage(const std::string& method) const {
  auto it = messages_.find(method);
  return it == messages_.end() ? nullptr : &it->second;
}

// Reached when a derived type has no override; throwing keeps a copy from silently losing the
// derived part.
std::unique_ptr<Component> Component::Clone() const {
  throw CloneError("component " + TypeName() +
                   " cannot be copied: derive it from engine::Cloneable to use it in templates");
}

}  // namespace engine

#pragma once
// Component: behaviour attached to a GameObject. The scene calls its
// lifecycle methods in this order:
//
//   Awake      once, when the object is first active in the hierarchy
//              (at AddComponent or Instantiate, or when it is activated later)
//   OnEnable   whenever it becomes enabled and its object active
//   Start      once, before its first Update (in the Start/Update step of the
//              first frame in which it is enabled and active)
//   Update     every frame while enabled and active
//   OnDisable  whenever it stops being enabled-and-active (also before destruction)
//   OnDestroy  once, when destroyed (only if Awake ran)
//
// OnTriggerEnter2D is sent by the physics system after its step, through the
// scene, to every component of an active object whose collider entered a
// trigger contact (enabled or not). OnApplicationQuit is sent once at
// shutdown.
//
// A component owns its timers (Invoke...), routines (StartRoutine) and
// message methods (RegisterMessage): all of them end with the component. A
// failure thrown out of any of these is caught by the engine and logged at
// level Exception; the frame goes on.
//
// Components that appear in object templates implement Clone (derive from
// Cloneable<T> to get it from the copy constructor). The copy constructor of
// Component copies only the enabled flag: timers, routines, message methods
// and lifecycle state belong to the original.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"

namespace engine {

class App;
class GameObject;
class Transform;
class Collider2D;  // defined by the physics module
class CloneContext;

/// A handler of a message method: receives the message text.
using MessageHandler = std::function<void(const std::string&)>;

class Component : public Object {
 public:
  Component();
  Component(const Component& other);
  ~Component() override;

  /// The object this component is attached to.
  engine::GameObject& GetGameObject() const;
  /// Shortcut for the object's transform.
  engine::Transform& GetTransform() const;
  /// The app whose scene holds this component.
  engine::App& GetApp() const;
  /// The object's name (shortcut).
  const std::string& Name() const;
  /// True once the component is attached to an object.
  bool Attached() const { return object_ != nullptr; }
  /// The component's C++ type name, e.g. "skyhop::PlayerController" (used in
  /// log lines and stack texts; computed once per type).
  const std::string& TypeName() const;
  /// True when the object's tag equals `tag` (exact).
  bool CompareTag(std::string_view tag) const;

  /// The enabled flag; a disabled component gets no Start/Update.
  bool Enabled() const { return enabled_; }
  /// Changes the flag; OnEnable/OnDisable run at once when the object is active.
  void SetEnabled(bool enabled);
  /// Enabled and the object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  /// First component of type T on the same object, or nullptr.
  template <class T>
  T* GetComponent() const;

  // --- timers (game time; cancelled when the component is destroyed) ---
  /// Runs `fn` once after `seconds` of game time (at least one frame later).
  /// Several timers may share a key.
  void Invoke(std::string key, std::function<void()> fn, double seconds);
  /// Runs `fn` after `firstSeconds` and then every `everySeconds`. The
  /// schedule is kept exactly (no drift): each due time is the previous due
  /// time plus the period, so a long frame fires every period that passed.
  /// `everySeconds` <= 0 fires once per frame.
  void InvokeRepeating(std::string key, std::function<void()> fn, double firstSeconds,
                       double everySeconds);
  /// Cancels every timer of this component with `key`.
  void CancelInvoke(std::string_view key);
  /// Cancels every timer of this component.
  void CancelInvoke();
  /// True when a timer with `key` is pending.
  bool IsInvoking(std::string_view key) const;

  // --- routines (stopped when the component is destroyed or its object is
  // deactivated) ---
  /// Starts `routine`: it runs at once until its first wait. On an inactive
  /// object nothing starts (warning logged) and the handle is empty.
  RoutineHandle StartRoutine(Routine routine);
  /// Calls `make` (a lambda returning a Routine, usually a coroutine lambda)
  /// and starts the routine it returns; the callable (its captures) lives as
  /// long as the coroutine frame. Use this for capturing lambdas:
  ///   StartRoutine([this, n]() -> Routine { co_await WaitSeconds{n}; ... });
  template <class F>
    requires(std::is_invocable_r_v<Routine, std::decay_t<F>&> &&
             !std::is_same_v<std::decay_t<F>, Routine>)
  RoutineHandle StartRoutine(F&& make) {
    auto callable = std::make_shared<std::decay_t<F>>(std::forward<F>(make));
    Routine routine = (*callable)();
    routine.KeepAlive(std::move(callable));
    return StartRoutine(std::move(routine));
  }
  /// Stops one routine of this component (its frame is destroyed; it never resumes).
  void StopRoutine(RoutineHandle handle);
  /// Stops every routine of this component.
  void StopAllRoutines();

  // --- message methods (see Messages) ---
  /// Registers `handler` as the message method `method` of this component,
  /// replacing an earlier one with that name.
  void RegisterMessage(std::string method, MessageHandler handler);
  void UnregisterMessage(const std::string& method);
  /// The handler registered under `method`, or nullptr.
  const MessageHandler* FindMessage(const std::string& method) const;

  // --- lifecycle (override what you need) ---
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
  virtual void OnApplicationQuit() {}

  /// A copy of this component for Instantiate. The default throws CloneError;
  /// derive from Cloneable<T> for a copy made by T's copy constructor.
  virtual std::unique_ptr<Component> Clone() const;
  /// Called on each copy after a whole tree was instantiated, so references
  /// into the template tree can be pointed at the copies (`context.Map`).
  virtual void OnCloned(const CloneContext& context) { (void)context; }

  /// Lifecycle state (for the scene and tests).
  bool Awoken() const { return awoken_; }
  bool Started() const { return started_; }

 protected:
  /// Engine widgets re-point their bound listeners here (see UiEvent); runs
  /// on each copy just before OnCloned, so an OnCloned override need not
  /// call its base.
  virtual void RebindClonedListeners(const CloneContext& context) { (void)context; }
  /// Runs when AddComponent has attached this component, before its Awake:
  /// what a component needs beside it on the object is added here (a
  /// widget's RectTransform).
  virtual void OnAddedToObject() {}

 private:
  friend class GameObject;
  friend class Scene;
  engine::GameObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool started_ = false;
  bool destroyed_ = false;
  std::map<std::string, MessageHandler, std::less<>> messages_;
};

/// Gives Derived a Clone made with its copy constructor:
///   class Plane : public engine::Cloneable<Plane> { ... };
///   class Fancy : public engine::Cloneable<Fancy, Button> { ... };
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine

#include "engine/game_object.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
  return GetGameObject().template GetComponent<T>();
}
}  // namespace engine

#pragma once
// JObject: a reference to a "Java" object living in the bridge runtime. It is
// a small handle with shared ownership: copies refer to the same object, and
// the object lives while any handle (or any JValue holding one) does.
//
// An object is either an instance of a class registered in the runtime (its
// methods are the class's instance methods, its state is whatever the class's
// constructor stored) or the Java face of a `JProxy` (its methods are the
// proxy's, called by name).

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bridge/jtype.h"

namespace bridge {

class JValue;
class JProxy;

namespace detail {
struct ObjectData;
struct ProxyCore;
}  // namespace detail

/// A reference to one Java object. Never null: an absent object is
/// `std::optional<JObject>` or a null `JValue`.
class JObject {
 public:
  /// A new object of `className` without running any constructor; for the
  /// Java side (host classes) handing out objects of its own. `className`
  /// need not be registered, but only registered classes have methods.
  static JObject Create(std::string className);
  /// Same, with `state` as the object's instance state (see `State<T>()`).
  template <class T>
  static JObject Create(std::string className, std::shared_ptr<T> state) {
    JObject object = Create(std::move(className));
    object.SetState(std::move(state));
    return object;
  }

  /// The Java class name of the object; for a proxy, its interface name.
  const std::string& ClassName() const;
  /// A number unique to this object within the process (for logs).
  uint64_t Id() const;
  /// "<className>@<id>", as logs show the object.
  std::string ToString() const;
  /// True when this is the Java face of a `JProxy`.
  bool IsProxy() const;

  /// Calls the instance method `method` with `args`, asking for a result of
  /// type `R`: void (no result), bool, int32_t, int64_t, float, double,
  /// std::string (a Java null gives ""), std::optional<std::string>, JObject
  /// (a Java null raises), std::optional<JObject>, std::vector<std::string>,
  /// or JValue (any result the method declares).
  /// @throws JavaException when the method is unknown, returns nothing while a
  /// result is asked, returns another type than asked, or fails in Java.
  template <class R = void>
  R Call(const std::string& method, const std::vector<JValue>& args) const;
  /// `Call` with no arguments. (No default argument: JValue is incomplete
  /// here, and an empty vector of it cannot be made yet.)
  template <class R = void>
  R Call(const std::string& method) const;
  /// `Call<void>`: calls without asking for a result; a method that returns
  /// a value may be called this way (the value is dropped).
  void CallVoid(const std::string& method, const std::vector<JValue>& args) const;
  void CallVoid(const std::string& method) const;
  /// The untyped call under `Call`: `requested` is what the caller asks for.
  JValue Invoke(const std::string& method, const std::vector<JValue>& args, Returns requested) const;

  /// The instance state stored as `std::shared_ptr<T>`, or null when the
  /// object has none or of another type. Thread-safe.
  template <class T>
  std::shared_ptr<T> State() const {
    std::any state = AnyState();
    if (auto* typed = std::any_cast<std::shared_ptr<T>>(&state)) return *typed;
    return nullptr;
  }
  /// Replaces the instance state (normally done once, by a constructor).
  template <class T>
  void SetState(std::shared_ptr<T> state) const {
    SetAnyState(std::any(std::move(state)));
  }

  /// Identity: true when both handles refer to the same Java object.
  friend bool operator==(const JObject& a, const JObject& b) { return a.data_ == b.data_; }
  friend bool operator!=(const JObject& a, const JObject& b) { return a.data_ != b.data_; }

 private:
  friend class JProxy;
  friend class Runtime;
  explicit JObject(std::shared_ptr<detail::ObjectData> data);
  std::any AnyState() const;
  void SetAnyState(std::any state) const;
  const std::shared_ptr<detail::ProxyCore>& Proxy() const;

  std::shared_ptr<detail::ObjectData> data_;
};

}  // namespace bridge

// The call templates need the complete JValue.
#include "bridge/jvalue.h"

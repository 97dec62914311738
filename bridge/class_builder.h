#pragma once
// ClassBuilder: the registration of one Java class in the runtime, written as
// a chain:
//
//   runtime.RegisterClass("com.skyhop.host.NativeSdk")
//       .Constructor([](const JObject& self, const JArgs&) { self.SetState(std::make_shared<Sdk>()); })
//       .Method("getWallet", Returns::String, [](const JObject& self, const JArgs&) { return JValue(...); })
//       .Method("init", [](const JObject& self, const JArgs& args) { ... })   // returns nothing
//       .StaticField("currentActivity", JValue());
//
// Every step takes effect at once (under the runtime's lock) and replaces an
// earlier member of the same name; the lambdas are called later, on the
// calling thread, without any bridge lock held. Java overloads are one
// handler that looks at the argument count.

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "bridge/jobject.h"
#include "bridge/jtype.h"
#include "bridge/jvalue.h"

namespace bridge {

class Runtime;

/// Which kind of member a call reaches.
enum class CallKind {
  Static,       ///< a static method of a class
  Instance,     ///< a method of an object
  Constructor,  ///< `New`
};

/// One call as the runtime sees it; handed to fallback handlers and recorders.
struct CallSite {
  CallKind kind = CallKind::Static;
  /// The class called (for instance calls: the object's class).
  std::string className;
  /// The method; "<init>" for constructors.
  std::string method;
  /// The object called, or for constructors the object being built; absent
  /// for static calls.
  std::optional<JObject> self;
  std::vector<JValue> args;
  /// What the caller asked for (`Nothing` when no result was asked).
  Returns requested = Returns::Nothing;
};

/// A fallback's answer: what the method returns (`Nothing` for void) and the
/// value (ignored for `Nothing`).
struct Answer {
  Returns returns = Returns::Nothing;
  JValue value;
};

/// A static method: arguments in, result out (null for void methods).
using StaticMethodFn = std::function<JValue(const JArgs& args)>;
/// An instance method: the object called, arguments in, result out.
using InstanceMethodFn = std::function<JValue(const JObject& self, const JArgs& args)>;
/// A static field whose value is computed on each read (a read the Java
/// side wants to observe, such as a recorder printing it).
using StaticFieldFn = std::function<JValue()>;
/// A constructor: stores its state in the new object `self`.
using ConstructorFn = std::function<void(const JObject& self, const JArgs& args)>;
/// A catch-all for members the class does not register: answers the call, or
/// gives absent for "no such method". Constructors reach it too (its answer
/// is then ignored except for absent).
using FallbackFn = std::function<std::optional<Answer>(const CallSite& call)>;

/// The registration of one class; returned by `Runtime::RegisterClass`.
class ClassBuilder {
 public:
  /// The class being registered.
  const std::string& ClassName() const { return className_; }

  /// A static method returning a value of kind `returns` (`Nothing`: void).
  /// @throws std::invalid_argument for `Returns::Any`.
  ClassBuilder& StaticMethod(const std::string& name, Returns returns, StaticMethodFn fn);
  /// A static method returning nothing; `fn` takes (const JArgs&) and returns void.
  template <class F>
  ClassBuilder& StaticMethod(const std::string& name, F&& fn) {
    return StaticMethod(name, Returns::Nothing, StaticMethodFn([f = std::forward<F>(fn)](const JArgs& args) {
                          f(args);
                          return JValue();
                        }));
  }

  /// An instance method returning a value of kind `returns` (`Nothing`: void).
  /// @throws std::invalid_argument for `Returns::Any`.
  ClassBuilder& Method(const std::string& name, Returns returns, InstanceMethodFn fn);
  /// An instance method returning nothing; `fn` takes (const JObject&, const
  /// JArgs&) and returns void.
  template <class F>
  ClassBuilder& Method(const std::string& name, F&& fn) {
    return Method(name, Returns::Nothing,
                  InstanceMethodFn([f = std::forward<F>(fn)](const JObject& self, const JArgs& args) {
                    f(self, args);
                    return JValue();
                  }));
  }

  /// The constructor(s) of the class. A class without one cannot be `New`ed
  /// (unless its fallback answers constructors).
  ClassBuilder& Constructor(ConstructorFn fn);

  /// A static field with its initial value (replacing the current value).
  ClassBuilder& StaticField(const std::string& name, JValue value);

  /// A static field answered by `fn` on every read (called on the reading
  /// thread, without any bridge lock held); replaces a plain field of that
  /// name, and a later `StaticField` replaces it.
  ClassBuilder& StaticFieldGetter(const std::string& name, StaticFieldFn fn);

  /// The catch-all for members not registered by name (see `FallbackFn`).
  ClassBuilder& Fallback(FallbackFn fn);

 private:
  friend class Runtime;
  ClassBuilder(Runtime& runtime, std::string className) : runtime_(&runtime), className_(std::move(className)) {}

  Runtime* runtime_;
  std::string className_;
};

}  // namespace bridge

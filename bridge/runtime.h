#pragma once
// Runtime: the process-wide in-process "Java" runtime. Java classes are
// registered in it by name (static fields, static methods, constructors,
// instance methods, as lambdas); the SDK and ads client layers call them by
// name; the host stand-ins register them. A runtime over a real JVM would
// offer the same calls.
//
// Rules every call follows:
// - an unknown class raises JavaException (ClassNotFoundException), an
//   unknown method (NoSuchMethodError), an unknown static field
//   (NoSuchFieldError);
// - a method declares what it returns; asking a result of a method that
//   returns nothing, or of another kind, raises JavaException
//   (NoSuchMethodError), as the platform bridge does; calling a method that
//   returns a value without asking for one is allowed;
// - an exception thrown by a registered lambda reaches the caller as a
//   JavaException (a JavaException unchanged, anything else as
//   java.lang.RuntimeException); exceptions from proxies never do (see
//   JProxy);
// - "equals" on any object not defining it compares identity.
//
// Thread-safe: registration and calls may come from any thread. The registry
// is guarded by one mutex, never held while a lambda, proxy or log sink runs.
// The built-in Java classes (JavaBuiltins) are registered from the start.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "bridge/class_builder.h"
#include "bridge/jclass.h"
#include "bridge/jobject.h"
#include "bridge/jtype.h"
#include "bridge/jvalue.h"

namespace bridge {

namespace detail {
struct ClassEntry;
}

/// Severity of a runtime log line.
enum class LogLevel {
  Debug,  ///< a call traced while debug logging is on
  Error,  ///< a failure that could not be handed to anyone (a proxy threw)
};

/// The in-process Java runtime. One per process (`Instance()`); tests reset it
/// through bridge/runtime_testing.h.
class Runtime {
 public:
  /// Receives the runtime's log lines. Called without any bridge lock held,
  /// possibly on a foreign thread; must not throw.
  using LogSink = std::function<void(LogLevel level, const std::string& line)>;

  /// The process runtime, created on first use and never destroyed (Java
  /// threads of the host may still call in while the process exits).
  static Runtime& Instance();

  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // ---- registration -------------------------------------------------------

  /// Registers `className`, or continues the registration of a class already
  /// there (members given now are added or replaced).
  ClassBuilder RegisterClass(const std::string& className);
  /// True when `className` is registered.
  bool HasClass(const std::string& className) const;
  /// Removes `className` and all its members; objects of it keep existing but
  /// their calls then fail as calls of an unknown method. No-op if absent.
  void UnregisterClass(const std::string& className);

  // ---- calls ----------------------------------------------------------------

  /// Calls the static `method` of `className`; see the file comment.
  JValue InvokeStatic(const std::string& className, const std::string& method, const JArgs& args,
                      Returns requested);
  /// Calls `method` on `object` (a registered class's instance or a proxy).
  JValue Invoke(const JObject& object, const std::string& method, const JArgs& args, Returns requested);

  /// Typed static call; `R` as in `JObject::Call`.
  template <class R = void>
  R CallStatic(const std::string& className, const std::string& method, const JArgs& args = {}) {
    if constexpr (std::is_void_v<R>) {
      InvokeStatic(className, method, args, Returns::Nothing);
    } else {
      return JResult<R>::From(InvokeStatic(className, method, args, JResult<R>::kind));
    }
  }
  /// Static call asking for no result.
  void CallStaticVoid(const std::string& className, const std::string& method, const JArgs& args = {}) {
    InvokeStatic(className, method, args, Returns::Nothing);
  }
  /// Typed instance call; `R` as in `JObject::Call`.
  template <class R = void>
  R Call(const JObject& object, const std::string& method, const JArgs& args = {}) {
    if constexpr (std::is_void_v<R>) {
      Invoke(object, method, args, Returns::Nothing);
    } else {
      return JResult<R>::From(Invoke(object, method, args, JResult<R>::kind));
    }
  }
  /// Instance call asking for no result.
  void CallVoid(const JObject& object, const std::string& method, const JArgs& args = {}) {
    Invoke(object, method, args, Returns::Nothing);
  }

  /// Constructs an object of `className` with `args`.
  /// @throws JavaException for an unknown class, a class without constructor,
  /// or a failing constructor.
  JObject New(const std::string& className, const JArgs& args = {});

  /// The value of the static field; @throws JavaException for an unknown
  /// class or field.
  JValue GetStaticValue(const std::string& className, const std::string& field) const;
  /// Typed static field read; `T` as in `JObject::Call`.
  template <class T>
  T GetStatic(const std::string& className, const std::string& field) const {
    return JResult<T>::From(GetStaticValue(className, field));
  }
  /// Sets (or creates) a static field; @throws JavaException for an unknown class.
  void SetStatic(const std::string& className, const std::string& field, JValue value);

  /// The "java.lang.Class" object for `className` (see `JClass::ClassObject`).
  JObject ClassObject(const std::string& className);

  // ---- diagnostics ----------------------------------------------------------

  /// Switches the tracing of every call (one Debug line per call with its
  /// arguments and result) on or off. Off by default. Arguments may carry
  /// player tokens: leave it off outside local debugging.
  void SetDebugLogging(bool enabled);
  bool DebugLogging() const;
  /// Replaces the log sink; an empty sink restores the default (stderr).
  void SetLogSink(LogSink sink);
  /// Sends one line to the log sink (used by proxies and built-ins).
  void Log(LogLevel level, const std::string& line) const;

  /// Restores the state of a new runtime (internal; see runtime_testing.h).
  void ResetForTesting();

 private:
  friend class ClassBuilder;
  Runtime();
  ~Runtime();
  std::shared_ptr<detail::ClassEntry> FindClass(const std::string& className) const;
  std::shared_ptr<detail::ClassEntry> EntryForUpdate(const std::string& className);
  JValue InvokeProxy(const JObject& object, const std::string& method, const JArgs& args, Returns requested);
  void Trace(const CallSite& call, const JValue* result) const;

  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<detail::ClassEntry>> classes_;
  std::map<std::string, JObject> classObjects_;
  std::atomic<bool> debugLogging_{false};
  std::shared_ptr<const LogSink> sink_;
};

}  // namespace bridge

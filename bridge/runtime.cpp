/*
 * Routes calls by class and method name to registered C++ functions, to a class's fallback or to a
 * proxy, and keeps the table of classes behind one mutex. A call copies shared pointers to what it
 * needs under the lock, releases it, and only then runs foreign code, so that code may call the
 * bridge again. For class members, the declared result kind is checked against the requested one,
 * the value is made to fit the declared kind, and the finished call is traced. Proxy calls take
 * their own path, where exceptions from the proxy method are logged and answered with null.
 */
#include "bridge/runtime.h"

#include <exception>
#include <iostream>
#include <utility>

#include "bridge/java_builtins.h"
#include "bridge/java_exception.h"
#include "bridge/jproxy.h"
#include "bridge/runtime_internals.h"

namespace bridge {

namespace {

// Method name that a fallback sees in the CallSite of a constructor call.
constexpr const char* kConstructorName = "<init>";

std::string Qualified(const std::string& className, const std::string& method) { return className + "." + method; }

// A lambda's failure as the Java caller sees it.
template <class F>
auto CallUser(F&& fn) -> decltype(fn()) {
  // JavaException is caught first so that it keeps its own exception class; the later handlers
  // would wrap it as a runtime failure.
  try {
    return fn();
  } catch (const JavaException&) {
    throw;
  } catch (const std::exception& e) {
    throw JavaException(JavaException::Runtime, e.what());
  } catch (...) {
    throw JavaException(JavaException::Runtime, "unknown failure");
  }
}

// Whether a caller asking `requested` may call a method declared `declared`.
void CheckResultAsked(const std::string& name, Returns declared, Returns requested) {
  // A call that asks for no result may reach a method of any kind; its value is dropped later.
  if (requested == Returns::Nothing) return;
  if (declared == Returns::Nothing) {
    throw JavaException(JavaException::NoSuchMethod,
                        name + " returns void; a " + std::string(ReturnsName(requested)) + " result was asked");
  }
  // Kinds must match exactly here, as in a Java method signature: a method declared int cannot be
  // called as long, although the value itself would widen.
  if (requested == Returns::Any || requested == declared) return;
  throw JavaException(JavaException::NoSuchMethod, name + " returns " + std::string(ReturnsName(declared)) + "; a " +
                                                       std::string(ReturnsName(requested)) + " result was asked");
}

// `value` as a value of kind `kind`: references may be null, numbers widen.
JValue Conform(const JValue& value, Returns kind) {
  // Reads the value with its typed getter and wraps it again, so the kind really changes: int 5
  // for a declared long becomes 5L, while a long for a declared int throws.
  switch (kind) {
    case Returns::Nothing: return JValue();
    case Returns::Any: return value;
    case Returns::Bool: return JValue(value.AsBool());
    case Returns::Int: return JValue(value.AsInt());
    case Returns::Long: return JValue(value.AsLong());
    case Returns::Float: return JValue(value.AsFloat());
    case Returns::Double: return JValue(value.AsDouble());
    case Returns::String: return JValue(value.AsOptionalString());
    // Java's Object is the top type: Strings, arrays and boxed numbers are
    // objects too. Reading one as a JObject is the caller's cast.
    case Returns::Object: return value;
    case Returns::StringArray:
      if (value.IsNull()) return value;
      // Called only for its check: it throws when the value is not a String[].
      value.AsStringArray();
      return value;
  }
  return value;
}

// A registered method gave something other than it declared: a fault of the
// Java side, reported to the caller as a Java failure.
JValue ConformResult(const std::string& name, const JValue& value, Returns declared) {
  // A mismatch surfaces as a ClassCastException that names the method. This includes a null given
  // for a primitive, which Conform itself reports as a null pointer failure.
  try {
    return Conform(value, declared);
  } catch (const JavaException& e) {
    throw JavaException(JavaException::ClassCast,
                        name + " declared " + std::string(ReturnsName(declared)) + ": " + e.Message());
  }
}

std::string ArgsText(const JArgs& args) {
  std::string text;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) text += ", ";
    text += args[i].ToString();
  }
  return text;
}

void DefaultSink(LogLevel level, const std::string& line) {
  std::cerr << (level == LogLevel::Error ? "[bridge] error: " : "[bridge] ") << line << '\n';
}

}  // namespace

Runtime& Runtime::Instance() {
  // Never destroyed: foreign threads may call in while statics are torn down.
  static Runtime* runtime = new Runtime();
  return *runtime;
}

// Works on *this because Instance() is still initializing its static at this point, and calling it
// again from here would re-enter that initialization.
Runtime::Runtime() { JavaBuiltins::Register(*this); }

Runtime::~Runtime() = default;

// ---- registration ---------------------------------------------------------------

ClassBuilder Runtime::RegisterClass(const std::string& className) {
  {
    // An existing entry is kept with its members; only an unknown name gets a new one.
    std::lock_guard<std::mutex> lock(mutex_);
    EntryForUpdate(className);
  }
  return ClassBuilder(*this, className);
}

bool Runtime::HasClass(const std::string& className) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return classes_.count(className) != 0;
}

void Runtime::UnregisterClass(const std::string& className) {
  std::shared_ptr<detail::ClassEntry> removed;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = classes_.find(className);
    if (it == classes_.end()) return;
    // Removal does not cut off a running call: it holds its own pointer to the method entry or
    // fallback.
    removed = std::move(it->second);
    classes_.erase(it);
  }
  // The lambdas (and what they captured) are released outside the lock.
}

// The caller must hold mutex_. The returned pointer keeps the entry alive, but its maps may be
// read only under the lock.
std::shared_ptr<detail::ClassEntry> Runtime::FindClass(const std::string& className) const {
  auto it = classes_.find(className);
  return it == classes_.end() ? nullptr : it->second;
}

std::shared_ptr<detail::ClassEntry> Runtime::EntryForUpdate(const std::string& className) {
  // The caller must hold mutex_. operator[] inserts a null pointer for a new name, which the next
  // line fills, so lookups elsewhere do not meet a null entry.
  auto& entry = classes_[className];
  if (!entry) entry = std::make_shared<detail::ClassEntry>();
  return entry;
}

// ---- calls ----------------------------------------------------------------------

JValue Runtime::InvokeStatic(const std::string& className, const std::string& method, const JArgs& args,
                             Returns requested) {
  const std::string name = Qualified(className, method);
  std::shared_ptr<const detail::StaticMethodEntry> entry;
  std::shared_ptr<const FallbackFn> fallback;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = FindClass(className);
    if (!found) throw JavaException(JavaException::ClassNotFound, className);
    auto it = found->staticMethods.find(method);
    if (it != found->staticMethods.end()) {
      // A registered member wins; the fallback is consulted only when the name is missing.
      entry = it->second;
    } else {
      fallback = found->fallback;
    }
  }
  CallSite site{CallKind::Static, className, method, std::nullopt, args, requested};
  JValue result;
  if (entry) {
    // Checked before the function runs, so a call with the wrong result kind has no side effects.
    CheckResultAsked(name, entry->returns, requested);
    JValue raw = CallUser([&] { return entry->fn(args); });
    result = ConformResult(name, raw, entry->returns);
  } else {
    std::optional<Answer> answer;
    // A fallback has to run first, because its answer carries the declared kind. It may therefore
    // have acted, for instance recorded the call, even if the check below throws.
    if (fallback) answer = CallUser([&] { return (*fallback)(site); });
    if (!answer) throw JavaException(JavaException::NoSuchMethod, name);
    // Any is resolved from the value: an answer holding int 5 counts as declared int. An Any
    // answer holding null counts as void, so asking it for a result throws.
    Returns declared = answer->returns == Returns::Any ? ReturnsOf(answer->value.Type()) : answer->returns;
    CheckResultAsked(name, declared, requested);
    result = ConformResult(name, answer->value, declared);
  }
  // Done after the conversion, so a value that does not fit its declared kind is reported even
  // when the caller ignores the result.
  if (requested == Returns::Nothing) result = JValue();
  Trace(site, &result);
  return result;
}

JValue Runtime::Invoke(const JObject& object, const std::string& method, const JArgs& args, Returns requested) {
  if (object.IsProxy()) return InvokeProxy(object, method, args, requested);
  const std::string& className = object.ClassName();
  const std::string name = Qualified(className, method);
  std::shared_ptr<const detail::InstanceMethodEntry> entry;
  std::shared_ptr<const FallbackFn> fallback;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Unlike a static call, an instance call on an unregistered class does not fail here: equals
    // still works, and other names end as NoSuchMethodError.
    if (auto found = FindClass(className)) {
      auto it = found->methods.find(method);
      if (it != found->methods.end()) {
        entry = it->second;
      } else {
        fallback = found->fallback;
      }
    }
  }
  CallSite site{CallKind::Instance, className, method, object, args, requested};
  JValue result;
  if (entry) {
    CheckResultAsked(name, entry->returns, requested);
    JValue raw = CallUser([&] { return entry->fn(object, args); });
    result = ConformResult(name, raw, entry->returns);
  } else {
    std::optional<Answer> answer;
    if (fallback) answer = CallUser([&] { return (*fallback)(site); });
    if (answer) {
      Returns declared = answer->returns == Returns::Any ? ReturnsOf(answer->value.Type()) : answer->returns;
      CheckResultAsked(name, declared, requested);
      result = ConformResult(name, answer->value, declared);
    } else if (method == "equals" && args.size() == 1) {
      // java.lang.Object.equals: identity.
      CheckResultAsked(name, Returns::Bool, requested);
      // Null or a non-object argument gives false. The type test comes first because AsObject
      // would throw for them. This built-in answer is used only when neither a registered method
      // nor the fallback gave one.
      result = JValue(args[0].Type() == JType::Object && args[0].AsObject() == object);
    } else {
      throw JavaException(JavaException::NoSuchMethod, name);
    }
  }
  if (requested == Returns::Nothing) result = JValue();
  Trace(site, &result);
  return result;
}

JValue Runtime::InvokeProxy(const JObject& object, const std::string& method, const JArgs& args,
                            Returns requested) {
  const std::string name = Qualified(object.ClassName(), method);
  CallSite site{CallKind::Instance, object.ClassName(), method, object, args, requested};
  const std::shared_ptr<detail::ProxyCore>& core = object.Proxy();
  // Enter gives null once the proxy is detached. After a non-null result, Leave must run exactly
  // once on each path out, because Detach waits for calls that are still inside.
  JProxy* proxy = core->Enter();
  if (proxy == nullptr) {
    Log(LogLevel::Error, "call of " + name + " on a released proxy: ignored");
    Trace(site, nullptr);
    return JValue();
  }
  JValue raw;
  // Whatever the proxy throws stays on this side: the caller is a Java thread
  // that has no way to handle a C++ failure.
  try {
    raw = proxy->Invoke(method, args);
  } catch (const std::exception& e) {
    // Leaving comes before logging, so a slow log sink does not hold up a thread that waits in
    // Detach.
    core->Leave();
    Log(LogLevel::Error, "proxy method " + name + " failed: " + e.what());
    Trace(site, nullptr);
    return JValue();
  } catch (...) {
    core->Leave();
    Log(LogLevel::Error, "proxy method " + name + " failed");
    Trace(site, nullptr);
    return JValue();
  }
  core->Leave();
  // A proxy declares no kinds, so its value is fitted directly to what the caller asked: int 5
  // returned to a call asking long gives 5L.
  JValue result = requested == Returns::Nothing ? JValue() : Conform(raw, requested);
  Trace(site, &result);
  return result;
}

JObject Runtime::New(const std::string& className, const JArgs& args) {
  std::shared_ptr<const ConstructorFn> constructor;
  std::shared_ptr<const FallbackFn> fallback;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = FindClass(className);
    if (!found) throw JavaException(JavaException::ClassNotFound, className);
    constructor = found->constructor;
    fallback = found->fallback;
  }
  // The object exists before its constructor runs, since the constructor function and the CallSite
  // both receive it. If the constructor throws, the object is not returned.
  JObject object(detail::NewObjectData(className));
  CallSite site{CallKind::Constructor, className, kConstructorName, object, args, Returns::Object};
  if (constructor) {
    CallUser([&] { (*constructor)(object, args); });
  } else {
    std::optional<Answer> answer;
    if (fallback) answer = CallUser([&] { return (*fallback)(site); });
    // Only the presence of an answer counts; its value and kind are ignored, so an answer
    // declaring nothing accepts the construction.
    if (!answer) throw JavaException(JavaException::NoSuchMethod, Qualified(className, kConstructorName));
  }
  JValue result(object);
  Trace(site, &result);
  return object;
}

JValue Runtime::GetStaticValue(const std::string& className, const std::string& field) const {
  std::shared_ptr<const StaticFieldFn> getter;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = FindClass(className);
    if (!found) throw JavaException(JavaException::ClassNotFound, className);
    auto it = found->staticFields.find(field);
    // A stored value wins over a getter of the same name. It is copied out while the lock is still
    // held.
    if (it != found->staticFields.end()) return it->second;
    auto computed = found->staticFieldGetters.find(field);
    if (computed == found->staticFieldGetters.end()) {
      throw JavaException(JavaException::NoSuchField, Qualified(className, field));
    }
    getter = computed->second;
  }
  // The getter runs without the lock, so it may use the runtime itself.
  return CallUser([&] { return (*getter)(); });
}

void Runtime::SetStatic(const std::string& className, const std::string& field, JValue value) {
  JValue old;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = FindClass(className);
    if (!found) throw JavaException(JavaException::ClassNotFound, className);
    // Creates the field if it is missing. The old value is moved to a variable declared outside
    // the locked block, so whatever it referred to is released after the unlock.
    old = std::exchange(found->staticFields[field], std::move(value));
  }
}

JObject Runtime::ClassObject(const std::string& className) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = classObjects_.find(className);
  // One object is kept per class name, because objects compare by identity and two requests for
  // the same class must give equal results. The name need not be registered.
  if (it != classObjects_.end()) return it->second;
  JObject object = JObject::Create(JClass::ClassClassName, std::make_shared<detail::ClassObjectName>(
                                                                detail::ClassObjectName{className}));
  classObjects_.emplace(className, object);
  return object;
}

// ---- diagnostics ----------------------------------------------------------------

void Runtime::SetDebugLogging(bool enabled) { debugLogging_.store(enabled, std::memory_order_relaxed); }

// Relaxed order is enough, as the flag guards no other data; a thread may notice a change slightly
// late.
bool Runtime::DebugLogging() const { return debugLogging_.load(std::memory_order_relaxed); }

void Runtime::SetLogSink(LogSink sink) {
  // An empty function becomes a null pointer, which makes Log use the default sink.
  auto shared = sink ? std::make_shared<const LogSink>(std::move(sink)) : nullptr;
  std::lock_guard<std::mutex> lock(mutex_);
  sink_ = std::move(shared);
}

void Runtime::Log(LogLevel level, const std::string& line) const {
  std::shared_ptr<const LogSink> sink;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Copied so that the sink runs without the lock: it may log or call the bridge itself, and
    // replacing it meanwhile does not destroy it under this call.
    sink = sink_;
  }
  try {
    if (sink) {
      (*sink)(level, line);
    } else {
      DefaultSink(level, line);
    }
  } catch (...) {
    // A failing sink must not turn a log line into a failure of the call.
  }
}

void Runtime::Trace(const CallSite& call, const JValue* result) const {
  // Tested first, so no argument text is built while debug logging is off.
  if (!DebugLogging()) return;
  std::string line = "call ";
  if (call.self && call.kind == CallKind::Instance) {
    line += call.self->ToString() + "." + call.method;
  } else {
    line += Qualified(call.className, call.method);
  }
  line += "(" + ArgsText(call.args) + ")";
  // A null pointer marks a failed call, while a Java null result arrives as a pointer to a null
  // JValue and prints as "-> null" if a result was asked.
  if (result == nullptr) {
    line += " failed";
  } else if (call.requested != Returns::Nothing) {
    line += " -> " + result->ToString();
  }
  Log(LogLevel::Debug, line);
}

void Runtime::ResetForTesting() {
  // These locals take over the old contents and are destroyed at the end of the function, so
  // captured state is released without the lock held.
  std::map<std::string, std::shared_ptr<detail::ClassEntry>> classes;
  std::map<std::string, JObject> classObjects;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    classes.swap(classes_);
    classObjects.swap(classObjects_);
    sink_.reset();
  }
  debugLogging_.store(false);
  // The swap removed the built-in classes too, so they are added again. This has to follow the
  // unlock, because RegisterClass takes the same non-recursive mutex.
  JavaBuiltins::Register(*this);
}

}  // namespace bridge

/*
 * Answers bridge calls from scripts and keeps a list of them for tests to inspect. Record installs
 * a fallback on a class in the process runtime; a call that no registered member takes reaches
 * AnswerCall, which appends it to the list, picks a script and returns its answer. The list and
 * the scripts sit in one shared block under one mutex, and the fallbacks link to it weakly, so
 * they can outlive the recorder without touching freed state.
 */
#include "bridge/recording_runtime.h"

#include <map>
#include <stdexcept>
#include <mutex>
#include <utility>

#include "bridge/java_exception.h"
#include "bridge/runtime.h"

namespace bridge {

namespace {

// Class part of the script key that stands for every recorded class; AnswerCall tries it after the
// call's own class.
constexpr const char* kAnyClass = "";

}  // namespace

std::string RecordedCall::ToString() const {
  // A constructor call has a target too, but is shown by class name, as in com.x.Y.<init>().
  std::string text = (target && kind == CallKind::Instance) ? target->ToString() : className;
  text += "." + method + "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) text += ", ";
    text += args[i].ToString();
  }
  text += ")";
  if (ResultAsked()) text += " -> " + std::string(ReturnsName(requested));
  return text;
}

// Kept apart from the recorder so that a call running on another thread, once it has locked its
// weak link, keeps this block alive until it has answered.
struct RecordingRuntime::Shared {
  struct Script {
    Returns returns = Returns::Nothing;
    ScriptFn fn;
    /// A scripted failure: thrown whatever result the caller asks for.
    bool failure = false;
  };
  std::mutex mutex;
  std::vector<RecordedCall> calls;
  std::map<std::pair<std::string, std::string>, Script> scripts;  // (class, or "" for any; method)
};

RecordingRuntime::RecordingRuntime() : shared_(std::make_shared<Shared>()) {}

RecordingRuntime::~RecordingRuntime() {
  // Only classes that were absent before are removed. On the others the fallback stays, and its
  // expired link makes it answer nothing.
  for (const std::string& className : registered_) Runtime::Instance().UnregisterClass(className);
}

void RecordingRuntime::Record(const std::string& className) {
  Runtime& runtime = Runtime::Instance();
  // Must be asked before RegisterClass below, which creates the entry and would make each class
  // look as if it had existed.
  if (!runtime.HasClass(className)) registered_.insert(className);
  std::weak_ptr<Shared> weak = shared_;
  runtime.RegisterClass(className).Fallback([weak](const CallSite& call) -> std::optional<Answer> {
    // A recorder that is gone answers nothing: the call is an unknown method.
    auto shared = weak.lock();
    // The runtime turns the empty answer into a NoSuchMethodError.
    if (!shared) return std::nullopt;
    return AnswerCall(shared, call);
  });
}

JObject RecordingRuntime::InstallActivity(const std::string& playerClassName, const std::string& activityClassName) {
  Record(activityClassName);
  // NewObject goes through JObject::Create instead of Runtime::New, so no constructor call reaches
  // the fallback.
  JObject activity = NewObject(activityClassName);
  Runtime& runtime = Runtime::Instance();
  if (!runtime.HasClass(playerClassName)) registered_.insert(playerClassName);
  runtime.RegisterClass(playerClassName).StaticField(CurrentActivityField, JValue(activity));
  return activity;
}

JObject RecordingRuntime::NewObject(const std::string& className) { return JObject::Create(className); }

std::optional<Answer> RecordingRuntime::AnswerCall(const std::shared_ptr<Shared>& shared, const CallSite& call) {
  // A copy, because the stored list may grow or be cleared by another thread while the scripted
  // function reads its call.
  RecordedCall recorded{call.kind, call.className, call.method, call.self, call.args, call.requested};
  std::optional<Shared::Script> script;
  {
    std::lock_guard<std::mutex> lock(shared->mutex);
    // Recorded before any script is looked up, so calls that go on to fail are in the list as
    // well.
    shared->calls.push_back(recorded);
    // Constructors are recorded but not scripted; the empty answer below is enough for
    // Runtime::New to accept them.
    if (call.kind != CallKind::Constructor) {
      auto it = shared->scripts.find({call.className, call.method});
      if (it == shared->scripts.end()) it = shared->scripts.find({kAnyClass, call.method});
      // The script is copied so that its function can run after the lock is released. It may then
      // use this recorder or call the bridge again without a deadlock, even if it is unscripted
      // meanwhile.
      if (it != shared->scripts.end()) script = it->second;
    }
  }
  if (!script) return Answer{Returns::Nothing, JValue()};
  // Only the declared kind decides whether the call is allowed; a scripted
  // function runs only for calls that may reach it.
  if (!script->failure && call.requested != Returns::Nothing && script->returns == Returns::Nothing) {
    // Declaring nothing makes the runtime's result check throw, without running the function of a
    // void method. A scripted failure also declares nothing, but skips this branch so that its own
    // exception is thrown.
    return Answer{Returns::Nothing, JValue()};
  }
  return Answer{script->returns, script->fn(recorded)};
}

void RecordingRuntime::AddScript(const std::string& className, const std::string& method, Returns returns,
                                 ScriptFn fn, bool failure) {
  // The kind is what the runtime checks a caller's request against, so it has to be definite.
  if (returns == Returns::Any) throw std::invalid_argument("a script cannot declare an 'any' result");
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->scripts[{className, method}] = Shared::Script{returns, std::move(fn), failure};
}

namespace {

// The kind a fixed scripted value declares; a null result is a String
// method returning null.
Returns DeclaredKind(const JValue& result) {
  // ReturnsOf alone would give Nothing for null and turn the script into a void method, which
  // fails when a String is asked.
  return result.IsNull() ? Returns::String : ReturnsOf(result.Type());
}

}  // namespace

void RecordingRuntime::Script(const std::string& method, JValue result) {
  Returns returns = DeclaredKind(result);
  AddScript(kAnyClass, method, returns, [result](const RecordedCall&) { return result; });
}

void RecordingRuntime::Script(const std::string& className, const std::string& method, JValue result) {
  Returns returns = DeclaredKind(result);
  AddScript(className, method, returns, [result](const RecordedCall&) { return result; });
}

void RecordingRuntime::Script(const std::string& method, Returns returns, ScriptFn fn) {
  AddScript(kAnyClass, method, returns, std::move(fn));
}

void RecordingRuntime::Script(const std::string& className, const std::string& method, Returns returns,
                              ScriptFn fn) {
  AddScript(className, method, returns, std::move(fn));
}

void RecordingRuntime::ScriptFailure(const std::string& method, const std::string& exceptionClass,
                                     const std::string& message) {
  AddScript(
      kAnyClass, method, Returns::Nothing,
      [exceptionClass, message](const RecordedCall&) -> JValue { throw JavaException(exceptionClass, message); },
      true);
}

void RecordingRuntime::Unscript(const std::string& method) {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  // The map is ordered by class first, so the entries of one method are scattered and the whole
  // map is walked. erase returns the next position, since the erased iterator is no longer usable.
  for (auto it = shared_->scripts.begin(); it != shared_->scripts.end();) {
    it = it->first.second == method ? shared_->scripts.erase(it) : std::next(it);
  }
}

std::vector<RecordedCall> RecordingRuntime::Calls() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->calls;
}

std::vector<RecordedCall> RecordingRuntime::CallsTo(const std::string& method) const {
  std::vector<RecordedCall> found;
  std::lock_guard<std::mutex> lock(shared_->mutex);
  for (const auto& call : shared_->calls) {
    if (call.method == method) found.push_back(call);
  }
  return found;
}

std::vector<RecordedCall> RecordingRuntime::CallsTo(const std::string& className, const std::string& method) const {
  std::vector<RecordedCall> found;
  std::lock_guard<std::mutex> lock(shared_->mutex);
  for (const auto& call : shared_->calls) {
    if (call.className == className && call.method == method) found.push_back(call);
  }
  return found;
}

std::vector<RecordedCall> RecordingRuntime::CallsOn(const JObject& target) const {
  std::vector<RecordedCall> found;
  std::lock_guard<std::mutex> lock(shared_->mutex);
  for (const auto& call : shared_->calls) {
    // Calls that built the target match too, as their target is the new object; static calls have
    // none.
    if (call.target && *call.target == target) found.push_back(call);
  }
  return found;
}

std::vector<std::string> RecordingRuntime::MethodNames() const {
  std::vector<std::string> names;
  std::lock_guard<std::mutex> lock(shared_->mutex);
  for (const auto& call : shared_->calls) names.push_back(call.method);
  return names;
}

std::size_t RecordingRuntime::Count() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->calls.size();
}

void RecordingRuntime::Clear() {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->calls.clear();
}

}  // namespace bridge

#pragma once
// RecordingRuntime: a stand-in for the Java side in tests. Classes made
// "recorded" answer every member they do not register themselves: each call
// (class, method, object, arguments, what result was asked) is recorded, and
// answers what the test scripted for that method, or nothing (a void method)
// when nothing was scripted. So an unscripted method asked for a string
// raises JavaException, exactly as a void Java method does, and a caller that
// retries without asking for a result is recorded twice.
//
// It works inside the process runtime, so the code under test calls the
// bridge as in production:
//
//   bridge::testing::ResetRuntime();
//   bridge::RecordingRuntime java;
//   java.InstallActivity("com.skyhop.engine.SkyhopPlayerActivity");
//   java.Script("getWallet", JValue("{...}"));
//   ... code under test ...
//   EXPECT_EQ(java.CallsTo("buyBundle").size(), 1u);
//
// Thread-safe; scripted functions run without the recorder's lock.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bridge/class_builder.h"
#include "bridge/jobject.h"
#include "bridge/jtype.h"
#include "bridge/jvalue.h"

namespace bridge {

/// One recorded call.
struct RecordedCall {
  CallKind kind = CallKind::Instance;
  std::string className;
  /// The method name; "<init>" for constructors.
  std::string method;
  /// The object called (or built); absent for static calls.
  std::optional<JObject> target;
  std::vector<JValue> args;
  /// What the caller asked for; `Nothing` when no result was asked.
  Returns requested = Returns::Nothing;

  /// True when a result was asked.
  bool ResultAsked() const { return requested != Returns::Nothing; }
  /// "com.x.Y.method("a", 5) -> String", for failure messages.
  std::string ToString() const;
};

/// Records the calls of recorded classes and answers them as scripted.
class RecordingRuntime {
 public:
  /// A scripted answer computed per call. It may throw JavaException to
  /// stand for a Java failure.
  using ScriptFn = std::function<JValue(const RecordedCall& call)>;

  /// The class of the activity made by `InstallActivity`.
  static constexpr const char* DefaultActivityClassName = "com.skyhop.host.RecordedActivity";
  /// The static field the player class exposes the activity in.
  static constexpr const char* CurrentActivityField = "currentActivity";

  /// A recorder working in the process runtime.
  RecordingRuntime();
  /// Unregisters the classes this recorder registered; classes that existed
  /// before keep their own members, and their recorded calls then fail as
  /// unknown methods. Destroy a recorder before making the next one.
  ~RecordingRuntime();
  RecordingRuntime(const RecordingRuntime&) = delete;
  RecordingRuntime& operator=(const RecordingRuntime&) = delete;

  /// Makes `className` recorded (registering it if needed). Members the class
  /// registers by name keep answering themselves and are not recorded.
  void Record(const std::string& className);
  /// Stands in for the host activity: records `activityClassName`, makes one
  /// object of it (not recorded as a call), and registers `playerClassName`
  /// with the static field "currentActivity" holding it. Returns the activity.
  JObject InstallActivity(const std::string& playerClassName,
                          const std::string& activityClassName = DefaultActivityClassName);
  /// A new object of the recorded class `className`, made without a recorded
  /// call (for handing to the code under test).
  JObject NewObject(const std::string& className);

  /// From now on `method` (of any recorded class) returns `result`; its
  /// declared kind is the kind of `result` (a null result: a String method
  /// returning null). Replaces an earlier script of the same method.
  void Script(const std::string& method, JValue result);
  /// Same, for `method` of `className` only (wins over a script for any class).
  void Script(const std::string& className, const std::string& method, JValue result);
  /// `method` (of any recorded class) answers `fn(call)`, declared as `returns`
  /// (a call asking another kind fails before `fn` runs, as in Java).
  /// @throws std::invalid_argument for `Returns::Any`.
  void Script(const std::string& method, Returns returns, ScriptFn fn);
  /// Same, for `method` of `className` only.
  void Script(const std::string& className, const std::string& method, Returns returns, ScriptFn fn);
  /// `method` (of any recorded class) fails with a Java exception
  /// `exceptionClass` carrying `message`, whatever result is asked.
  void ScriptFailure(const std::string& method, const std::string& exceptionClass, const std::string& message);
  /// Removes the scripts of `method` (for any class and per class): it
  /// returns nothing again.
  void Unscript(const std::string& method);

  /// Every recorded call, in call order.
  std::vector<RecordedCall> Calls() const;
  /// The recorded calls of `method` (any class), in order.
  std::vector<RecordedCall> CallsTo(const std::string& method) const;
  /// The recorded calls of `method` of `className`, in order.
  std::vector<RecordedCall> CallsTo(const std::string& className, const std::string& method) const;
  /// The recorded calls made on `target`, in order.
  std::vector<RecordedCall> CallsOn(const JObject& target) const;
  /// The names of the recorded calls, in order (handy for order checks).
  std::vector<std::string> MethodNames() const;
  /// Number of recorded calls.
  std::size_t Count() const;
  /// Forgets the recorded calls (scripts stay).
  void Clear();

 private:
  struct Shared;
  static std::optional<Answer> AnswerCall(const std::shared_ptr<Shared>& shared, const CallSite& call);
  void AddScript(const std::string& className, const std::string& method, Returns returns, ScriptFn fn,
                 bool failure = false);

  // Calls and scripts; the runtime's fallbacks hold only a weak link to them.
  std::shared_ptr<Shared> shared_;
  std::set<std::string> registered_;
};

}  // namespace bridge

#pragma once
// WireConsole: the script language shared by the wire console (tools/wire)
// and the game's headless script runner. One console drives one headless
// app and one SDK object:
//
//  - input lines (one JSON object each): {"prefs": {...}}, {"returns": {...}},
//    {"receiver": {...}}, {"message": "Name", "arg": text}, {"op": "Name",
//    "args": [...]}, {"frames": n}, {"advance": seconds}, {"click": "name"},
//    {"dump": "name"}, and the kinds features add with LineRegistration;
//  - output lines, in the order things happen: {"call": ...} for each native
//    call that ran (over the recording activity), {"event": ...} for each
//    raised event, {"log": ...} for each log line, {"result": ...} for
//    operations with a result, {"object": ...} for a dump, and {"error": ...}
//    for an input line the console cannot use.
//
// By default the console makes its own app and records the host activity
// (the wire console). ConsoleOptions lets it run over an app that already
// holds a scene (the game's runner), over another native side, and with
// hooks before the first line that is not prefs or returns ("wake") and
// before every frame it runs ("settle", e.g. waiting until a native side on
// another thread has answered).
//
// The console takes over process-wide state while it lives (the bridge
// runtime, `Orvex::Instance()`, the log subscription): one console at a time.

#include <functional>
#include <chrono>
#include <istream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "script/wire_operations.h"

namespace engine {
class App;
class HeadlessApp;
}

namespace wire {

class WireConsole;

/// How a console is set up.
struct ConsoleOptions {
  /// Run over this app (not owned); null: the console makes a fresh headless app.
  engine::HeadlessApp* app = nullptr;
  /// Answer the SDK's native calls with the recording activity (prints
  /// {"call": ...} lines and answers what "returns" scripted). Off when
  /// another native side is installed.
  bool recordingActivity = true;
  /// Accept {"receiver": ...} lines (off when the scene has its own receiver).
  bool receiverLine = true;
  /// Runs once when the console is built, after the SDK object was reset
  /// and before the console subscribes to its events (install a native side).
  std::function<void(WireConsole&)> setUp;
  /// Runs once before the first line that is not prefs or returns, and at
  /// the end of the input if no such line came.
  std::function<void(WireConsole&)> wake;
  /// Runs before every frame the console runs.
  std::function<void(WireConsole&)> settle;
  /// The scene's SDK reads the host activity once, before any advert is
  /// made (the game): every later read of it is the ads layer's and is
  /// printed with the ads traffic, not only while an ads operation runs.
  bool adsOwnLaterActivityReads = false;
};

/// Handles one input line of a kind a feature adds ({"java": ...}, {"tap": ...}).
using LineHandler = std::function<void(WireConsole& console, const Json& line)>;

/// Registers an input line kind by its key when the program starts. The
/// built-in kinds come first; a registered kind is tried when the line has
/// none of them.
class LineRegistration {
 public:
  LineRegistration(std::string key, LineHandler handler);
};

/// A feature's state for the life of one console (the objects it made, the
/// Java side it installed). Built when the console is (after its event
/// subscriptions), destroyed first when the console ends, newest first.
class ConsoleFeature {
 public:
  virtual ~ConsoleFeature() = default;
};
/// Registers a feature whose state every console builds.
class FeatureRegistration {
 public:
  using Factory = std::function<std::unique_ptr<ConsoleFeature>(WireConsole& console)>;
  explicit FeatureRegistration(Factory factory);
};

class WireConsole : public WireOutput {
 public:
  /// Starts a fresh SDK over a fresh runtime, writing lines to `out`.
  explicit WireConsole(std::ostream& out, ConsoleOptions options = {});
  ~WireConsole() override;
  WireConsole(const WireConsole&) = delete;
  WireConsole& operator=(const WireConsole&) = delete;

  /// Handles one input line (blank lines are ignored).
  void HandleLine(const std::string& line);
  /// Ends the input: wakes the scene if no line did.
  void Finish();
  /// True while the output takes lines. Read under the lock Emit writes
  /// under: an ads worker may be writing a line at the same time.
  bool OutputGood();

  /// Writes one line; callable from any thread (lines never interleave).
  void Emit(const Json& line) override;

  /// The app the console drives.
  engine::HeadlessApp& App() { return *app_; }
  const ConsoleOptions& Options() const { return options_; }
  /// Settles, then runs one frame.
  void RunFrame();
  /// Settles before each of `count` frames.
  void RunFrames(int count);
  /// Runs frames until `seconds` of game time have passed, settling before each.
  void Advance(double seconds);
  /// Wakes the scene now if it has not woken yet.
  void Wake();

  /// What a native method returns now (absent: it returns nothing).
  const std::map<std::string, std::optional<std::string>>& Returns() const { return returns_; }

 private:
  void InstallActivity();
  void Dispatch(const Json& input);
  void Prefs(const Json& values);
  void SetReturns(const Json& values);
  void Receiver(const Json& settings);
  void Message(const Json& line);
  void Op(const Json& line);
  void Click(const Json& name);
  void Dump(const Json& name);
  void Settle();

  std::ostream& out_;
  ConsoleOptions options_;
  std::unique_ptr<engine::HeadlessApp> ownApp_;
  engine::HeadlessApp* app_ = nullptr;
  /// Native methods that return a string (null: a Java null).
  std::map<std::string, std::optional<std::string>> returns_;
  bool woken_ = false;
  std::mutex emitMutex_;
  std::vector<std::unique_ptr<ConsoleFeature>> features_;
};

/// Runs every line of `in` through one console; returns the exit code: 0, or
/// 1 when the output could not be written (the reader went away).
/// Unties `in` from its output stream while it lives. Reading std::cin
/// would otherwise flush std::cout from the reading thread while an ads
/// worker writes a line into it under the console's lock; every line is
/// flushed as it is written, so nothing waits on the tie.
class UntiedInput {
 public:
  explicit UntiedInput(std::istream& in) : in_(in), tied_(in.tie(nullptr)) {}
  ~UntiedInput() { in_.tie(tied_); }
  UntiedInput(const UntiedInput&) = delete;
  UntiedInput& operator=(const UntiedInput&) = delete;

 private:
  std::istream& in_;
  std::ostream* tied_;
};

/// Waits, without running a frame, until the app's web work in flight has
/// finished or `limit` of real time has passed. A scripted run calls it
/// before each frame, so a transfer takes no game time however slow the
/// machine is; the limit keeps a stalled server from holding the run.
void WaitForWebWork(engine::App& app, std::chrono::milliseconds limit);

int RunWireConsole(std::istream& in, std::ostream& out, ConsoleOptions options = {});

}  // namespace wire

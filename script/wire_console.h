#pragma once
// WireConsole: the core of the wire console. One console drives one headless
// app, one SDK object and one recording host activity:
//
//  - input lines (one JSON object each): {"prefs": {...}}, {"returns": {...}},
//    {"receiver": {...}}, {"message": "Name", "arg": text}, {"op": "Name",
//    "args": [...]}, {"frames": n}, {"advance": seconds};
//  - output lines, in the order things happen: {"call": ...} for each native
//    call that ran, {"event": ...} for each raised event, {"log": ...} for
//    each log line, {"result": ...} for operations with a result, and
//    {"error": ...} for an input line the console cannot use.
//
// The console takes over process-wide state while it lives (the bridge
// runtime, `Orvex::Instance()`, the current app): one console at a time.

#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "script/wire_operations.h"

namespace engine {
class HeadlessApp;
}

namespace wire {

class WireConsole : public WireOutput {
 public:
  /// Starts a fresh SDK over a fresh runtime, writing lines to `out`.
  explicit WireConsole(std::ostream& out);
  ~WireConsole() override;
  WireConsole(const WireConsole&) = delete;
  WireConsole& operator=(const WireConsole&) = delete;

  /// Handles one input line (blank lines are ignored).
  void HandleLine(const std::string& line);

  void Emit(const Json& line) override;

  /// What a native method returns now (absent: it returns nothing).
  const std::map<std::string, std::optional<std::string>>& Returns() const { return returns_; }

 private:
  void InstallActivity();
  void Prefs(const Json& values);
  void SetReturns(const Json& values);
  void Receiver(const Json& settings);
  void Message(const Json& line);
  void Op(const Json& line);

  std::ostream& out_;
  std::unique_ptr<engine::HeadlessApp> app_;
  /// Native methods that return a string (null: a Java null).
  std::map<std::string, std::optional<std::string>> returns_;
  bool emitting_ = false;
};

/// Runs every line of `in` through one console; returns the exit code (0).
int RunWireConsole(std::istream& in, std::ostream& out);

}  // namespace wire

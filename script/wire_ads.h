#pragma once
// The ads layer in the wire console (docs/wire-ads.md): operations on
// VelmoraAds and the three ad formats, their events printed with the thread
// that raised them, and the Java side they talk to. By default that side is
// the console's recorder (every call printed as a {"java": ...} line, and
// {"java": {...}} input lines calling listener methods from a worker
// thread); SetAdsJavaSide installs another one instead, such as the host's
// ads library (`orvex_wire --ads-host`).

#include <functional>
#include <memory>

#include "bridge/jobject.h"
#include "script/wire_operations.h"

namespace engine {
class App;
}

namespace wire {

class WireConsole;

/// Installs a Java side in `app` for one console; the returned handle keeps
/// it alive and its destruction shuts it down (joining its threads).
using AdsJavaSideFactory = std::function<std::shared_ptr<void>(engine::App& app)>;
/// From now on consoles use `factory`'s Java side instead of the recorder
/// (an empty factory: the recorder again). Call before building a console.
void SetAdsJavaSide(AdsJavaSideFactory factory);

/// A "settle" hook (ConsoleOptions) that keeps game time from running ahead
/// of real time: a Java side on real-time threads (the host's ads library
/// loads an advert in a fraction of a real second) then answers within the
/// game time the input lines ask for.
std::function<void(WireConsole&)> PaceToRealTime();

/// The recorder's part of a console: records the ads classes, prints their
/// traffic and builds Java stand-ins from JSON.
class AdsRecorder {
 public:
  explicit AdsRecorder(WireOutput& out);
  ~AdsRecorder();
  AdsRecorder(const AdsRecorder&) = delete;
  AdsRecorder& operator=(const AdsRecorder&) = delete;

  /// While at least one scope is open, reads of the player class's
  /// "currentActivity" are printed too (they are the ads layer's then).
  class Scope {
   public:
    explicit Scope(AdsRecorder* recorder);
    ~Scope();

   private:
    AdsRecorder* recorder_;
  };

  /// From now on every read of "currentActivity" but the first is printed
  /// (the first is the game SDK's own).
  void PrintActivityReadsAfterFirst();

  /// Handles {"java": {"proxy": ..., "method": ..., "args": [...]}}: calls
  /// the listener method from a new thread and waits for it.
  /// @throws ArgError for a line it cannot use.
  void CallListener(const Json& call);

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace wire

#pragma once
// The native sides the game can run over on a desktop, chosen with
// --native:
//
//   script    the recording bridge: native calls run and answer only what a
//             script's "returns" lines scripted (the default of headless
//             runs; the script runner prints every call).
//   standin   an in-process stand-in that answers the start-up so the game
//             runs in a window: the consent check passes, "init" is answered
//             with the initialisation, a small catalogue and an empty
//             wallet; the configuration and English labels are served;
//             payouts update balances held in memory (nothing is stored
//             beyond prefs).
//
// A native side registers its activity class in the bridge runtime and
// points the SDK's host-activity field at it; the returned handle takes both
// out again. One native side at a time.

#include <memory>
#include <string>

namespace app {

enum class NativeSide { Script, StandIn };

/// "script" or "standin"; false for anything else.
bool ParseNativeSide(const std::string& text, NativeSide& side);

/// An installed native side; destroying it unregisters it.
class InstalledNativeSide {
 public:
  virtual ~InstalledNativeSide() = default;
};

/// A recording activity that answers nothing (script mode without a script).
std::unique_ptr<InstalledNativeSide> InstallSilentNativeSide();
/// The in-process stand-in (see above).
std::unique_ptr<InstalledNativeSide> InstallStandInNativeSide();

}  // namespace app

#pragma once
// The native sides the game can run over on a desktop, chosen with
// --native:
//
//   host      the local native side (host/native_sdk): the player's data in
//             SQLite under the data folder, the content files, and its
//             dialogs and pages drawn over the game (the window's default).
//   script    the recording bridge: native calls run and answer only what a
//             script's "returns" lines scripted (the default of headless
//             runs; the script runner prints every call).
//   standin   a small in-process stand-in that answers the start-up: the
//             consent check passes, "init" is answered with the
//             initialisation, a small catalogue and an empty wallet; the
//             configuration and English labels are served; payouts update
//             balances held in memory (nothing is stored beyond prefs).
//
// A native side registers its activity class in the bridge runtime and
// points the SDK's host-activity field at it; the returned handle takes both
// out again and must go before the app. One native side at a time.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class App;
}

namespace app {

enum class NativeSide { Script, StandIn, Host };

/// "script", "standin" or "host"; false for anything else.
bool ParseNativeSide(const std::string& text, NativeSide& side);

/// An installed native side; destroying it unregisters it.
class InstalledNativeSide {
 public:
  virtual ~InstalledNativeSide() = default;
  /// Waits until every request made so far is answered (a native side on
  /// another thread); the others answer at once.
  virtual void Settle() {}
};

/// How a native side runs.
struct NativeSideOptions {
  /// Answer every frame's requests before the frame ends (headless runs:
  /// the same frames see the same answers every time).
  bool synchronous = false;
  /// Seed of the native side's own random draws.
  std::optional<uint64_t> seed;
  /// The local native side's device name (absent: its default); another
  /// name is another device with its own local save.
  std::optional<std::string> device;
};

/// A recording activity that answers nothing (script mode without a script).
std::unique_ptr<InstalledNativeSide> InstallSilentNativeSide();
/// The in-process stand-in (see above).
std::unique_ptr<InstalledNativeSide> InstallStandInNativeSide();
/// The local native side over `app` (its data folder holds the store).
std::unique_ptr<InstalledNativeSide> InstallHostNativeSide(engine::App& app, const NativeSideOptions& options);
/// `side` over `app`; the recording bridge answers nothing here (the script
/// runner installs its own).
std::unique_ptr<InstalledNativeSide> InstallNativeSide(NativeSide side, engine::App& app,
                                                       const NativeSideOptions& options);

}  // namespace app

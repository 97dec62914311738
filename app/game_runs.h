#pragma once
// The ways the game binary runs the game scene: in a window, headless for a
// number of frames, under the autopilot (--autoplay), driven by a script
// (--script), and offscreen into a PNG (--screenshot). app/main.cpp parses
// the command line and calls one of these; tests call them directly.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/native_sides.h"
#include "engine/app.h"

namespace app {

struct RunOptions {
  engine::AppOptions app;
  NativeSide native = NativeSide::Script;
  /// The local native side's device name (--device; absent: its default).
  std::optional<std::string> device;
  /// Developer mode (--developer): the developer keys and the debug panel
  /// work, as with the setting "developerMode" true.
  bool developer = false;
};

/// The window (until it closes or the game quits, or with `frames` above 0
/// after that many frames). Returns the exit code.
int RunWindow(const RunOptions& options, int frames = 0);
/// `frames` headless frames of the game scene.
int RunHeadlessFrames(const RunOptions& options, int frames);
/// The autopilot plays for `seconds` of game time; then one summary line
/// goes to `out`:
///   {"games":n,"bestScore":n,"starsEarned":n,"tappersEarned":n,"highScore":n,"frames":n}
int RunAutoplay(const RunOptions& options, double seconds, std::ostream& out);
/// Runs the JSON lines of `in` over the game scene (the wire console's
/// language plus tap and key lines; see docs/game.md), writing the output
/// lines to `out`. With `screenshot`, `frames` more frames run after the
/// script and the last one is written there as a PNG.
int RunScript(const RunOptions& options, std::istream& in, std::ostream& out,
              const std::optional<std::filesystem::path>& screenshot, int frames);
/// `frames` frames of the game scene, the last one written as a PNG.
int RunScreenshot(const RunOptions& options, const std::filesystem::path& file, int frames);

}  // namespace app

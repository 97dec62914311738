// Skyhop Plane entry point. Without options the game opens in a window.
//
//   skyhop [--native host|standin|script] [--frames N]   the window (closing after N frames)
//   skyhop --headless [--frames N]                    N headless frames
//   skyhop --headless --autoplay SECONDS [--seed N]   the autopilot plays; one JSON summary line
//   skyhop --headless --script FILE|-                 JSON lines in, JSON lines out
//   skyhop --screenshot FILE [--frames N] [--script FILE|-]   a PNG of the game scene
//   --developer                                       the developer keys and the debug panel work
//
// Headless runs and screenshots use a fresh temporary data folder unless
// --data-dir names one, so they never touch the player's own preferences.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "app/game_runs.h"
#include "app/native_sides.h"
#include "engine/data_paths.h"
#include "engine/headless_app.h"
#include "engine/settings.h"
#include "engine/sdl/sdl_app.h"

int main(int argc, char** argv) {
  CLI::App cli{"Skyhop Plane"};
  std::string dataDir;
  std::string settingsFile;
  std::string screenshot;
  std::string script;
  std::string native;
  bool headless = false;
  int frames = 3;
  double autoplay = 0;
  std::optional<uint64_t> seed;
  std::string device;
  cli.add_option("--data-dir", dataDir, "folder for preferences and the log (default: the user data folder; "
                                        "a fresh temporary folder for headless runs)");
  // Checked below, with the same rule and exit code for every unusable file.
  cli.add_option("--settings", settingsFile, "JSON settings file with addresses and keys");
  bool developer = false;
  cli.add_flag("--developer", developer, "developer mode: the developer keys and the debug panel work "
                                         "(also the setting \"developerMode\": true)");
  cli.add_flag("--headless", headless, "run without a window");
  auto* autoplayOption = cli.add_option("--autoplay", autoplay, "headless: the autopilot plays for this many seconds "
                                                                "of game time, then prints a JSON summary")
                             ->check(CLI::Range(0.0, 86400.0));
  auto* scriptOption = cli.add_option("--script", script, "run JSON lines from FILE (- for stdin) over the game scene");
  cli.add_option("--seed", seed, "seed of the game's random numbers (same seed, same games)");
  cli.add_option("--native", native, "native side: host (the local native side), script (recording bridge) or "
                                     "standin (minimal in-process stand-in); default: host in the window, script "
                                     "headless");
  cli.add_option("--device", device, "with --native host: this computer's device name (another name is another "
                                     "device with its own local save; default: desktop)");
  cli.add_option("--screenshot", screenshot, "render offscreen and write a PNG of the game scene to this file");
  auto* framesOption = cli.add_option("--frames", frames, "frames to run (headless, or before the screenshot; "
                                                          "with --script, after the script; in the window, "
                                                          "then it closes)")
                           ->check(CLI::Range(1, 1000000));
  autoplayOption->excludes(scriptOption);
  CLI11_PARSE(cli, argc, argv);
  const bool offscreen = headless || !screenshot.empty();
  // An offscreen run keeps nothing in its temporary folder: interrupted, it
  // still removes it. (The window's own quit handling takes these signals.)
  if (offscreen && dataDir.empty()) engine::DataPaths::RemoveTemporaryDirsOnTermination();
  // A reader that stops early (`| head`) ends an offscreen run through a
  // failed write and a normal exit that cleans up, not through SIGPIPE.
  if (offscreen) std::signal(SIGPIPE, SIG_IGN);
  if (!offscreen && (autoplayOption->count() > 0 || scriptOption->count() > 0)) {
    std::fprintf(stderr, "skyhop: --autoplay and --script need --headless (or --screenshot)\n");
    return 2;
  }
  if (!screenshot.empty() && autoplayOption->count() > 0) {
    std::fprintf(stderr, "skyhop: --screenshot takes --script, not --autoplay\n");
    return 2;
  }

  try {
    if (!offscreen) {
      if (const std::string reason = engine::SdlApp::NoDisplayReason(); !reason.empty()) {
        // Without a display SDL would pick a driver that shows nothing and
        // the loop would run unseen forever.
        std::fprintf(stderr, "skyhop: %s\n", reason.c_str());
        return 1;
      }
    }
    app::RunOptions options;
    options.app = offscreen ? engine::HeadlessApp::DefaultOptions() : engine::AppOptions{};
    if (!dataDir.empty()) {
      options.app.dataDir = std::filesystem::path(dataDir);
    } else if (!offscreen) {
      options.app.dataDir = engine::DataPaths::UserDataDir();
    }
    if (!settingsFile.empty()) {
      // The file was asked for by name: a run without it would not be the
      // run asked for, and a headless run's log is gone when it ends.
      if (const std::string problem = engine::Settings::FileProblem(settingsFile); !problem.empty()) {
        std::fprintf(stderr, "skyhop: settings file: %s\n", problem.c_str());
        return 1;
      }
      options.app.settingsFile = settingsFile;
    }
    options.app.seed = seed;
    options.developer = developer;
    if (!device.empty()) options.device = device;
    options.native = offscreen ? app::NativeSide::Script : app::NativeSide::Host;
    if (!native.empty() && !app::ParseNativeSide(native, options.native)) {
      std::fprintf(stderr, "skyhop: unknown --native '%s' (host, script or standin)\n", native.c_str());
      return 2;
    }

    if (scriptOption->count() > 0) {
      std::optional<std::filesystem::path> picture;
      if (!screenshot.empty()) picture = screenshot;
      const int after = framesOption->count() > 0 ? frames : 1;
      std::ios::sync_with_stdio(false);
      if (script == "-") return app::RunScript(options, std::cin, std::cout, picture, after);
      std::ifstream file(script);
      if (!file) {
        std::fprintf(stderr, "skyhop: cannot read the script %s\n", script.c_str());
        return 1;
      }
      return app::RunScript(options, file, std::cout, picture, after);
    }
    if (!screenshot.empty()) return app::RunScreenshot(options, screenshot, frames);
    if (autoplayOption->count() > 0) return app::RunAutoplay(options, autoplay, std::cout);
    if (headless) return app::RunHeadlessFrames(options, frames);
    return app::RunWindow(options, framesOption->count() > 0 ? frames : 0);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skyhop: %s\n", e.what());
    return 1;
  }
}

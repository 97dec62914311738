// Skyhop Plane entry point: the window (default), an offscreen screenshot
// (--screenshot FILE --frames N, no display needed) or the headless engine
// (--headless). Until the game scene exists the window and the screenshot
// show the engine's demo scene.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/data_paths.h"
#include "engine/headless_app.h"
#include "engine/sdl/demo_scene.h"
#include "engine/sdl/offscreen_renderer.h"
#include "engine/sdl/sdl_app.h"

int main(int argc, char** argv) {
  CLI::App cli{"Skyhop Plane"};
  std::string dataDir;
  std::string settingsFile;
  std::string screenshot;
  bool headless = false;
  int frames = 3;
  uint64_t seed = 0;
  cli.add_option("--data-dir", dataDir, "folder for preferences and the log (default: the user data folder)");
  cli.add_option("--settings", settingsFile, "JSON settings file with addresses and keys")->check(CLI::ExistingFile);
  cli.add_flag("--headless", headless, "run without a window");
  cli.add_option("--screenshot", screenshot, "render offscreen and write a PNG of the window to this file");
  cli.add_option("--frames", frames, "frames to run (headless or screenshot)")->check(CLI::Range(1, 1000000));
  CLI::Option* seedOption =
      cli.add_option("--seed", seed, "seed of the game's random numbers (default: a fresh one each run)");
  CLI11_PARSE(cli, argc, argv);

  try {
    engine::AppOptions options;
    if (headless || !screenshot.empty()) options = engine::HeadlessApp::DefaultOptions();
    options.dataDir = dataDir.empty() ? engine::DataPaths::UserDataDir() : std::filesystem::path(dataDir);
    if (!settingsFile.empty()) options.settingsFile = settingsFile;
    if (seedOption->count() > 0) options.seed = seed;

    if (headless) {
      engine::HeadlessApp app(options);
      app.RunFrames(frames);
      app.Shutdown();
      std::printf("skyhop: headless engine ran %d frames; the game is not built yet\n", frames);
      return 0;
    }
    if (!screenshot.empty()) {
      engine::HeadlessApp app(options);
      engine::DemoScene::Install(app);
      const bool written = engine::RenderOffscreen(app, frames, screenshot);
      app.Shutdown();
      if (written) std::printf("skyhop: wrote %s after %d frames\n", screenshot.c_str(), frames);
      return written ? 0 : 1;
    }
    engine::App app(options);
    engine::DemoScene::Install(app);
    engine::SdlApp window(app);
    return window.Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skyhop: %s\n", e.what());
    return 1;
  }
}

// Skyhop Plane entry point. Until the game scene exists this runs the headless
// engine for a few frames and says so.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/data_paths.h"
#include "engine/headless_app.h"

int main(int argc, char** argv) {
  CLI::App cli{"Skyhop Plane"};
  std::string dataDir;
  std::string settingsFile;
  int frames = 3;
  cli.add_option("--data-dir", dataDir, "folder for preferences and the log (default: the user data folder)");
  cli.add_option("--settings", settingsFile, "JSON settings file with addresses and keys")->check(CLI::ExistingFile);
  cli.add_option("--frames", frames, "frames to run")->check(CLI::Range(1, 1000000));
  CLI11_PARSE(cli, argc, argv);

  try {
    engine::AppOptions options = engine::HeadlessApp::DefaultOptions();
    options.dataDir = dataDir.empty() ? engine::DataPaths::UserDataDir() : std::filesystem::path(dataDir);
    if (!settingsFile.empty()) options.settingsFile = settingsFile;
    engine::HeadlessApp app(options);
    app.RunFrames(frames);
    app.Shutdown();
    std::printf("skyhop: headless engine ran %d frames; the game is not built yet\n", frames);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skyhop: %s\n", e.what());
    return 1;
  }
  return 0;
}

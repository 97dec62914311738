// The game's script lines from outside (`--script FILE`): any bytes, line by
// line, into one console over the game scene, as the headless script runner
// sets it up over the recording bridge. Taps, keys, clicks and dumps reach
// the game's panels; nothing may crash, and every output line is one JSON
// object. The game lives across inputs (starting it is the slow part), and
// starts anew now and then so one long session does not grow without end.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/data_paths.h"
#include "engine/headless_app.h"
#include "engine/log.h"
#include "fuzz/line_input.h"
#include "game/game_scene.h"
#include "script/wire_console.h"

namespace {

struct Game {
  std::ostringstream out;
  std::filesystem::path dataDir;
  std::unique_ptr<engine::HeadlessApp> app;
  std::unique_ptr<wire::WireConsole> console;
  std::size_t runs = 0;
};

void Start(Game& g) {
  g.console.reset();
  if (g.app) g.app->Shutdown();
  g.app.reset();
  if (!g.dataDir.empty()) engine::DataPaths::RemoveTemporaryDir(g.dataDir);
  g.dataDir = engine::DataPaths::MakeTemporaryDir("skyhop-fuzz-script");
  engine::AppOptions options = engine::HeadlessApp::DefaultOptions();
  options.dataDir = g.dataDir;
  options.logToFile = false;
  g.app = std::make_unique<engine::HeadlessApp>(options);
  wire::ConsoleOptions console;
  console.app = g.app.get();
  console.receiverLine = false;  // the scene has its own receiver
  console.adsOwnLaterActivityReads = true;
  console.wake = [](wire::WireConsole& w) { skyhop::GameScene::Install(w.App()); };
  g.console = std::make_unique<wire::WireConsole>(g.out, console);
  g.console->Wake();
}

void CheckOutput(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
    if (!json.is_object()) {
      std::fprintf(stderr, "fuzz_script_lines: output line is not a JSON object: %s\n", line.c_str());
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetQuiet(true);
  // Preferences the lines set go to a folder of this run, never the player's.
  static const std::filesystem::path data = engine::DataPaths::MakeTemporaryDir("skyhop-fuzz-data");
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static Game* g = new Game();  // one game across inputs
  if (!g->console || ++g->runs % 2048 == 0) Start(*g);
  g->out.str("");
  // Four lines an input: most lines over the game scene run a frame of it.
  for (const std::string& line : fuzzing::Lines(std::string_view(reinterpret_cast<const char*>(data), size), 4))
    g->console->HandleLine(line);
  CheckOutput(g->out.str());
  return 0;
}

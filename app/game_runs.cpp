#include "app/game_runs.h"

#include <cstdio>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "engine/headless_app.h"
#include "engine/log.h"
#include "engine/sdl/offscreen_renderer.h"
#include "engine/sdl/sdl_app.h"
#include "game/autopilot.h"
#include "game/game_scene.h"
#include "script/wire_console.h"

namespace app {

namespace {

std::unique_ptr<InstalledNativeSide> InstallNativeSide(NativeSide side) {
  switch (side) {
    case NativeSide::StandIn: return InstallStandInNativeSide();
    case NativeSide::Script: break;
  }
  return InstallSilentNativeSide();
}

bool Screenshot(engine::App& app, int frames, const std::filesystem::path& file) {
  const bool written = engine::RenderOffscreen(app, frames, file);
  if (written) std::fprintf(stderr, "skyhop: wrote %s\n", file.c_str());
  return written;
}

}  // namespace

int RunWindow(const RunOptions& options) {
  auto native = InstallNativeSide(options.native);
  engine::App app(options.app);
  skyhop::GameScene::Install(app);
  engine::SdlApp window(app);
  return window.Run();
}

int RunHeadlessFrames(const RunOptions& options, int frames) {
  auto native = InstallNativeSide(options.native);
  engine::HeadlessApp app(options.app);
  skyhop::GameScene::Install(app);
  app.RunFrames(frames);
  app.Shutdown();
  return 0;
}

int RunAutoplay(const RunOptions& options, double seconds, std::ostream& out) {
  auto native = InstallNativeSide(options.native);
  engine::HeadlessApp app(options.app);
  skyhop::GameScene::Install(app);
  engine::GameObject& object = app.GetScene().CreateObject("Autopilot");
  skyhop::Autopilot& pilot = object.AddComponent<skyhop::Autopilot>();
  app.Advance(seconds);
  out << pilot.SummaryJson() << '\n';
  out.flush();
  app.Shutdown();
  return 0;
}

int RunScript(const RunOptions& options, std::istream& in, std::ostream& out,
              const std::optional<std::filesystem::path>& screenshot, int frames) {
  engine::HeadlessApp app(options.app);
  wire::ConsoleOptions console;
  console.app = &app;
  console.receiverLine = false;  // the scene has its own receiver
  std::unique_ptr<InstalledNativeSide> native;
  if (options.native != NativeSide::Script) {
    console.recordingActivity = false;
    const NativeSide side = options.native;
    console.setUp = [&native, side](wire::WireConsole&) { native = InstallNativeSide(side); };
  }
  console.wake = [](wire::WireConsole& c) { skyhop::GameScene::Install(c.App()); };
  bool written = true;
  {
    wire::WireConsole runner(out, console);
    std::string line;
    while (std::getline(in, line)) runner.HandleLine(line);
    runner.Finish();
    if (screenshot) written = Screenshot(app, frames, *screenshot);
  }
  app.Shutdown();
  return written ? 0 : 1;
}

int RunScreenshot(const RunOptions& options, const std::filesystem::path& file, int frames) {
  auto native = InstallNativeSide(options.native);
  engine::HeadlessApp app(options.app);
  skyhop::GameScene::Install(app);
  const bool written = Screenshot(app, frames, file);
  app.Shutdown();
  return written ? 0 : 1;
}

}  // namespace app

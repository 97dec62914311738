#include "app/game_runs.h"

#include <chrono>
#include <cstdio>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "app/ads_java_side.h"
#include "engine/headless_app.h"
#include "engine/log.h"
#include "engine/sdl/offscreen_renderer.h"
#include "engine/sdl/sdl_app.h"
#include "game/autopilot.h"
#include "game/game_scene.h"
#include "script/wire_ads.h"
#include "script/wire_console.h"

namespace app {

namespace {

/// Headless runs get answers within the frame that asked, so the same seed
/// gives the same run.
NativeSideOptions Headless(const RunOptions& options) {
  NativeSideOptions native;
  native.synchronous = true;
  native.seed = options.app.seed;
  native.device = options.device;
  return native;
}

/// --developer: the setting the game reads, over whatever the file said.
void ApplyDeveloperMode(const RunOptions& options, engine::App& app) {
  if (options.developer) app.GetSettings().Set("developerMode", "true");
}

bool Screenshot(engine::App& app, int frames, const std::filesystem::path& file) {
  const bool written = engine::RenderOffscreen(app, frames, file);
  // Goes to stderr, so it does not mix with the JSON lines that main sends to stdout.
  if (written) std::fprintf(stderr, "skyhop: wrote %s\n", file.c_str());
  return written;
}

}  // namespace

int RunWindow(const RunOptions& options, int frames) {
  engine::App app(options.app);
  ApplyDeveloperMode(options, app);
  NativeSideOptions windowed;
  windowed.seed = options.app.seed;
  windowed.device = options.device;
  auto native = InstallNativeSide(options.native, app, windowed);
  auto ads = InstallAdsLibrary(app, AdsTiming::RealTime);
  skyhop::GameScene::Install(app);
  engine::SdlApp window(app);
  int code = 0;
  if (frames > 0) {
    for (int i = 0; i < frames && !window.QuitRequested(); ++i) window.RunOneFrame();
    app.Shutdown();
  } else {
    code = window.Run();
  }
  native.reset();  // the native side goes before the app
  // The scene goes before the adverts' Java side: adverts tell it "destroy".
  app.Shutdown();
  ads.reset();
  return code;
}

int RunHeadlessFrames(const RunOptions& options, int frames) {
  engine::HeadlessApp app(options.app);
  ApplyDeveloperMode(options, app);
  auto native = InstallNativeSide(options.native, app, Headless(options));
  auto ads = InstallAdsLibrary(app, AdsTiming::GameTime);
  skyhop::GameScene::Install(app);
  app.RunFrames(frames);
  native.reset();
  app.Shutdown();
  ads.reset();
  return 0;
}

int RunAutoplay(const RunOptions& options, double seconds, std::ostream& out) {
  engine::HeadlessApp app(options.app);
  ApplyDeveloperMode(options, app);
  auto native = InstallNativeSide(options.native, app, Headless(options));
  auto ads = InstallAdsLibrary(app, AdsTiming::GameTime);
  skyhop::GameScene::Install(app);
  engine::GameObject& object = app.GetScene().CreateObject("Autopilot");
  skyhop::Autopilot& pilot = object.AddComponent<skyhop::Autopilot>();
  app.Advance(seconds);
  out << pilot.SummaryJson() << '\n';
  out.flush();
  native.reset();
  app.Shutdown();
  ads.reset();
  return 0;
}

int RunScript(const RunOptions& options, std::istream& in, std::ostream& out,
              const std::optional<std::filesystem::path>& screenshot, int frames) {
  engine::HeadlessApp app(options.app);
  ApplyDeveloperMode(options, app);
  wire::ConsoleOptions console;
  console.app = &app;
  console.receiverLine = false;  // the scene has its own receiver
  std::unique_ptr<InstalledNativeSide> native;
  // Over the recording bridge the console's recorder is the adverts' Java
  // side too (their traffic is printed, "java" lines call their listeners);
  // over a real native side the host's ads library serves them.
  struct AdsSide {
    explicit AdsSide(bool library) {
      if (library) wire::SetAdsJavaSide([](engine::App& a) { return InstallAdsLibrary(a, AdsTiming::GameTime); });
    }
    ~AdsSide() { wire::SetAdsJavaSide({}); }
  } adsSide(options.native != NativeSide::Script);
  console.adsOwnLaterActivityReads = options.native == NativeSide::Script;
  if (options.native != NativeSide::Script) {
    console.recordingActivity = false;
    const NativeSide side = options.native;
    const NativeSideOptions nativeOptions = Headless(options);
    console.setUp = [&native, side, nativeOptions](wire::WireConsole& c) {
      native = InstallNativeSide(side, c.App(), nativeOptions);
    };
    console.settle = [&native](wire::WireConsole&) {
      if (native) native->Settle();
    };
  }
  // Before every frame the script runs, web work in flight finishes first:
  // a transfer takes no game time, so a slow machine sees the same run.
  console.settle = [settle = std::move(console.settle)](wire::WireConsole& c) {
    if (settle) settle(c);
    wire::WaitForWebWork(c.App(), std::chrono::seconds(10));
  };
  console.wake = [](wire::WireConsole& c) { skyhop::GameScene::Install(c.App()); };
  bool written = true;
  {
    wire::WireConsole runner(out, console);
    std::string line;
    // A reader that stopped early (`| head`) ends the run: its writes fail.
    while (out && std::getline(in, line)) runner.HandleLine(line);
    runner.Finish();
    if (screenshot) written = Screenshot(app, frames, *screenshot);
    // The scene ends while the console's Java side still answers: adverts
    // tell it "destroy" as they go.
    app.Shutdown();
  }
  native.reset();
  app.Shutdown();
  return written ? 0 : 1;
}

int RunScreenshot(const RunOptions& options, const std::filesystem::path& file, int frames) {
  engine::HeadlessApp app(options.app);
  ApplyDeveloperMode(options, app);
  auto native = InstallNativeSide(options.native, app, Headless(options));
  auto ads = InstallAdsLibrary(app, AdsTiming::GameTime);
  skyhop::GameScene::Install(app);
  const bool written = Screenshot(app, frames, file);
  native.reset();
  app.Shutdown();
  ads.reset();
  return written ? 0 : 1;
}

}  // namespace app

// One headless frame of the game scene while a game is running: the plane
// flown by the autopilot, eight obstacle copies moving left with their
// pillar and gap triggers, the scrolling background, every panel, and the
// SDK receiver sampling the frame rate over a silent native side. The
// figure is the frame's cost as a share of one 60 Hz display frame
// (16.7 ms): at most 0.005, so headless game time runs at least 200 times
// faster than real time.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/native_sides.h"
#include "bench/common/ratio.h"
#include "engine/headless_app.h"
#include "game/autopilot.h"
#include "game/game_controller.h"
#include "game/game_scene.h"
#include "game/player_controller.h"
#include "sdk/core/orvex_testing.h"

namespace {

int AliveObstacles(const skyhop::GameController& game) {
  int alive = 0;
  for (const auto& obstacle : game.listOfObsticles) alive += obstacle.Get() != nullptr ? 1 : 0;
  return alive;
}

void BM_GameFrame(benchmark::State& state) {
  orvex::testing::ResetOrvexForTests();
  auto native = app::InstallSilentNativeSide();
  engine::AppOptions options = engine::HeadlessApp::DefaultOptions();
  options.seed = 7;
  auto app = std::make_unique<engine::HeadlessApp>(options);
  skyhop::GameScene::Install(*app);
  skyhop::GameController& game = *skyhop::GameScene::Controller(app->GetScene());
  // A spawn interval that keeps eight obstacles alive (each lives 14 s).
  game.obsitcleSpawnFrequency = 1.75f;
  auto& pilot = app->GetScene().CreateObject("Autopilot").AddComponent<skyhop::Autopilot>();
  pilot.misjudgeChance = 0.0f;
  app->Advance(16.0);
  for (auto _ : state) app->RunFrame();
  state.counters["obstacles"] = AliveObstacles(game);
  state.counters["games"] = pilot.GetSummary().games;
  app.reset();
  orvex::testing::ResetOrvexForTests();
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);

const bool kDeclared = [] {
  bench::DeclareRatioToTime("headless game frame vs 60 Hz frame", "BM_GameFrame", 16.7e6, 0.005);
  return true;
}();

}  // namespace

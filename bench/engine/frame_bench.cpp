// One simulated frame of a running game, headless (the demo game of
// demo_game.h) with a pointer moving over its UI. The figure is the frame's cost as a share of
// one 60 Hz display frame (16.7 ms).

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/common/ratio.h"
#include "bench/engine/demo_game.h"

namespace {

using namespace engine;
using bench::MakeRunningGame;
using bench::Pilot;

void BM_Frame(benchmark::State& state) {
  std::unique_ptr<HeadlessApp> app = MakeRunningGame();
  // A pointer moving over the UI each frame, as a mouse would.
  float x = 0;
  for (auto _ : state) {
    x = x > 1200 ? 0 : x + 7;
    app->PointerMove({x, 650});
    app->RunFrame();
  }
  auto* pilot = app->GetScene().Find("plane")->GetComponent<Pilot>();
  state.counters["gaps"] = pilot->score;
  state.counters["hits"] = pilot->hits;
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

static const bool kDeclared = [] {
  bench::DeclareRatioToTime("simulated frame vs 60 Hz frame", "BM_Frame", 16.7e6, 0.02);
  return true;
}();

}  // namespace

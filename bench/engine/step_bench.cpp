// Per-frame cost of timers and routines as their count grows.
//
// The limited figures are whole frames of the running demo game (see
// demo_game.h) whose scene also holds 1,000 timers (routines), against the
// same game holding 100: what a player's frame costs when a game has ten
// times as many timers. A step that rescans per firing (quadratic) makes
// that ratio dozens; a linear one keeps it under ten.
//
// The bare steps (the timer or routine step alone, 1,000 against 100) are
// reported too: a linear step gives about 10 there by construction, so they
// show the per-timer cost without a limit.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/common/ratio.h"
#include "bench/engine/demo_game.h"
#include "engine/clock.h"
#include "engine/routines.h"
#include "engine/timers.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60.0;

// N timers, as a game has them: half fire every frame, half on a period of
// one frame with their first firing spread over four frames.
template <class Schedule>
void ScheduleTimers(int count, Schedule&& schedule) {
  for (int i = 0; i < count; ++i) {
    if (i % 2 == 0) {
      schedule(i, 0.0, 0.0);
    } else {
      schedule(i, (i % 4) * kFrame, kFrame);
    }
  }
}

struct TimerLoad {
  Clock clock;
  Timers timers{clock};
  int64_t fired = 0;
  explicit TimerLoad(int count) {
    ScheduleTimers(count, [this](int i, double first, double period) {
      timers.Schedule(uint64_t(i + 1), "Bench", period == 0.0 ? "every" : "period", [this] { ++fired; }, first,
                      period);
    });
    for (int f = 0; f < 10; ++f) Frame();
  }
  void Frame() {
    clock.BeginFrame(kFrame);
    timers.Step();
  }
};

Routine Forever(int64_t* resumed) {
  for (;;) {
    co_await NextFrame{};
    ++*resumed;
  }
}

struct RoutineLoad {
  Clock clock;
  Routines routines{clock};
  int64_t resumed = 0;
  explicit RoutineLoad(int count) {
    for (int i = 0; i < count; ++i) routines.Start(uint64_t(i + 1), "Bench", Forever(&resumed));
    for (int f = 0; f < 10; ++f) Frame();
  }
  void Frame() {
    clock.BeginFrame(kFrame);
    routines.Step();
  }
};

// A component of the demo game that owns the timers or routines, the way
// game code holds them (Invoke / StartRoutine on a component).
struct Busy : Component {
  int64_t count = 0;
};

struct GameWithTimers {
  std::unique_ptr<HeadlessApp> app = bench::MakeRunningGame();
  Busy* busy = &app->GetScene().CreateObject("busy").AddComponent<Busy>();
  explicit GameWithTimers(int count) {
    ScheduleTimers(count, [this](int, double first, double period) {
      busy->InvokeRepeating(period == 0.0 ? "every" : "period", [b = busy] { ++b->count; }, first, period);
    });
    app->RunFrames(10);
  }
};

struct GameWithRoutines {
  std::unique_ptr<HeadlessApp> app = bench::MakeRunningGame();
  Busy* busy = &app->GetScene().CreateObject("busy").AddComponent<Busy>();
  explicit GameWithRoutines(int count) {
    for (int i = 0; i < count; ++i) busy->StartRoutine(Forever(&busy->count));
    app->RunFrames(10);
  }
};

void BM_TimerStep1000vs100(benchmark::State& state) {
  TimerLoad large(1000), small(100);
  bench::MeasurePair(state, [&] { large.Frame(); }, [&] { small.Frame(); });
  benchmark::DoNotOptimize(large.fired + small.fired);
}
BENCHMARK(BM_TimerStep1000vs100)->Unit(benchmark::kMicrosecond);

void BM_RoutineStep1000vs100(benchmark::State& state) {
  RoutineLoad large(1000), small(100);
  bench::MeasurePair(state, [&] { large.Frame(); }, [&] { small.Frame(); });
  benchmark::DoNotOptimize(large.resumed + small.resumed);
}
BENCHMARK(BM_RoutineStep1000vs100)->Unit(benchmark::kMicrosecond);

// One app exists at a time, so the frames with 1,000 and with 100 are
// separate benchmarks (each builds, runs and shuts down its own game).
void BM_GameFrameTimers(benchmark::State& state) {
  GameWithTimers game(static_cast<int>(state.range(0)));
  for (auto _ : state) game.app->RunFrame();
  state.counters["fired"] = double(game.busy->count);
}
BENCHMARK(BM_GameFrameTimers)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_GameFrameRoutines(benchmark::State& state) {
  GameWithRoutines game(static_cast<int>(state.range(0)));
  for (auto _ : state) game.app->RunFrame();
  state.counters["resumed"] = double(game.busy->count);
}
BENCHMARK(BM_GameFrameRoutines)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

static const bench::Ratio kTimerFrames("game frame with 1000 timers / with 100", "BM_GameFrameTimers/1000",
                                       "BM_GameFrameTimers/100", 10.0);
static const bench::Ratio kRoutineFrames("game frame with 1000 routines / with 100", "BM_GameFrameRoutines/1000",
                                         "BM_GameFrameRoutines/100", 10.0);
static const bench::PairedRatio kTimers("timer step alone, 1000 timers / 100", "BM_TimerStep1000vs100");
static const bench::PairedRatio kRoutines("routine step alone, 1000 routines / 100", "BM_RoutineStep1000vs100");

}  // namespace

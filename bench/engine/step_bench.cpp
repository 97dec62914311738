// Per-frame cost of the timer and routine steps as the count grows: the
// step for 1,000 timers (routines) against the step for 100, measured pair
// by pair in the same iterations. Linear steps give about 10.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/common/ratio.h"
#include "engine/clock.h"
#include "engine/routines.h"
#include "engine/timers.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60.0;

// N timers, as a game has them: half fire every frame, half on a period of
// one frame with their first firing spread over four frames.
struct TimerLoad {
  Clock clock;
  Timers timers{clock};
  int64_t fired = 0;
  explicit TimerLoad(int count) {
    for (int i = 0; i < count; ++i) {
      if (i % 2 == 0) {
        timers.Schedule(uint64_t(i + 1), "Bench", "every", [this] { ++fired; }, 0, 0);
      } else {
        timers.Schedule(uint64_t(i + 1), "Bench", "period", [this] { ++fired; }, (i % 4) * kFrame, kFrame);
      }
    }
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

static const bench::PairedRatio kTimers("timer step, 1000 timers / 100", "BM_TimerStep1000vs100", 10.0);
static const bench::PairedRatio kRoutines("routine step, 1000 routines / 100", "BM_RoutineStep1000vs100", 10.0);

}  // namespace

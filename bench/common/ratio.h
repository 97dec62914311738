#pragma once
// Benchmarks here report ratios, never absolute times: every figure is the
// time of one benchmark divided by the time of a baseline measured in the same
// run, so the numbers mean the same on a fast and on a slow machine.

#include <functional>
#include <string>

namespace benchmark {
class State;
}

namespace bench {

/// Declares a figure: after all benchmarks ran, prints
/// "ratio <label>: <numerator / denominator>" using the real time per
/// iteration of the two named benchmarks (names as Google Benchmark prints
/// them, e.g. "BM_LoadCatalogue"). When `limit` is positive the line also says
/// whether the ratio is within it ("ok" / "OVER").
/// Call from a static initializer or before benchmark::RunSpecifiedBenchmarks.
void DeclareRatio(std::string label, std::string numerator, std::string denominator,
                  double limit = 0.0);

/// Declares a figure against a fixed time in nanoseconds instead of a second
/// benchmark (for example one frame of a 60 Hz display, 16.7 ms).
void DeclareRatioToTime(std::string label, std::string numerator, double denominatorNanoseconds,
                        double limit = 0.0);

/// Measures two pieces of work against each other inside one benchmark:
/// every iteration times `numerator` and `denominator` once each, back to
/// back, alternating which goes first, and calls `between` (untimed) after
/// each. A machine that speeds up or slows down during the run (frequency
/// changes, a neighbour's load) then moves both sides alike, which separate
/// benchmarks seconds apart cannot promise. The benchmark reports the median
/// of the per-iteration ratios; `DeclarePairedRatio` prints it as a figure.
void MeasurePair(benchmark::State& state, const std::function<void()>& numerator,
                 const std::function<void()>& denominator, const std::function<void()>& between = {});

/// Declares the figure of a benchmark that calls `MeasurePair`.
void DeclarePairedRatio(std::string label, std::string benchmark, double limit = 0.0);

struct PairedRatio {
  PairedRatio(std::string label, std::string benchmark, double limit = 0.0) {
    DeclarePairedRatio(std::move(label), std::move(benchmark), limit);
  }
};

/// Registers a ratio at static-initialization time:
/// `static bench::Ratio r("catalogue vs DOM", "BM_Load", "BM_Dom", 3.0);`
struct Ratio {
  Ratio(std::string label, std::string numerator, std::string denominator, double limit = 0.0) {
    DeclareRatio(std::move(label), std::move(numerator), std::move(denominator), limit);
  }
};

}  // namespace bench

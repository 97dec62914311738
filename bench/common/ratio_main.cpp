/*
 * Measures benchmarks against each other and turns the results into pass or fail figures. Static
 * initialisers in the benchmark sources add figures to one shared list before main starts. While
 * the benchmarks run, a reporter prints them as usual and keeps their times and paired ratios by
 * name. Afterwards main looks up those names for each figure, prints the ratio and compares it
 * with its limit. The exit code is 0 only if no measured figure exceeds its limit.
 */
#include "bench/common/ratio.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {
namespace {

// MeasurePair stores its median under this counter name and the reporter looks it up again, so
// both must use the same constant.
constexpr const char* kPairCounter = "pair_ratio";

// One declared ratio, in one of three forms: against another benchmark, against a fixed time, or
// paired. The Declare functions fill it by position, so reordering the fields would break them.
struct Figure {
  std::string label;
  std::string numerator;
  std::string denominator;  // empty when fixedNanoseconds is used or for a paired figure
  double fixedNanoseconds = 0.0;
  double limit = 0.0;
  bool paired = false;  // numerator names a benchmark that called MeasurePair
};

std::vector<Figure>& Figures() {
  // A function-local static is built on first use, so a figure declared by another source's static
  // initialiser finds the list ready whatever the initialisation order.
  static std::vector<Figure> figures;
  return figures;
}

// Console output as usual, plus the real time per iteration of every run.
class CapturingReporter : public benchmark::ConsoleReporter {
 public:
  explicit CapturingReporter(OutputOptions options) : ConsoleReporter(options) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Skips aggregate rows such as mean or median, and failed runs, which would otherwise be
      // stored as times.
      if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred) {
        // The accumulated time covers all iterations: 0.5 s over 1000 iterations is 0.0005 s,
        // stored below as 500000 ns, the unit fixedNanoseconds uses.
        const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
        times_[run.benchmark_name()] = seconds * 1e9;
        auto pair = run.counters.find(kPairCounter);
        // Keyed by the bare function name, because the printed name gains suffixes from settings
        // such as MinTime or Iterations, and paired figures are declared without them.
        if (pair != run.counters.end()) pairs_[run.run_name.function_name] = pair->second.value;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  const std::map<std::string, double>& Times() const { return times_; }
  const std::map<std::string, double>& Pairs() const { return pairs_; }

 private:
  std::map<std::string, double> times_;
  std::map<std::string, double> pairs_;
};

}  // namespace

void MeasurePair(benchmark::State& state, const std::function<void()>& numerator,
                 const std::function<void()>& denominator, const std::function<void()>& between) {
  using Clock = std::chrono::steady_clock;
  const auto timed = [&](const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    // The clock is read before `between` runs, so its cost stays out of the ratio; pausing the
    // state keeps it out of the benchmark's own time too.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (between) {
      state.PauseTiming();
      between();
      state.ResumeTiming();
    }
    return seconds;
  };
  std::vector<double> ratios;
  bool numeratorFirst = true;
  for (auto _ : state) {
    double n = 0.0, d = 0.0;
    if (numeratorFirst) {
      n = timed(numerator);
      d = timed(denominator);
    } else {
      d = timed(denominator);
      n = timed(numerator);
    }
    // Swapping the order each iteration keeps any gain from running second, such as warm caches,
    // from favouring one side.
    numeratorFirst = !numeratorFirst;
    if (d > 0.0) ratios.push_back(n / d);
  }
  // Without a usable ratio no counter is set, and main reports the figure as not measured.
  if (ratios.empty()) return;
  // The median resists a single disturbed iteration: 0.9, 1.0 and 5.0 give 1.0, where the mean
  // would be 2.3. With an even count this picks the upper of the two middle values.
  auto middle = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
  std::nth_element(ratios.begin(), middle, ratios.end());
  state.counters[kPairCounter] = *middle;
}

void DeclarePairedRatio(std::string label, std::string benchmark, double limit) {
  Figures().push_back({std::move(label), std::move(benchmark), "", 0.0, limit, true});
}

void DeclareRatio(std::string label, std::string numerator, std::string denominator, double limit) {
  Figures().push_back({std::move(label), std::move(numerator), std::move(denominator), 0.0, limit, false});
}

void DeclareRatioToTime(std::string label, std::string numerator, double denominatorNanoseconds,
                        double limit) {
  Figures().push_back({std::move(label), std::move(numerator), "", denominatorNanoseconds, limit, false});
}

}  // namespace bench

namespace {

// A reporter handed to the library does not follow --benchmark_color, so the
// flag is read here: "true"/"yes"/"always"/"1" colour, "false"/"no"/"never"/
// "0" do not, "auto" (and no flag) colour only a terminal. Output that goes
// to a file or a pipe carries no escape codes.
benchmark::ConsoleReporter::OutputOptions ConsoleOptions(int argc, char** argv) {
  bool colour = isatty(STDOUT_FILENO) != 0;
  const std::string flag = "--benchmark_color=";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // rfind from position 0 tests for a prefix. Later flags override earlier ones, and a value
    // such as "auto" leaves the choice as it stands.
    if (arg.rfind(flag, 0) != 0) continue;
    const std::string value = arg.substr(flag.size());
    if (value == "true" || value == "yes" || value == "always" || value == "1") colour = true;
    if (value == "false" || value == "no" || value == "never" || value == "0") colour = false;
  }
  return colour ? benchmark::ConsoleReporter::OO_ColorTabular : benchmark::ConsoleReporter::OO_Tabular;
}

}  // namespace

int main(int argc, char** argv) {
  // Must run before Initialize, which removes the flags it recognises from argv.
  const benchmark::ConsoleReporter::OutputOptions options = ConsoleOptions(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::CapturingReporter reporter(options);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\n");  // ends the console reporter's last line
  int limited = 0;
  int held = 0;
  for (const bench::Figure& figure : bench::Figures()) {
    double ratio = 0.0;
    if (figure.paired) {
      auto pair = reporter.Pairs().find(figure.numerator);
      if (pair != reporter.Pairs().end()) ratio = pair->second;
    } else {
      const auto& times = reporter.Times();
      auto num = times.find(figure.numerator);
      double denominator = figure.fixedNanoseconds;
      if (!figure.denominator.empty()) {
        auto den = times.find(figure.denominator);
        // A baseline that did not run counts as 0, which leaves the ratio at 0 and so marks the
        // figure as not measured.
        denominator = den == times.end() ? 0.0 : den->second;
      }
      if (num != times.end() && denominator > 0.0) ratio = num->second / denominator;
    }
    // Skipped before the counting below, so running a filtered subset does not fail for the
    // figures left out.
    if (ratio <= 0.0) {
      std::printf("ratio %s: not measured (filtered out)\n", figure.label.c_str());
      continue;
    }
    if (figure.limit > 0.0) {
      // A ratio equal to its limit still holds: with a limit of 0.1, 0.1 is ok and 0.12 is OVER.
      const bool ok = ratio <= figure.limit;
      ++limited;
      held += ok ? 1 : 0;
      std::printf("ratio %s: %.3f (limit %.3f, %s)\n", figure.label.c_str(), ratio, figure.limit,
                  ok ? "ok" : "OVER");
    } else {
      std::printf("ratio %s: %.3f\n", figure.label.c_str(), ratio);
    }
  }
  // One summary line that ./dev bench adds up over every binary.
  std::printf("limited figures: %d of %d hold\n", held, limited);
  std::fflush(stdout);
  // With no limited figures both counts are 0 and the run succeeds; one figure over its limit
  // makes it fail.
  return held == limited ? 0 : 1;
}

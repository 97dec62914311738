#include "bench/common/ratio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <vector>

namespace bench {
namespace {

struct Figure {
  std::string label;
  std::string numerator;
  std::string denominator;  // empty when fixedNanoseconds is used
  double fixedNanoseconds = 0.0;
  double limit = 0.0;
};

std::vector<Figure>& Figures() {
  static std::vector<Figure> figures;
  return figures;
}

// Console output as usual, plus the real time per iteration of every run.
class CapturingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred) {
        const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
        times_[run.benchmark_name()] = seconds * 1e9;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  const std::map<std::string, double>& Times() const { return times_; }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

void DeclareRatio(std::string label, std::string numerator, std::string denominator, double limit) {
  Figures().push_back({std::move(label), std::move(numerator), std::move(denominator), 0.0, limit});
}

void DeclareRatioToTime(std::string label, std::string numerator, double denominatorNanoseconds,
                        double limit) {
  Figures().push_back({std::move(label), std::move(numerator), "", denominatorNanoseconds, limit});
}

}  // namespace bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::CapturingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  int over = 0;
  for (const bench::Figure& figure : bench::Figures()) {
    const auto& times = reporter.Times();
    auto num = times.find(figure.numerator);
    double denominator = figure.fixedNanoseconds;
    if (!figure.denominator.empty()) {
      auto den = times.find(figure.denominator);
      denominator = den == times.end() ? 0.0 : den->second;
    }
    if (num == times.end() || denominator <= 0.0) {
      std::printf("ratio %s: not measured (filtered out)\n", figure.label.c_str());
      continue;
    }
    const double ratio = num->second / denominator;
    if (figure.limit > 0.0) {
      const bool ok = ratio <= figure.limit;
      if (!ok) ++over;
      std::printf("ratio %s: %.3f (limit %.3f, %s)\n", figure.label.c_str(), ratio, figure.limit,
                  ok ? "ok" : "OVER");
    } else {
      std::printf("ratio %s: %.3f\n", figure.label.c_str(), ratio);
    }
  }
  std::fflush(stdout);
  return 0;
}

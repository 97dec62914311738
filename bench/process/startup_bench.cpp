// startup_bench: the game's start-up as whole processes, as a player meets it.
//
//   startup_bench [--skyhop PATH] [--runs N] [--no-window]
//
// Runs each command N times (default 7) after one warm-up and takes the
// operating system's own accounting of every finished run: CPU time (user +
// system) and peak resident memory. The medians are printed beside
// `skyhop --help` (the same binary and libraries, nothing run) and checked
// against their limits:
//
//   start-up to the first frame of the start panel, headless, offscreen
//   drawn, and in the window: at most 0.15 s of CPU and 90 MiB peak;
//   with the local native side (--native host): at most 0.05 s more;
//   memory after ten minutes of autoplay within 5% of after one minute.
//
// The window runs on $DISPLAY, or on a private Xvfb server when there is no
// display (the window figures are left out when neither exists). Each run
// gets its own fresh data folder, so no run sees another's saved state
// except the warm-up's local save of the native side.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// The longest one run may take (ten minutes of autoplay take about a second).
constexpr int kRunSeconds = 60;

struct Sample {
  double cpuSeconds = 0;
  double peakMiB = 0;
  int status = 0;
};

struct Figures {
  double cpuSeconds = 0;
  double peakMiB = 0;
  bool ok = false;
};

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

/// One run of `args` with `environment` added; output goes to /dev/null.
std::optional<Sample> RunOnce(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
    }
    for (const std::string& assignment : environment) putenv(const_cast<char*>(assignment.c_str()));
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // A run that does not end within the bound (a game that ignores --frames)
  // is killed and counts as failed.
  int status = 0;
  rusage usage{};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kRunSeconds);
  for (;;) {
    const pid_t done = wait4(child, &status, WNOHANG, &usage);
    if (done == child) break;
    if (done < 0) return std::nullopt;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      wait4(child, &status, 0, &usage);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  Sample s;
  s.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  s.peakMiB = double(usage.ru_maxrss) / 1024.0;  // KiB on Linux
  s.status = status;
  return s;
}

fs::path FreshDir(const std::string& prefix) {
  std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return fs::temp_directory_path();
  return pattern;
}

/// Medians of `runs` runs after one warm-up. `dataDir` is replaced by a
/// fresh folder for each run when `freshData` is set.
Figures Measure(std::vector<std::string> args, int runs, const std::vector<std::string>& environment,
                bool withDataDir) {
  std::vector<double> cpu, peak;
  Figures f;
  const fs::path shared = FreshDir("skyhop-bench");
  if (withDataDir) {
    args.push_back("--data-dir");
    args.push_back(shared.string());
  }
  for (int i = 0; i <= runs; ++i) {
    const std::optional<Sample> s = RunOnce(args, environment);
    if (!s || !WIFEXITED(s->status) || WEXITSTATUS(s->status) != 0) {
      fs::remove_all(shared);
      return f;
    }
    if (i == 0) continue;  // the warm-up: caches, the native side's first save
    cpu.push_back(s->cpuSeconds);
    peak.push_back(s->peakMiB);
  }
  fs::remove_all(shared);
  f.cpuSeconds = Median(cpu);
  f.peakMiB = Median(peak);
  f.ok = true;
  return f;
}

/// A private X server for the window runs; stopped when this object goes.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    const char* candidates[] = {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"};
    std::string server;
    for (const char* c : candidates) {
      if (access(c, X_OK) == 0) server = c;
    }
    if (server.empty()) return;
    for (int number = 90 + int(getpid() % 100); number < 400; ++number) {
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
      const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
      if (access(socket.c_str(), F_OK) == 0 || access(lock.c_str(), F_OK) == 0) continue;
      pid_ = fork();
      if (pid_ == 0) {
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
          dup2(null, 1);
          dup2(null, 2);
        }
        const std::string display = ":" + std::to_string(number);
        execl(server.c_str(), server.c_str(), display.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
              static_cast<char*>(nullptr));
        _exit(127);
      }
      for (int wait = 0; wait < 100 && pid_ > 0; ++wait) {
        if (access(socket.c_str(), F_OK) == 0) {
          display_ = ":" + std::to_string(number);
          return;
        }
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
          pid_ = -1;
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      Stop();
    }
  }
  ~VirtualDisplay() { Stop(); }
  const std::string& Display() const { return display_; }

 private:
  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }
  pid_t pid_ = -1;
  std::string display_;
};

struct Limited {
  int held = 0;
  int total = 0;
  void Check(const std::string& label, double value, double limit, const char* unit) {
    ++total;
    const bool holds = value <= limit;
    if (holds) ++held;
    std::printf("  %-52s %8.3f %-4s limit %7.3f  %s\n", label.c_str(), value, unit, limit, holds ? "holds" : "FAILS");
  }
};

void Row(const std::string& label, const Figures& f, const Figures& help) {
  if (!f.ok) {
    std::printf("%-44s did not run to its end\n", label.c_str());
    return;
  }
  std::printf("%-44s cpu %6.3f s (%+.3f beside --help)   peak %6.1f MiB (%+.1f)\n", label.c_str(), f.cpuSeconds,
              f.cpuSeconds - help.cpuSeconds, f.peakMiB, f.peakMiB - help.peakMiB);
}

}  // namespace

int main(int argc, char** argv) {
  std::error_code error;
  fs::path skyhop = fs::read_symlink("/proc/self/exe", error).parent_path().parent_path() / "app" / "skyhop";
  int runs = 7;
  bool withWindow = true;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--skyhop" && i + 1 < argc) {
      skyhop = argv[++i];
    } else if (arg == "--no-window") {
      withWindow = false;
    } else if (arg == "--runs" && i + 1 < argc) {
      runs = std::clamp(std::atoi(argv[++i]), 1, 100);
    } else if (arg.rfind("--benchmark_filter=", 0) == 0) {
      // ./dev bench FILTER: these figures run when the filter matches "startup".
      try {
        if (!std::regex_search("startup", std::regex(arg.substr(std::strlen("--benchmark_filter="))))) {
          std::printf("limited figures: 0 of 0 hold\n");
          return 0;
        }
      } catch (const std::regex_error&) {
        std::fprintf(stderr, "startup_bench: the filter is not a regular expression\n");
        return 2;
      }
    } else if (arg.rfind("--benchmark", 0) == 0) {
      // ./dev bench hands every benchmark its colour option.
    } else {
      std::fprintf(stderr, "usage: startup_bench [--skyhop PATH] [--runs N] [--no-window]\n");
      return 2;
    }
  }
  if (access(skyhop.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "startup_bench: no game binary at %s\n", skyhop.c_str());
    return 1;
  }
  const std::string game = skyhop.string();
  const fs::path shot = FreshDir("skyhop-bench-shot") / "start.png";
  std::printf("Start-up, whole process, median of %d runs after one warm-up (cpu = user + system)\n", runs);

  const Figures help = Measure({game, "--help"}, runs, {}, false);
  const Figures headless = Measure({game, "--headless", "--frames", "1"}, runs, {}, true);
  const Figures headlessHost = Measure({game, "--headless", "--frames", "1", "--native", "host"}, runs, {}, true);
  const Figures offscreen = Measure({game, "--screenshot", shot.string(), "--frames", "1"}, runs, {}, true);
  fs::remove_all(shot.parent_path());

  std::optional<VirtualDisplay> virtualDisplay;
  std::string display;
  if (!withWindow) {
    // Left out on request.
  } else if (const char* d = std::getenv("DISPLAY"); d && *d) {
    display = d;
  } else {
    virtualDisplay.emplace();
    display = virtualDisplay->Display();
  }
  Figures window, windowHost;
  if (!display.empty()) {
    const std::vector<std::string> env = {"DISPLAY=" + display};
    window = Measure({game, "--frames", "1", "--native", "script"}, runs, env, true);
    windowHost = Measure({game, "--frames", "1", "--native", "host"}, runs, env, true);
  }
  virtualDisplay.reset();

  const int autoplayRuns = std::max(1, runs / 2);
  const Figures oneMinute = Measure({game, "--headless", "--autoplay", "60", "--seed", "1"}, autoplayRuns, {}, true);
  const Figures tenMinutes = Measure({game, "--headless", "--autoplay", "600", "--seed", "1"}, autoplayRuns, {}, true);

  Row("skyhop --help", help, help);
  Row("--headless --frames 1", headless, help);
  Row("--headless --frames 1 --native host", headlessHost, help);
  Row("--screenshot FILE --frames 1 (drawn offscreen)", offscreen, help);
  if (display.empty()) {
    std::printf("%-44s not measured (--no-window, or no display and no Xvfb)\n", "window --frames 1");
  } else {
    Row("window --frames 1 --native script", window, help);
    Row("window --frames 1 --native host", windowHost, help);
  }
  Row("--headless --autoplay 60", oneMinute, help);
  Row("--headless --autoplay 600", tenMinutes, help);

  std::printf("Limits\n");
  Limited limited;
  const bool ran = help.ok && headless.ok && headlessHost.ok && offscreen.ok && oneMinute.ok && tenMinutes.ok &&
                   (display.empty() || (window.ok && windowHost.ok));
  auto startUp = [&](const std::string& what, const Figures& f) {
    limited.Check(what + ": cpu s", f.cpuSeconds, 0.15, "s");
    limited.Check(what + ": peak MiB", f.peakMiB, 90.0, "MiB");
  };
  startUp("headless", headless);
  startUp("offscreen", offscreen);
  limited.Check("headless --native host: cpu s beside headless", headlessHost.cpuSeconds - headless.cpuSeconds, 0.05,
                "s");
  limited.Check("headless --native host: peak MiB", headlessHost.peakMiB, 90.0, "MiB");
  if (!display.empty()) {
    startUp("window", window);
    limited.Check("window --native host: cpu s beside window", windowHost.cpuSeconds - window.cpuSeconds, 0.05, "s");
    limited.Check("window --native host: peak MiB", windowHost.peakMiB, 90.0, "MiB");
  }
  limited.Check("autoplay 600 s: peak beside 60 s", oneMinute.peakMiB > 0 ? tenMinutes.peakMiB / oneMinute.peakMiB : 0,
                1.05, "x");
  if (!ran) {
    std::printf("some command did not run to its end\n");
    limited.total += 1;
  }
  std::printf("limited figures: %d of %d hold\n", limited.held, limited.total);
  return limited.held == limited.total ? 0 : 1;
}

#pragma once
// The wire console over the native SDK host (`--native host`): the host is
// installed as the player activity instead of the recording one; each
// native call it accepts prints as {"call": name, "args": [...]}, each
// message it delivers as {"message": name, "arg": text}, and Sync() (run
// before every frames/advance step) waits until every request so far is
// answered and hands the answers to the app. Frames stay deterministic: the
// host holds its answers until a frame's systems step flushes them.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "script/wire_console.h"

namespace engine {
class App;
}

namespace host {
class NativeSdkHost;
}

namespace wire {

class WireOutput;

struct NativeHostSettings {
  /// The host's store folder; absent: a fresh temporary folder, removed at the end.
  std::optional<std::filesystem::path> dataDir;
  /// The local device's name ("--device").
  std::string device = "desktop";
  /// Seed of the draws (scripts get the same draws every run).
  std::optional<uint64_t> seed = 1;
};

class WireNativeHost {
 public:
  /// Installs the host into `app`. Throws host::HostError when it cannot start.
  WireNativeHost(engine::App& app, WireOutput& out, NativeHostSettings settings);
  ~WireNativeHost();
  WireNativeHost(const WireNativeHost&) = delete;
  WireNativeHost& operator=(const WireNativeHost&) = delete;

  /// Waits for the host and hands its answers to the app.
  void Sync();

 private:
  std::optional<std::filesystem::path> tempDir_;
  std::unique_ptr<host::NativeSdkHost> host_;
};

/// The wire console over the host: every line of `in` through one console
/// whose native side is the host; returns the console's exit code, or 2 when
/// the host cannot start (the reason on `err`). `options` may add a settle
/// step (run before the host's) and the ads side; the app and native side
/// are the host's.
int RunNativeHostConsole(std::istream& in, std::ostream& out, std::ostream& err, NativeHostSettings settings,
                         ConsoleOptions options = {});

}  // namespace wire

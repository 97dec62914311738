// orvex_wire: reads JSON lines on stdin, drives a headless SDK over a
// recording host activity (or the local native SDK host, --native host),
// and writes JSON lines on stdout (docs/wire.md).

#include <csignal>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "engine/data_paths.h"
#include "host/ads/ads_library.h"
#include "script/wire_ads.h"
#include "script/wire_console.h"
#include "script/wire_native_host.h"

int main(int argc, char** argv) {
  wire::ConsoleOptions options;
  bool nativeHost = false;
  wire::NativeHostSettings host;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--native" || arg == "--data-dir" || arg == "--device") {
      if (i + 1 >= argc) {
        std::cerr << "orvex_wire: " << arg << " needs a value (try --help)\n";
        return 2;
      }
      std::string value = argv[++i];
      if (arg == "--native" && value != "host" && value != "script") {
        std::cerr << "orvex_wire: --native is host or script\n";
        return 2;
      }
      if (arg == "--native") nativeHost = value == "host";
      if (arg == "--data-dir") host.dataDir = value;
      if (arg == "--device") host.device = value;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      std::cout << "usage: orvex_wire [--native host [--data-dir DIR] [--device NAME]] [--ads-host] < script.jsonl\n"
                   "Reads one JSON object per line (prefs, returns, receiver, message, op, frames,\n"
                   "advance, click, dump, java) and prints the native calls, events and log lines as JSON lines.\n";
      return 0;
    }
    if (arg == "--ads-host") {
      // The ads layer talks to the host's ads library instead of the recorder.
      wire::SetAdsJavaSide([](engine::App& app) {
        auto library = std::make_shared<host::ads::AdsLibrary>();
        library->Start(app);
        return std::shared_ptr<void>(library);
      });
      options.settle = wire::PaceToRealTime();
      continue;
    }
    std::cerr << "orvex_wire: unknown option " << arg << " (try --help)\n";
    return 2;
  }
  // A reader that stops early (`| head`) ends the run through a failed write
  // and a normal exit that cleans up, not through SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  // Interrupted (Ctrl-C, a time limit's SIGTERM), the run still removes its
  // temporary folders.
  engine::DataPaths::RemoveTemporaryDirsOnTermination();
  std::ios::sync_with_stdio(false);
  if (nativeHost) return wire::RunNativeHostConsole(std::cin, std::cout, std::cerr, host, std::move(options));
  return wire::RunWireConsole(std::cin, std::cout, std::move(options));
}

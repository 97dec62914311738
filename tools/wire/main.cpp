// orvex_wire: reads JSON lines on stdin, drives a headless SDK over a
// recording host activity, and writes JSON lines on stdout (docs/wire.md).

#include <csignal>
#include <iostream>
#include <string>

#include "script/wire_console.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << "usage: orvex_wire < script.jsonl\n"
                   "Reads one JSON object per line (prefs, returns, receiver, message, op, frames,\n"
                   "advance, click, dump) and prints the native calls, events and log lines as JSON lines.\n";
      return 0;
    }
    std::cerr << "orvex_wire: unknown option " << arg << " (try --help)\n";
    return 2;
  }
  // A reader that stops early (`| head`) ends the run through a failed write
  // and a normal exit that cleans up, not through SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  std::ios::sync_with_stdio(false);
  return wire::RunWireConsole(std::cin, std::cout);
}

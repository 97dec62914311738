// The wire console's input lines from outside (a script file, stdin): any
// bytes, line by line, into one console over the recording activity. A line
// the console cannot use answers with one {"error": ...} line and the next
// line goes on; nothing may crash, and every output line is one JSON object.
// The console lives across inputs, as over a long script, and is made anew
// now and then so what the lines made does not pile up for the whole run.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/data_paths.h"
#include "engine/log.h"
#include "fuzz/line_input.h"
#include "script/wire_console.h"

namespace {

struct Console {
  std::ostringstream out;
  std::unique_ptr<wire::WireConsole> console;
  std::size_t runs = 0;
};

void CheckOutput(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
    if (!json.is_object()) {
      std::fprintf(stderr, "fuzz_wire_lines: output line is not a JSON object: %s\n", line.c_str());
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetQuiet(true);
  // Preferences the lines set go to a folder of this run, never the player's.
  static const std::filesystem::path data = engine::DataPaths::MakeTemporaryDir("skyhop-fuzz-data");
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static Console* c = new Console();  // one console across inputs
  if (!c->console || c->runs++ % 512 == 0) {
    c->console.reset();
    c->console = std::make_unique<wire::WireConsole>(c->out);
  }
  c->out.str("");
  for (const std::string& line : fuzzing::Lines(std::string_view(reinterpret_cast<const char*>(data), size)))
    c->console->HandleLine(line);
  CheckOutput(c->out.str());
  return 0;
}

// The wire console read from an input tied to its output (std::cin is tied
// to std::cout) while another thread writes lines, as the ads workers do.
// Under ThreadSanitizer the reading thread's flush through the tie was a
// race with the worker's write; here every line must also arrive whole.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "script/wire_console.h"

namespace orvex::coretest {
namespace {

TEST(WireConsoleThreadTest, AWorkerWritesWhileAnInputTiedToTheOutputIsRead) {
  std::stringstream out;
  std::stringstream in;
  constexpr int kLines = 300;
  constexpr int kWorkerLines = 300;
  for (int i = 0; i < kLines; ++i) in << R"({"prefs": {}})" << '\n';
  in.tie(&out);
  std::thread worker;
  wire::ConsoleOptions options;
  options.setUp = [&](wire::WireConsole& console) {
    worker = std::thread([&console] {
      for (int i = 0; i < kWorkerLines; ++i) console.Emit(nlohmann::ordered_json{{"log", "worker " + std::to_string(i)}});
    });
  };
  // Only prefs lines: the console wakes at the end of the input, after
  // every line was read; the worker is done before the console goes.
  options.wake = [&](wire::WireConsole&) { worker.join(); };
  EXPECT_EQ(wire::RunWireConsole(in, out, options), 0);
  EXPECT_EQ(in.tie(), &out);  // the tie is back once the run ends
  int workerLines = 0;
  for (std::string line; std::getline(out, line);) {
    const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << line;
    if (parsed.contains("log") && parsed["log"].get<std::string>().rfind("worker ", 0) == 0) ++workerLines;
  }
  EXPECT_EQ(workerLines, kWorkerLines);
}

}  // namespace
}  // namespace orvex::coretest

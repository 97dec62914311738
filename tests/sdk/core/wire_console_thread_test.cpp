// The wire console read from an input tied to its output (std::cin is tied
// to std::cout) while another thread writes lines, as the ads workers do.
// Under ThreadSanitizer the reading thread's flush through the tie was a
// race with the worker's write; here every line must also arrive whole.

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/data_paths.h"
#include "script/wire_console.h"

namespace orvex::coretest {
namespace {

TEST(WireConsoleThreadTest, AWorkerWritesWhileAnInputTiedToTheOutputIsRead) {
  // A file's stream, as std::cout is: flushing it moves its buffer, which a
  // string stream's flush would not.
  const std::filesystem::path dir = engine::DataPaths::MakeTemporaryDir("skyhop-wire-tie");
  std::ofstream out(dir / "out.jsonl");
  std::stringstream in;
  constexpr int kLines = 2000;
  for (int i = 0; i < kLines; ++i) in << R"({"prefs": {}})" << '\n';
  in.tie(&out);
  std::thread worker;
  std::atomic<bool> stop{false};
  std::atomic<int> emitted{0};
  wire::ConsoleOptions options;
  options.setUp = [&](wire::WireConsole& console) {
    worker = std::thread([&console, &stop, &emitted] {
      // At least a few hundred lines however the threads are scheduled;
      // more while the input is still being read.
      while (!stop.load() || emitted.load() < 300) {
        console.Emit(nlohmann::ordered_json{{"log", "worker " + std::to_string(emitted++)}});
      }
    });
    // The worker is writing before the first line is read, however busy the
    // machine is, so reading and writing overlap on every run.
    while (emitted.load() < 10) std::this_thread::yield();
  };
  // Only prefs lines: the console wakes at the end of the input, after
  // every line was read, so the worker writes all the while they are read.
  options.wake = [&](wire::WireConsole&) {
    stop = true;
    worker.join();
  };
  EXPECT_EQ(wire::RunWireConsole(in, out, options), 0);
  EXPECT_EQ(in.tie(), &out);  // the tie is back once the run ends
  out.close();
  std::ifstream written(dir / "out.jsonl");
  int workerLines = 0;
  for (std::string line; std::getline(written, line);) {
    const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << line;
    if (parsed.contains("log") && parsed["log"].get<std::string>().rfind("worker ", 0) == 0) ++workerLines;
  }
  EXPECT_GE(workerLines, 300);
  EXPECT_EQ(workerLines, emitted.load());
  engine::DataPaths::RemoveTemporaryDir(dir);
}

}  // namespace
}  // namespace orvex::coretest

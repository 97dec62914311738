#pragma once
// A fixture for whole-game script runs over the local native side, in a data
// folder of the test's own that outlives one run, so a second run is the app
// restarted over the same store.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/game_runs.h"
#include "bridge/runtime_testing.h"
#include "engine/headless_app.h"
#include "sdk/core/orvex_testing.h"

namespace skyhop::shoptest {

class HostRunFixture : public ::testing::Test {
 protected:
  using Json = nlohmann::ordered_json;

  /// `folder` names the data folder (with the process id); `seed` is the game's.
  HostRunFixture(const std::string& folder, uint64_t seed) : folder_(folder), seed_(seed) {}

  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / (folder_ + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override {
    orvex::testing::ResetOrvexForTests();
    bridge::testing::ResetRuntime();
    std::filesystem::remove_all(dir_);
  }

  /// The output lines of `script` run over the local native side in the test's data folder.
  std::vector<Json> Run(const std::string& script) {
    bridge::testing::ResetRuntime();
    orvex::testing::ResetOrvexForTests();
    app::RunOptions options;
    options.app = engine::HeadlessApp::DefaultOptions();
    options.app.seed = seed_;
    options.app.dataDir = dir_;
    options.native = app::NativeSide::Host;
    std::istringstream in(script);
    std::ostringstream out;
    EXPECT_EQ(app::RunScript(options, in, out, std::nullopt, 1), 0);
    std::vector<Json> lines;
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);) lines.push_back(Json::parse(line));
    return lines;
  }

  std::filesystem::path dir_;

 private:
  std::string folder_;
  uint64_t seed_;
};

}  // namespace skyhop::shoptest

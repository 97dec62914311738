// The game binary's command line: a settings file that cannot be used stops
// the game with exit code 1 and the reason on stderr, whatever is wrong
// with it; developer mode is an option. And ./dev's own refusals.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("skyhop-cli-test-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  /// Runs the game with `args` (our own paths only, no quoting needed);
  /// returns the exit code, stderr in `err`.
  int Run(const std::string& args, std::string& err) {
    const fs::path errFile = dir_ / "stderr.txt";
    const std::string command = std::string(SKYHOP_GAME_BINARY) + " " + args + " >/dev/null 2>" + errFile.string();
    const int status = std::system(command.c_str());
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    err = text.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir_;
};

TEST_F(CommandLineTest, AnUnusableSettingsFileExitsOneWithTheReason) {
  fs::create_directories(dir_ / "folder");
  std::ofstream(dir_ / "broken.json") << "{ not json";
  std::ofstream(dir_ / "list.json") << "[1, 2]";
  struct Case {
    std::string file;
    std::string reason;  // a part of the stderr line
  };
  const Case cases[] = {
      {"missing.json", "missing.json"},
      {"folder", "folder"},
      {"broken.json", "not valid JSON"},
      {"list.json", "not a JSON object"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(Run("--headless --frames 1 --settings " + (dir_ / c.file).string(), err), 1) << c.file << ": " << err;
    EXPECT_NE(err.find("skyhop: settings file: "), std::string::npos) << err;
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    EXPECT_EQ(err.find("--help"), std::string::npos) << "the option parser's own text: " << err;
  }
}

TEST_F(CommandLineTest, AGoodSettingsFileAndDeveloperModeRun) {
  std::ofstream(dir_ / "good.json") << R"({"developerMode": true})";
  std::string err;
  EXPECT_EQ(Run("--headless --frames 2 --developer --settings " + (dir_ / "good.json").string(), err), 0) << err;
}

// ./dev refuses a kill count it cannot use before it builds or runs anything.
TEST_F(CommandLineTest, CrashtestRefusesBadKillCountsWithAClearMessage) {
  const std::string dev = std::string(SKYHOP_SOURCE_DIR) + "/dev";
  struct Case {
    std::string args;
    std::string message;
  };
  const Case cases[] = {
      {"--kills 0", "not '0'"},
      {"--kills 99999999999999999999", "not '99999999999999999999'"},
      {"--kills -3", "not '-3'"},
      {"--kills ten", "not 'ten'"},
      {"--kills", "--kills needs a value"},
  };
  for (const Case& c : cases) {
    const fs::path errFile = dir_ / "dev.txt";
    const int status = std::system(("bash " + dev + " crashtest " + c.args + " >/dev/null 2>" + errFile.string()).c_str());
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << c.args;
    EXPECT_NE(text.str().find("dev: error: "), std::string::npos) << c.args << ": " << text.str();
    EXPECT_NE(text.str().find(c.message), std::string::npos) << c.args << ": " << text.str();
    EXPECT_EQ(text.str().find("unbound"), std::string::npos) << "a raw shell error: " << text.str();
  }
}

}  // namespace

// The headless modes of the game binary, run in-process: a whole game
// played through the script runner, and the autopilot's summary.
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/game_runs.h"
#include "bridge/runtime_testing.h"
#include "engine/headless_app.h"
#include "host/native_sdk/sql.h"
#include "host/native_sdk/store.h"
#include "sdk/core/orvex_testing.h"

namespace {

using Json = nlohmann::ordered_json;

// Runs whole games through RunScript and RunAutoplay in this process and judges them by their
// output alone. Script output holds one JSON object per line, which the tests parse and search in
// order; autoplay writes a single JSON summary. The native runtime and the SDK object are shared
// by the whole process, so they are reset around each test and also between runs within a test
// where the second must start fresh.
class HeadlessRunsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bridge::testing::ResetRuntime();
    orvex::testing::ResetOrvexForTests();
  }
  // The SDK object is reset before the runtime, the reverse of SetUp.
  void TearDown() override {
    orvex::testing::ResetOrvexForTests();
    bridge::testing::ResetRuntime();
  }

  static app::RunOptions Options(uint64_t seed) {
    app::RunOptions options;
    options.app = engine::HeadlessApp::DefaultOptions();
    options.app.seed = seed;
    return options;
  }

  static std::vector<Json> Lines(const std::string& text) {
    std::vector<Json> lines;
    std::istringstream in(text);
    // Parsing throws on a line that is not JSON, so stray output fails the test.
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
  }
  /// Index of the first line at or after `from` for which `match` holds, or -1.
  template <class Match>
  static int Find(const std::vector<Json>& lines, Match match, int from = 0) {
    for (int i = from; i < static_cast<int>(lines.size()); ++i) {
      if (match(lines[static_cast<size_t>(i)])) return i;
    }
    return -1;
  }
  static auto Call(const std::string& method) {
    // A line without the key gives an empty text and so does not match. The method name is
    // captured by value, because the returned function outlives the parameter.
    return [method](const Json& line) { return line.value("call", "") == method; };
  }
  static auto Log(const std::string& text) {
    return [text](const Json& line) { return line.value("log", "") == text; };
  }
};

TEST_F(HeadlessRunsTest, ScriptPlaysAWholeGame) {
  // Start, hold the plane level with a tap every 0.66 s through the gaps
  // until it crashes, wait for the payouts, look at the panel, restart.
  std::string script = "{\"click\": \"StartNewGame\"}\n";
  // Twenty taps 0.66 s apart make 13.2 s of play.
  for (int i = 0; i < 20; ++i) script += "{\"tap\": true}\n{\"advance\": 0.66}\n";
  // The 3.5 s leave room for the tapper payout at 1.1 s and the tracking events at 2 s before the
  // score texts are read.
  script += "{\"advance\": 3.5}\n{\"dump\": \"starsScoreText\"}\n{\"dump\": \"tappersScoreText\"}\n";
  script += "{\"click\": \"Restart\"}\n{\"dump\": \"startPanel\"}\n{\"dump\": \"gameoverPanel\"}\n";
  std::istringstream in(script);
  std::ostringstream out;
  ASSERT_EQ(app::RunScript(Options(8), in, out, std::nullopt, 1), 0);
  const std::vector<Json> lines = Lines(out.str());

  EXPECT_EQ(Find(lines, [](const Json& l) { return l.contains("error"); }), -1) << out.str();
  // The call name is tested first, so "args" is read only from lines that are native calls.
  const int start = Find(lines, [](const Json& l) {
    return l.value("call", "") == "trackEvent" && l["args"][0] == "levelStart";
  });
  // Each search begins where the one before it ended, so finding all four proves their order:
  // start, game over, stars, tappers.
  const int over = Find(lines, Log("GameOver"), start);
  const int stars = Find(lines, Call("addCurrencyToWallet"), over);
  const int tappers = Find(lines, Call("addItemToInventory"), stars);
  ASSERT_GE(start, 0) << out.str();
  ASSERT_GT(over, start);
  ASSERT_GT(stars, over) << "no stars paid: " << out.str();
  ASSERT_GT(tappers, stars);
  const Json& wallet = lines[static_cast<size_t>(stars)]["args"];
  EXPECT_EQ(wallet[0], 25);
  // How many stars are earned depends on the flight, so at least one is required here and the
  // later checks compare with this amount instead of a fixed number.
  EXPECT_GE(wallet[1].get<int>(), 1);
  EXPECT_EQ(wallet[2], "Level Complete");
  const Json& inventory = lines[static_cast<size_t>(tappers)]["args"];
  EXPECT_EQ(inventory[0], 100077);

  const int starsDump = Find(lines, [](const Json& l) { return l.value("object", "") == "starsScoreText"; });
  ASSERT_GE(starsDump, 0);
  // The panel must show the same number that was paid to the wallet.
  EXPECT_EQ(lines[static_cast<size_t>(starsDump)]["text"], std::to_string(wallet[1].get<int>()));
  const int tapperDump = Find(lines, [](const Json& l) { return l.value("object", "") == "tappersScoreText"; });
  EXPECT_EQ(lines[static_cast<size_t>(tapperDump)]["text"], std::to_string(inventory[1].get<int>()));
  // Searched after the dumps, because it is the Restart click that sends the public state. In a
  // first game the high score equals the stars just earned.
  const int publicState = Find(lines, Call("setPublicGameState"), tapperDump);
  ASSERT_GT(publicState, 0);
  EXPECT_EQ(lines[static_cast<size_t>(publicState)]["args"][0],
            "{\"HighScore\":" + std::to_string(wallet[1].get<int>()) + "}");
  // The two dumps are the last commands, so their answers must be the last two lines. They show
  // that Restart swapped the panels.
  EXPECT_EQ(lines[lines.size() - 2], Json::parse(R"({"object":"startPanel","active":true,"text":null,"on":null})"));
  EXPECT_EQ(lines.back(), Json::parse(R"({"object":"gameoverPanel","active":false,"text":null,"on":null})"));
}

TEST_F(HeadlessRunsTest, ScriptErrorsCostOneLine) {
  std::istringstream in(
      "{\"key\": \"F13\"}\n{\"tap\": false}\n{\"click\": \"Restart\"}\n{\"key\": \"escape\"}\n"
      "{\"dump\": \"quitGamePanel\"}\n");
  std::ostringstream out;
  // The run still returns 0 and carries on after bad lines: the escape key that follows them opens
  // the quit panel.
  ASSERT_EQ(app::RunScript(Options(1), in, out, std::nullopt, 1), 0);
  const std::vector<Json> lines = Lines(out.str());
  int errors = 0;
  for (const Json& line : lines) errors += line.contains("error") ? 1 : 0;
  EXPECT_EQ(errors, 3) << out.str();  // unknown key, tap false, Restart not shown
  EXPECT_EQ(lines.back(), Json::parse(R"({"object":"quitGamePanel","active":true,"text":null,"on":null})"));
}

TEST_F(HeadlessRunsTest, NativeSidesAnswerTheStartUp) {
  struct Case {
    app::NativeSide side;
    std::string script;
  };
  // The local native side asks the player for consent first; the stand-in
  // accepts on its own.
  const Case cases[] = {
      {app::NativeSide::Host, "{\"advance\": 0.5}\n{\"click\": \"privacyAcceptButton\"}\n{\"advance\": 1}\n"},
      {app::NativeSide::StandIn, "{\"advance\": 1}\n"},
  };
  // The host side needs the click on the accept button between its two waits, while the other
  // script only waits. Both must then reach a finished set-up with a valid configuration.
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    app::RunOptions options = Options(3);
    options.native = c.side;
    // Added last in both scripts, so the final output line is the shop button's answer.
    std::istringstream in(c.script + "{\"dump\": \"shopButton\"}\n");
    std::ostringstream out;
    ASSERT_EQ(app::RunScript(options, in, out, std::nullopt, 1), 0);
    const std::vector<Json> lines = Lines(out.str());
    EXPECT_EQ(Find(lines, [](const Json& l) { return l.contains("error"); }), -1) << out.str();
    EXPECT_GE(Find(lines, Log("Privacy Policy accepted!")), 0) << out.str();
    EXPECT_GE(Find(lines, Log("[GameController]InitComponents")), 0) << out.str();
    EXPECT_EQ(Find(lines, Log("Setup Config Failed")), -1) << out.str();
    EXPECT_EQ(lines.back()["text"], "SHOP") << out.str();  // the localized label
  }
}

// Compares the raw texts, so a difference in any field or in the formatting fails. The 60 s asked
// for are 3600 frames at 60 frames per second.
TEST_F(HeadlessRunsTest, AutoplaySummaryIsTheSameForTheSameSeed) {
  std::ostringstream first;
  ASSERT_EQ(app::RunAutoplay(Options(1), 60, first), 0);
  // Gives the second run a fresh SDK object, as the first one had.
  orvex::testing::ResetOrvexForTests();
  std::ostringstream second;
  ASSERT_EQ(app::RunAutoplay(Options(1), 60, second), 0);
  EXPECT_EQ(first.str(), second.str());
  const Json summary = Json::parse(first.str());
  EXPECT_EQ(summary.size(), 6u);
  EXPECT_GE(summary["games"].get<int>(), 2) << first.str();
  EXPECT_GT(summary["starsEarned"].get<int>(), 0);
  // The stored high score can never be lower than the best game of this run.
  EXPECT_GE(summary["highScore"].get<int>(), summary["bestScore"].get<int>());
  EXPECT_EQ(summary["frames"], 3600);
}

// Over the local native side the consent dialog comes first: the autopilot
// answers it with its default answer and then plays.
TEST_F(HeadlessRunsTest, AutoplayAnswersTheConsentDialogOfTheLocalNativeSide) {
  app::RunOptions options = Options(3);
  options.native = app::NativeSide::Host;
  std::ostringstream out;
  ASSERT_EQ(app::RunAutoplay(options, 40, out), 0);
  const Json summary = Json::parse(out.str());
  // At least one game shows that the dialog was answered, because play starts only afterwards. The
  // 40 s make 2400 frames.
  EXPECT_GE(summary["games"].get<int>(), 1) << out.str();
  EXPECT_EQ(summary["frames"], 2400);
}

// --device reaches the local native side: two runs over one data folder
// under two device names leave two devices, each with a player of its own.
TEST_F(HeadlessRunsTest, DeviceNameGivesTheLocalNativeSideAnotherDevice) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("skyhop-device-test-" + std::to_string(::getpid()));
  // An old database under the same process id would add devices to the count.
  std::filesystem::remove_all(dir);
  for (const char* device : {"", "tablet"}) {
    // Only the data folder may link the two runs, so the shared runtime state is reset before
    // each.
    TearDown();
    SetUp();
    app::RunOptions options = Options(5);
    options.native = app::NativeSide::Host;
    options.app.dataDir = dir;
    // The empty name leaves the option unset, and that run is then stored under the default name
    // "desktop".
    if (*device != '\0') options.device = device;
    std::ostringstream out;
    ASSERT_EQ(app::RunAutoplay(options, 3, out), 0);
  }
  std::set<std::string> devices;
  std::set<int64_t> players;
  {
    // The inner block closes the database before its folder is deleted.
    host::Database db(dir / host::Store::kFileName);
    auto& rows = db.Prepare("SELECT name, player_id FROM devices");
    while (rows.Step()) {
      devices.insert(rows.Text(0));
      players.insert(rows.Int(1));
    }
  }
  std::filesystem::remove_all(dir);
  EXPECT_EQ(devices, (std::set<std::string>{"desktop", "tablet"}));
  // The ids are collected in a set, so a player shared by both devices would leave just one.
  EXPECT_EQ(players.size(), 2u);
}

}  // namespace

// The whole login flow through the script runner over the local native side:
// one device logs in with the social network, a second device with progress
// of its own logs in to the same account over the same data folder, meets
// the merge conflict, chooses "Merge", and the store ends up holding that
// device's player data and missions with the account's game state.
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/game_runs.h"
#include "bridge/runtime_testing.h"
#include "engine/headless_app.h"
#include "engine/prefs.h"
#include "host/native_sdk/sql.h"
#include "host/native_sdk/store.h"
#include "sdk/core/orvex_testing.h"

namespace {

using Json = nlohmann::ordered_json;

class LoginFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("skyhop-login-flow-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    Reset();
  }
  void TearDown() override {
    Reset();
    std::filesystem::remove_all(dir_);
  }
  static void Reset() {
    orvex::testing::ResetOrvexForTests();
    bridge::testing::ResetRuntime();
  }

  /// Runs `script` on device `device` over the shared data folder; returns
  /// the output lines.
  std::vector<Json> Run(const std::string& device, const std::string& script) {
    Reset();
    app::RunOptions options;
    options.app = engine::HeadlessApp::DefaultOptions();
    options.app.seed = 4;
    options.app.dataDir = dir_;
    options.native = app::NativeSide::Host;
    options.device = device;
    options.developer = true;  // the developer keys earn the progress
    std::istringstream in(script);
    std::ostringstream out;
    EXPECT_EQ(app::RunScript(options, in, out, std::nullopt, 1), 0);
    output_ += out.str();
    std::vector<Json> lines;
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);) lines.push_back(Json::parse(line));
    return lines;
  }
  static bool Has(const std::vector<Json>& lines, const std::string& key, const Json& value) {
    for (const Json& line : lines) {
      if (line.contains(key) && line[key] == value) return true;
    }
    return false;
  }

  std::filesystem::path dir_;
  std::string output_;
};

TEST_F(LoginFlowTest, SecondDeviceMergesIntoTheAccount) {
  // Consent, then the download offer of the bundles (declined) that the
  // local native side announces after start-up.
  const std::string start = R"({"advance": 0.5}
{"click": "privacyAcceptButton"}
{"advance": 2}
{"op": "WebRequests.RunUntilIdle"}
{"frames": 2}
{"click": "DenyAssetBundles"}
)";
  // The first device earns 20 stars, then logs in as the account's first player.
  std::vector<Json> first = Run("desktop", start + R"({"key": "S"}
{"key": "S"}
{"advance": 0.5}
{"click": "FBLoginButton"}
{"advance": 0.2}
{"click": "socialSignInAccount0"}
{"advance": 1}
{"dump": "FBLogoutButton"}
)");
  ASSERT_TRUE(Has(first, "event", "SocialLoginCallbacks.OnLoginSuccessful")) << output_;
  ASSERT_TRUE(Has(first, "object", "FBLogoutButton")) << output_;

  // The second device chose another background and earned 10 stars and 10
  // diamonds.
  std::vector<Json> second = Run("tablet", R"({"prefs": {"facebook_connected": 0, "Background": 1}}
)" + start + R"({"key": "S"}
{"key": "D"}
{"advance": 0.5}
{"click": "FBLoginButton"}
{"advance": 0.5}
{"click": "mergeConflictMergeButton"}
{"advance": 1}
)");
  EXPECT_TRUE(Has(second, "event", "UserDataCallbacks.OnUserDataMergeConflict")) << output_;
  EXPECT_TRUE(Has(second, "event", "UserDataCallbacks.OnUserDataMergeSuccessful")) << output_;
  EXPECT_TRUE(Has(second, "log", "Login Successful!")) << output_;
  EXPECT_EQ(output_.find("\"error\""), std::string::npos) << output_;

  host::Database db(dir_ / host::Store::kFileName);
  auto one = [&db](const std::string& sql) {
    host::Statement& statement = db.Prepare(sql);
    std::string text = statement.Step() ? statement.Text(0) : std::string("(none)");
    statement.Reset();
    return text;
  };
  const std::string account =
      one("SELECT player_id FROM accounts WHERE provider = 'facebook' AND social_id = 'local-facebook-1'");
  ASSERT_NE(account, "(none)");
  EXPECT_EQ(one("SELECT player_id FROM devices WHERE name = 'tablet'"), account);
  EXPECT_EQ(one("SELECT player_id FROM devices WHERE name = 'desktop'"), account);
  // The tablet's wallet: 10 stars (the account had 20), 10 + 10 diamonds.
  EXPECT_EQ(one("SELECT balance FROM balances WHERE currency_id = 25 AND player_id = " + account), "10");
  EXPECT_EQ(one("SELECT balance FROM balances WHERE currency_id = 28 AND player_id = " + account), "20");
  // The tablet's missions: 10 stars towards the stars mission (the account had 20).
  const Json missions =
      Json::parse(one("SELECT value FROM player_values WHERE key = 'missionProgress' AND player_id = " + account));
  bool found = false;
  for (const Json& mission : missions) {
    if (mission["missionId"] != "earn_50_stars") continue;
    found = true;
    EXPECT_EQ(mission["progress"]["earned"], 10) << mission.dump();
  }
  EXPECT_TRUE(found) << missions.dump();
  // The account's game state: the first device's background.
  const Json state =
      Json::parse(one("SELECT value FROM player_values WHERE key = 'gameState.private' AND player_id = " + account));
  EXPECT_EQ(state["Background"], 0) << state.dump();
  // ...which the tablet applied after the merge.
  engine::Prefs prefs(dir_ / "prefs.json");
  EXPECT_EQ(prefs.GetInt("Background", -1), 0);
}

}  // namespace

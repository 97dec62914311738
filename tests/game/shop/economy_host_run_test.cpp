// The game's economy end to end, through the script runner over the local
// native side: stars earned in flight, the blue plane bought in the shop and
// equipped in the skin panel, the next game scoring its multiplier (2 a
// gap), and after a restart over the same data folder the plane still owned
// and equipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "tests/game/shop/host_run_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

class EconomyHostRunTest : public skyhop::shoptest::HostRunFixture {
 protected:
  EconomyHostRunTest() : HostRunFixture("skyhop-economy-run", 5) {}
  /// A game: PLAY, a tap every 0.7 s (the plane holds its height and threads
  /// some gaps), the score after each, then the payouts and the game-over panel.
  static std::string Flight() {
    std::string script = "{\"click\": \"StartNewGame\"}\n";
    for (int i = 0; i < 30; ++i) script += "{\"tap\": true}\n{\"advance\": 0.7}\n{\"dump\": \"currentScoreText\"}\n";
    return script + "{\"advance\": 3.5}\n{\"dump\": \"starsScoreText\"}\n{\"click\": \"Restart\"}\n";
  }
  static std::vector<std::string> Dumps(const std::vector<Json>& lines, const std::string& object) {
    std::vector<std::string> texts;
    for (const Json& line : lines) {
      if (line.value("object", "") == object) texts.push_back(line["text"].is_string() ? line["text"].get<std::string>() : "");
    }
    return texts;
  }
  /// The in-game score as it rose (each distinct value once, in order).
  static std::vector<int> ScoreSteps(const std::vector<Json>& lines) {
    std::vector<int> steps;
    for (const std::string& text : Dumps(lines, "currentScoreText")) {
      const int score = std::stoi(text);
      if (steps.empty() || steps.back() != score) steps.push_back(score);
    }
    return steps;
  }
  /// Every error line except taps refused after the crash (the game-over
  /// panel takes the screen until the restart).
  static std::vector<std::string> Errors(const std::vector<Json>& lines) {
    std::vector<std::string> errors;
    for (const Json& line : lines) {
      if (!line.contains("error")) continue;
      const std::string error = line["error"].get<std::string>();
      if (error.rfind("tap: every point of the screen is taken", 0) != 0) errors.push_back(error);
    }
    return errors;
  }
  static bool Logged(const std::vector<Json>& lines, const std::string& part) {
    for (const Json& line : lines) {
      if (line.contains("log") && line["log"].get<std::string>().find(part) != std::string::npos) return true;
    }
    return false;
  }

};

TEST_F(EconomyHostRunTest, EarnBuyEquipScoreTheMultiplierAndKeepItAfterARestart) {
  // The player accepts the consent and has declined the downloads (the
  // classic planes are enough here), so nothing else asks first: "orvex-1"
  // is the local native side's id of the first player of a fresh data folder.
  const std::string start = "{\"prefs\": {\"assetBundlePermissionResult-orvex-1\": 1}}\n"
                            "{\"advance\": 0.5}\n{\"click\": \"privacyAcceptButton\"}\n{\"advance\": 2}\n";
  std::vector<Json> first = Run(start + Flight() +
                                R"({"dump": "startStarsAmountText"}
{"op": "PlayerData.Wallet.Add", "args": [25, 200, "Reward Ads", "Shop"]}
{"advance": 0.5}
{"dump": "startStarsAmountText"}
{"click": "shopButton"}
{"click": "EntryButtonPressed"}
{"dump": "bundleTitleText"}
{"click": "buyButton"}
{"advance": 0.5}
{"dump": "purchaceCompleteText"}
{"click": "LoadSkinsPanelAfterPurchase"}
{"dump": "skinButton1"}
{"click": "skinButton1"}
{"click": "CloseSkinsPanel"}
{"click": "ToggleShop"}
{"click": "splashCloseButton"}
)" + Flight() + "{\"dump\": \"startStarsAmountText\"}\n");
  EXPECT_EQ(Errors(first), std::vector<std::string>{});
  const std::vector<std::string> results = Dumps(first, "starsScoreText");
  ASSERT_EQ(results.size(), 2u);
  // The first game with the classic plane: one star a gap.
  const int earned = std::stoi(results[0]);
  EXPECT_GT(earned, 0);
  const std::vector<std::string> balances = Dumps(first, "startStarsAmountText");
  ASSERT_EQ(balances.size(), 3u);
  EXPECT_EQ(balances[0], std::to_string(earned));
  EXPECT_EQ(balances[1], std::to_string(earned + 200));
  EXPECT_EQ(Dumps(first, "bundleTitleText"), std::vector<std::string>{"Blue Plane"});
  EXPECT_EQ(Dumps(first, "purchaceCompleteText"), std::vector<std::string>{"Purchase Complete \nBlue Plane"});
  EXPECT_EQ(Dumps(first, "skinButton1"), std::vector<std::string>{"2 x Stars"});
  // The second game with the blue plane: two stars a gap, paid into the wallet.
  const int second = std::stoi(results[1]);
  EXPECT_GT(second, 0);
  std::vector<int> steps = ScoreSteps(first);
  const auto secondGame = std::find(steps.rbegin(), steps.rend(), 0);
  ASSERT_NE(secondGame, steps.rend());
  std::vector<int> blue(secondGame.base() - 1, steps.end());
  for (size_t i = 1; i < blue.size(); ++i) EXPECT_EQ(blue[i] - blue[i - 1], 2) << "step " << i;
  EXPECT_EQ(blue.back(), second);
  EXPECT_EQ(balances[2], std::to_string(earned + 200 - 200 + second));

  // A restart over the same data folder: still owned, still equipped, still scoring 2 a gap.
  std::vector<Json> again = Run("{\"advance\": 2}\n{\"click\": \"OpenSkinsPanel\"}\n{\"dump\": \"skinButton1\"}\n"
                                "{\"click\": \"CloseSkinsPanel\"}\n" + Flight());
  EXPECT_EQ(Errors(again), std::vector<std::string>{});
  EXPECT_EQ(Dumps(again, "skinButton1"), std::vector<std::string>{"2 x Stars"});
  EXPECT_TRUE(Logged(again, R"("Skin":1,"SkinUniqueId":"BlueSkin-49","Speed":1.2)"));
  steps = ScoreSteps(again);
  ASSERT_GE(steps.size(), 2u);
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i] - steps[i - 1], 2) << "step " << i;
}

}  // namespace

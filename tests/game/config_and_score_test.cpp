// The game configuration's failure rules, and scoring with the equipped
// skin's stars multiplier and the "5stars" splash request.
#include <nlohmann/json.hpp>

#include "engine/ui/text_label.h"
#include "game/game_controller.h"
#include "game/prefs_keys.h"
#include "tests/game/game_fixture.h"

namespace skyhop::gametest {
namespace {

using Json = nlohmann::ordered_json;

// Checks the configuration and scoring rules by driving the real game scene. Each test scripts
// what the native side returns or stores preferences first, because start-up reads them while
// Build runs, and then compares game fields, log lines and recorded native calls. Tests that loop
// over a table tear the fixture down and set it up again for each row, so nothing carries over
// between rows.
class ConfigTest : public GameFixture {};

// The settings are applied in the order frequency, jump force, name, and the first bad one ends
// the set-up without undoing the earlier ones. With the jump force missing, the frequency becomes
// 1.5, but the force stays 30 and the title stays "Skyhop Plane", although a good name was sent. A
// JSON number where a text is expected also counts as bad.
TEST_F(ConfigTest, FailureRules) {
  struct Case {
    const char* name;
    std::optional<std::string> config;  // what "getConfigAll" returns
    bool failed;
    float frequency;  // expected after the wake
    float jumpForce;
    const char* title;
  };
  // Scene values: frequency 2.0, jump force 30, title "Skyhop Plane".
  const Case cases[] = {
      {"all three texts", R"({"obsitcleSpawnFrequency":"1.5","playerJumpForce":"25","gameName":"Hop"})", false, 1.5f,
       25.0f, "Hop"},
      {"frequency a JSON number", R"({"obsitcleSpawnFrequency":1.5,"playerJumpForce":"25","gameName":"Hop"})", true,
       2.0f, 30.0f, "Skyhop Plane"},
      {"jump force missing", R"({"obsitcleSpawnFrequency":"1.5","gameName":"Hop"})", true, 1.5f, 30.0f,
       "Skyhop Plane"},
      {"jump force no number", R"({"obsitcleSpawnFrequency":"1.5","playerJumpForce":"strong","gameName":"Hop"})",
       true, 1.5f, 30.0f, "Skyhop Plane"},
      {"name not a text", R"({"obsitcleSpawnFrequency":"1.5","playerJumpForce":"25","gameName":7})", true, 1.5f,
       25.0f, "Skyhop Plane"},
      {"not JSON", "{oops", true, 2.0f, 30.0f, "Skyhop Plane"},
      {"nothing returned", std::nullopt, true, 2.0f, 30.0f, "Skyhop Plane"},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    // The "nothing returned" row leaves getConfigAll unscripted; it must end like the unreadable
    // text, with all three scene values kept.
    if (c.config) Java().Script("getConfigAll", bridge::JValue(*c.config));
    Java().Script("getFeatureVersionId", bridge::JValue(std::string("42")));
    Build();
    // Failure and success are exclusive: a row logs either the failure line or the version line,
    // once. Logged compares whole messages, so the scripted 42 must appear exactly.
    EXPECT_EQ(Logged("Setup Config Failed"), c.failed ? 1 : 0) << c.name;
    EXPECT_EQ(Logged("Game Config Version Id: 42"), c.failed ? 0 : 1) << c.name;
    EXPECT_FLOAT_EQ(Game().obsitcleSpawnFrequency, c.frequency) << c.name;
    EXPECT_FLOAT_EQ(Plane().jumpForce, c.jumpForce) << c.name;
    EXPECT_EQ(Game().gameTitleText->text, c.title) << c.name;
  }
}

// A failed set-up at start is not final: Build fails here because getConfigAll has no script yet,
// and a later message still applies good values.
TEST_F(ConfigTest, ConfigUpdatedAppliesTheNewConfiguration) {
  Build();
  EXPECT_EQ(Logged("Setup Config Failed"), 1);
  // Must be scripted before the message goes out. The message text is empty, so the new values can
  // reach the game only through getConfigAll.
  Java().Script("getConfigAll",
                bridge::JValue(std::string(R"({"obsitcleSpawnFrequency":"3","playerJumpForce":"20","gameName":"X"})")));
  Deliver("ConfigUpdated", "");
  EXPECT_FLOAT_EQ(Game().obsitcleSpawnFrequency, 3.0f);
  EXPECT_FLOAT_EQ(Plane().jumpForce, 20.0f);
}

class ScoreTest : public GameFixture {
 protected:
  /// An inventory holding one unique item with that id and multiplier.
  void GiveUniqueItem(const std::string& uniqueId, const Json& multiplier) {
    // The unique id is what the stored skin is matched against, so the numeric id and the name can
    // stay the same in every row.
    Json item{{"id", 100291}, {"name", "GoldSkin"}, {"uniqueId", uniqueId}, {"amount", 1}};
    // A null multiplier leaves "uniqueProperties" out altogether, which is the case of an item
    // without a multiplier.
    if (!multiplier.is_null()) item["uniqueProperties"] = Json{{"starsMultiplier", multiplier}};
    Json inventory{{"items", Json::array()}, {"uniqueItems", Json::array({item})}};
    // Wallet and inventory travel as JSON texts inside the outer JSON, hence the inner dump;
    // nesting them as plain objects would be a different message.
    Json data{{"wallet", "{\"currencies\":[]}"}, {"inventory", inventory.dump()}};
    Deliver("UserDataAvailable", data.dump());
  }
  /// Scores `gaps` gaps; returns the score after each and the gap (1-based)
  /// at which the "5stars" splash was requested (0: never; -1: twice).
  std::pair<std::vector<int>, int> ScoreGaps(int gaps) {
    Game().StartNewGame();
    // Drops the calls recorded so far, so a splash from an earlier game in the same test is not
    // counted in this one.
    Java().Clear();
    std::vector<int> scores;
    int splashAt = 0;
    for (int gap = 1; gap <= gaps; ++gap) {
      Game().AddToScore();
      scores.push_back(Game().playerScore);
      const size_t splashes = CallsOf("requestSplashScreen").size();
      // The count stays at 1 for the gaps after the request, so the check for 0 keeps the first
      // gap. A second request turns the result into -1, and it stays so because the count never
      // falls within the loop.
      if (splashes == 1 && splashAt == 0) splashAt = gap;
      if (splashes > 1) splashAt = -1;
    }
    return {scores, splashAt};
  }
};

TEST_F(ScoreTest, SkinMultiplierAndTheFiveStarsSplash) {
  struct Case {
    const char* name;
    std::string storedUniqueId;
    std::string ownedUniqueId;
    Json multiplier;
    std::vector<int> scores;
    int splashAt;
  };
  // The splash comes when the score reaches or passes 5, not only when it equals 5: multiplier 2
  // gives 2, 4, 6 and so asks at gap 3. The multiplier counts only if the stored unique id is
  // among the owned items; otherwise each gap is worth 1.
  const Case cases[] = {
      {"no skin", "", "GoldSkin-100291", 5, {1, 2, 3, 4, 5, 6}, 5},
      {"multiplier 2", "GoldSkin-100291", "GoldSkin-100291", 2, {2, 4, 6, 8, 10, 12}, 3},
      {"multiplier 5", "GoldSkin-100291", "GoldSkin-100291", 5, {5, 10, 15, 20, 25, 30}, 1},
      {"multiplier as text", "GoldSkin-100291", "GoldSkin-100291", "5", {5, 10, 15, 20, 25, 30}, 1},
      {"item no longer owned", "GoldSkin-100291", "BlueSkin-49", 5, {1, 2, 3, 4, 5, 6}, 5},
      {"item without multiplier", "GoldSkin-100291", "GoldSkin-100291", nullptr, {1, 2, 3, 4, 5, 6}, 5},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    // Stored before Build, so that the game starts with this skin already chosen.
    Prefs().SetString(prefs::kSkinUniqueId, c.storedUniqueId);
    Build();
    GiveUniqueItem(c.ownedUniqueId, c.multiplier);
    auto [scores, splashAt] = ScoreGaps(6);
    EXPECT_EQ(scores, c.scores) << c.name;
    EXPECT_EQ(splashAt, c.splashAt) << c.name;
    const auto splash = CallsOf("requestSplashScreen");
    // Guards the index below; a missing splash has already been reported by the comparison of
    // splashAt.
    if (!splash.empty()) {
      EXPECT_EQ(splash[0].args[0], S("5stars")) << c.name;
    }
  }
}

// Seven gaps go past the fifth, so a repeated request would show up as -1. The second game must
// ask again at gap 5, which shows that the request is remembered per game and not per app.
TEST_F(ScoreTest, SplashIsRequestedOncePerGame) {
  Build();
  auto first = ScoreGaps(7);
  EXPECT_EQ(first.second, 5);
  Game().SetupNewGame();
  auto second = ScoreGaps(7);
  EXPECT_EQ(second.second, 5);
}

TEST_F(ScoreTest, HighScoreIsKeptAcrossRestartsOfTheApp) {
  // The app from the automatic SetUp uses the default folder; it has to go before dataDir_ can
  // take effect, since only SetUp reads it.
  TearDown();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("skyhop-highscore-" + std::to_string(::getpid()));
  // Clears leftovers under the same process id, because an old high score there would spoil the
  // result.
  std::filesystem::remove_all(folder);
  dataDir_ = folder;
  SetUp();
  Build();
  Game().StartNewGame();
  for (int i = 0; i < 7; ++i) Game().AddToScore();
  // The first app is shut down before its teardown; the second one shares nothing with it but the
  // folder, so the 7 must come from there.
  App().Shutdown();

  TearDown();
  SetUp();  // a new app over the same folder
  Build();
  EXPECT_EQ(Prefs().GetInt(prefs::kHighScore, 0), 7);
  EXPECT_EQ(App().TextOf("BestScore"), "Best: 7");
  Game().StartNewGame();
  for (int i = 0; i < 3; ++i) Game().AddToScore();
  EXPECT_EQ(Prefs().GetInt(prefs::kHighScore, 0), 7);  // a lower score keeps the best
  // The app goes before its folder is deleted. dataDir_ is then cleared and the fixture set up
  // again, so that the automatic TearDown after the test has an ordinary app to take down.
  TearDown();
  std::filesystem::remove_all(folder);
  dataDir_.reset();
  SetUp();
}

}  // namespace
}  // namespace skyhop::gametest

// The private and public game states: their JSON forms, the ownership rules
// when a private state arrives, and the friends' high-score list.
#include <nlohmann/json.hpp>

#include "engine/sprite_renderer.h"
#include "game/game_controller.h"
#include "game/high_scores_panel_controller.h"
#include "game/prefs_keys.h"
#include "sdk/callbacks/other_users_game_state_data.h"
#include "tests/game/game_fixture.h"

namespace skyhop::gametest {
namespace {

using Json = nlohmann::ordered_json;

// Checks the game states in both directions between the preferences, the JSON text and the native
// side. Outgoing states are read from the arguments of the recorded set calls; incoming ones are
// scripted as native return values and announced with a message, after which the tests look at
// preferences, log and scene. Preferences that start-up should see are stored before Build. The
// high-score tests use the same route, with friends' states delivered as message text and the
// result read from the panel.
class GameStateTest : public GameFixture {
 protected:
  void OwnUniqueItems(const std::vector<std::string>& uniqueIds) {
    Json items = Json::array();
    // Each item gets the same id and name, so only uniqueId tells them apart. The gold case is
    // accepted with id 49, which shows that ownership goes by uniqueId.
    for (const std::string& id : uniqueIds) items.push_back(Json{{"id", 49}, {"name", "Skin"}, {"uniqueId", id}});
    Json inventory{{"items", Json::array()}, {"uniqueItems", items}};
    // The inventory is JSON text inside JSON, hence the two dumps: one makes the string value, the
    // other the whole message.
    Deliver("UserDataAvailable", Json{{"wallet", "{}"}, {"inventory", inventory.dump()}}.dump());
  }
  void ReceivePrivateState(const std::string& text) {
    // The message says only which state changed; the text is fetched through getPrivateGameState,
    // so the return value has to be scripted before the message is delivered.
    Java().Script("getPrivateGameState", bridge::JValue(text));
    Deliver("GameStateUpdated", "private");
  }
};

TEST_F(GameStateTest, SendsThePrivateStateFromThePreferences) {
  Prefs().SetInt(prefs::kBackground, 1);
  Prefs().SetInt(prefs::kSkin, 2);
  Prefs().SetString(prefs::kSkinUniqueId, "GreenSkin-52");
  Prefs().SetFloat(prefs::kSpeed, 1.5f);
  Build();
  Game().SavePrivateGameState();
  ASSERT_EQ(CallsOf("setPrivateGameState").size(), 1u);
  // The whole text is compared, so key order counts as well. 1.5 is exact in binary and brings no
  // rounding digits into the text.
  EXPECT_EQ(CallsOf("setPrivateGameState")[0].args[0],
            S(R"({"Background":1,"Skin":2,"SkinUniqueId":"GreenSkin-52","Speed":1.5})"));
  Game().SavePublicGameState();
  EXPECT_EQ(CallsOf("setPublicGameState")[0].args[0], S(R"({"HighScore":0})"));
}

TEST_F(GameStateTest, ReceivedPrivateStateOwnershipRules) {
  struct Case {
    const char* name;
    std::string state;
    std::vector<std::string> owned;
    // This and the next three fields are the preferences expected afterwards. Gold without its
    // item falls back to skin 0, speed 1.0 and an empty id, yet background 2 is kept. Skin 7
    // leaves the stored skin 1 in place while speed 2.0 and id x are taken over. Unreadable or
    // empty text changes none of the four.
    int skin;
    float speed;
    std::string uniqueId;
    int background;
  };
  // Before each case: Skin 1, Speed 1.2, SkinUniqueId "BlueSkin-49", Background 0.
  const Case cases[] = {
      {"gold without its item", R"({"Background":2,"Skin":3,"SkinUniqueId":"GoldSkin-100291","Speed":1.6})", {}, 0,
       1.0f, "", 2},
      {"gold owned", R"({"Background":2,"Skin":3,"SkinUniqueId":"GoldSkin-100291","Speed":1.6})",
       {"GoldSkin-100291"}, 3, 1.6f, "GoldSkin-100291", 2},
      {"green owned", R"({"Background":1,"Skin":2,"SkinUniqueId":"GreenSkin-52","Speed":1.4})", {"GreenSkin-52"}, 2,
       1.4f, "GreenSkin-52", 1},
      {"skin 7 keeps the stored skin", R"({"Background":1,"Skin":7,"SkinUniqueId":"x","Speed":2.0})", {}, 1, 2.0f,
       "x", 1},
      {"default plane", R"({"Background":0,"Skin":0,"SkinUniqueId":null,"Speed":1.0})", {}, 0, 1.0f, "", 0},
      {"escaped quotes", R"({\"Background\":2,\"Skin\":0,\"SkinUniqueId\":\"\",\"Speed\":1.0})", {}, 0, 1.0f, "", 2},
      {"unreadable", R"({"Background":)", {}, 1, 1.2f, "BlueSkin-49", 0},
      {"empty", "", {}, 1, 1.2f, "BlueSkin-49", 0},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Prefs().SetInt(prefs::kSkin, 1);
    Prefs().SetFloat(prefs::kSpeed, 1.2f);
    Prefs().SetString(prefs::kSkinUniqueId, "BlueSkin-49");
    Prefs().SetInt(prefs::kBackground, 0);
    Build();
    // The items must arrive before the state, because ownership is judged when the state is
    // received.
    if (!c.owned.empty()) OwnUniqueItems(c.owned);
    ReceivePrivateState(c.state);
    // The fallbacks here and below (-1 and ?) are not expected by any case, so a missing
    // preference cannot pass as a match.
    EXPECT_EQ(Prefs().GetInt(prefs::kSkin, -1), c.skin) << c.name;
    EXPECT_FLOAT_EQ(Prefs().GetFloat(prefs::kSpeed, -1), c.speed) << c.name;
    EXPECT_EQ(Prefs().GetString(prefs::kSkinUniqueId, "?"), c.uniqueId) << c.name;
    EXPECT_EQ(Prefs().GetInt(prefs::kBackground, -1), c.background) << c.name;
    // Once for the update, and once more when the owned items arrived as user
    // data (which reads the private state too; none was stored then).
    EXPECT_EQ(Logged("Private Game State Updated! Request new private game state!"), c.owned.empty() ? 1 : 2)
        << c.name;
  }
}

TEST_F(GameStateTest, ReceivedStateShowsItsBackgroundAndPublicStatesOnlyLog) {
  Build();
  ReceivePrivateState(R"({"Background":2,"Skin":0,"SkinUniqueId":null,"Speed":1.0})");
  EXPECT_EQ(Game().backgroundSpriteRenderes[0]->sprite, "background_night");
  Java().Script("getPublicGameState", bridge::JValue(std::string(R"({"HighScore":4})")));
  Deliver("GameStateUpdated", "public");
  EXPECT_EQ(Logged("Public Game State Updated! Request new public game state!"), 1);
  EXPECT_EQ(Logged(R"(New Public Game state: {"HighScore":4})"), 1);
  // The public state was only logged: the background is still the 2 from the private state.
  EXPECT_EQ(Prefs().GetInt(prefs::kBackground, 0), 2);
}

TEST_F(GameStateTest, HighScorePanelWithoutFriendsShowsTheOwnBestInThePlayersLanguage) {
  Prefs().SetInt(prefs::kHighScore, 17);
  Build();
  ASSERT_TRUE(App().Click("highScoreButton"));
  EXPECT_EQ(App().TextOf("highScoreText"), "Your best: 17\n\nSign in to see your friends' scores");
  // Closes the panel, so that the next click opens it again and builds its text with the
  // localization scripted below.
  ASSERT_TRUE(App().Click("ToggleHighScores"));
  // Both lines come from the localization, the score put in its place.
  Java().Script("getLocalization", bridge::Returns::String, [](const bridge::RecordedCall& call) {
    const std::string key = call.args[0].AsString();
    if (key == HighScoresPanelController::kSignInKey) {
      return bridge::JValue(std::string("Connectez-vous pour voir les scores de vos amis"));
    }
    if (key == HighScoresPanelController::kOwnBestKey) return bridge::JValue(std::string("Votre record : {0}"));
    // The second argument comes back unchanged for other keys, so only the two panel lines are
    // translated.
    return call.args[1];
  });
  ASSERT_TRUE(App().Click("highScoreButton"));
  EXPECT_EQ(App().TextOf("highScoreText"), "Votre record : 17\n\nConnectez-vous pour voir les scores de vos amis");
}

TEST_F(GameStateTest, HighScorePanelAsksForFriendsAndListsParsableStates) {
  Java().Script("getUserId", bridge::JValue(std::string("me-1")));
  Build();
  ASSERT_TRUE(App().Click("highScoreButton"));
  ASSERT_EQ(CallsOf("getOtherUsersGameState").size(), 1u);
  // The player's own id is in the list even when there are no friends.
  EXPECT_EQ(CallsOf("getOtherUsersGameState")[0].args, (std::vector<bridge::JValue>{S("facebook"), S(R"(["me-1"])")}));
  // No friend's score yet: the player's own best and how to see friends'.
  EXPECT_EQ(App().TextOf("highScoreText"), "Your best: 0\n\nSign in to see your friends' scores");
  // Only the player's own state comes back: still no friends to list.
  Deliver("OtherUsersGameStateLoaded", Json{{"data", {{"me-1", R"({"HighScore":9})"}}}}.dump());
  EXPECT_EQ(App().TextOf("highScoreText"), "Your best: 0\n\nSign in to see your friends' scores");

  // Ids and names are parallel static lists matched by index, f-1 with Ann; the fixture's TearDown
  // clears them for the next test.
  GameController::userIds = {"f-1", "f-2"};
  GameController::userNames = {"Ann", "Bob"};
  EXPECT_EQ(GameController::GetFriendIdsJson(), R"(["me-1","f-1","f-2"])");
  Json data{{"data", {{"me-1", R"({"HighScore":9})"}, {"f-2", "not json"}, {"f-1", R"({"HighScore":3})"}}},
            {"provider", "facebook"}};
  Deliver("OtherUsersGameStateLoaded", data.dump());
  // The own id is shown as Me. The state of f-2 does not parse and gets no line or number, so Ann
  // is second.
  EXPECT_EQ(App().TextOf("highScoreText"), "1. Me [9]\n2. Ann [3]\n");

  ASSERT_TRUE(App().Click("ToggleHighScores"));
  EXPECT_EQ(App().GetScene().Find("highScorePanel"), nullptr);
  // Hidden, it no longer listens.
  Deliver("OtherUsersGameStateLoaded", Json{{"data", {{"x", R"({"HighScore":1})"}}}}.dump());
  EXPECT_EQ(App().TextOf("highScoreText"), std::nullopt);
}

}  // namespace
}  // namespace skyhop::gametest

// The game's handlers of SDK events, as one table: a native message in, the
// native calls and log lines it makes come out. Plus the handlers whose
// effect is on the scene (overlay, buttons, labels, skins) and the
// subscription table itself.
#include <nlohmann/json.hpp>

#include "engine/ui/button.h"
#include "game/game_controller.h"
#include "game/prefs_keys.h"
#include "tests/game/game_fixture.h"

namespace skyhop::gametest {
namespace {

using Json = nlohmann::ordered_json;

// RanInOrder always compares the method name but looks at `args` only when the vector has
// elements. So `{"init", {}}` accepts init with whatever arguments it got, and an entry cannot
// demand a call without arguments; check that through CallsOf instead.
struct ExpectedCall {
  std::string method;
  std::vector<bridge::JValue> args;  // empty: any arguments
};

class SdkHandlersTest : public GameFixture {
 protected:
  /// True when `expected` ran, in this order, among the calls since the
  /// last Clear (other calls may come between).
  ::testing::AssertionResult RanInOrder(const std::vector<ExpectedCall>& expected) {
    const auto calls = RanCalls();
    // `at` only moves forward and is shared by all wanted entries, which is what makes the check
    // ordered. With calls a, b, c, wanting a then c succeeds (index 0, then 2); wanting c then a
    // fails, because the search for a starts at 3, past the end.
    size_t at = 0;
    for (const ExpectedCall& want : expected) {
      while (at < calls.size() &&
             !(calls[at].method == want.method && (want.args.empty() || calls[at].args == want.args))) {
        ++at;
      }
      // The wanted call is missing, has other arguments, or ran only before the previous match.
      // The message lists the names of everything that ran, so a name that is in the list points
      // to one of the last two cases.
      if (at == calls.size()) {
        std::string ran;
        for (const auto& c : calls) ran += c.method + " ";
        return ::testing::AssertionFailure() << "missing " << want.method << "; ran: " << ran;
      }
      // Moves past the match, so the same entry listed twice needs two separate calls.
      ++at;
    }
    // An empty `expected` also ends here: a table row with `{}` for its calls asserts nothing
    // about native calls, not that there were none.
    return ::testing::AssertionSuccess();
  }
};

TEST_F(SdkHandlersTest, MessagesToCallsAndLogLines) {
  struct Case {
    const char* message;
    std::string arg;
    std::vector<ExpectedCall> calls;
    std::vector<std::string> logs;
  };
  const std::string forced = "It is required to update to the latest version of the game. Visit the store to do so.";
  const std::string recommended =
      "It is recommended to update to the latest version of the game. Visit the store to do so.";
  const Case cases[] = {
      {"AgeGateStatus", R"({"passed":false,"age":"0-12","checkPrivacyPolicy":true})", {}, {"Age Gate not passed!"}},
      {"AgeGateStatus", R"({"passed":true,"age":"16+","checkPrivacyPolicy":false})", {}, {"Age Gate passed!"}},
      {"PrivacyPolicyStatus", "true", {{"init", {}}}, {"Privacy Policy accepted!"}},
      {"PrivacyPolicyStatus", "false", {}, {"Privacy Policy not accepted!"}},
      {"UserIdChangeRequest", "new-id", {{"confirmUserIdChange", {}}}, {}},
      {"GameVersionStatus", "forced", {{"showNativeDialog", {S("Forced update"), S(forced.c_str()), S("Ok")}}}, {}},
      {"GameVersionStatus",
       "recommended",
       {{"showNativeDialog", {S("Recommended update"), S(recommended.c_str()), S("Ok")}}},
       {}},
      {"DailyBonusOpen", "", {}, {"DailyBonusOpen"}},
      {"DailyBonusClosed", "", {}, {"DailyBonusClosed"}},
      {"DailyBonusNotAvailable", "", {}, {"DailyBonusNotAvailable"}},
      {"DailyBonusError", R"({"id":5,"message":"no bonus"})", {}, {"DailyBonusError with reason: no bonus"}},
      {"DailyBonusReward", R"([{"id":25,"amount":3}])", {}, {R"(DailyBonusReward: [{"id":25,"amount":3}])"}},
      {"ServerTimeRequestSuccess", "1766620800", {}, {"Server time is: 1766620800"}},
      {"ServerTimeRequestFailed", R"({"id":9,"message":"offline"})", {}, {"Server failed to retrieve with error: offline"}},
      {"TieredEventsNotAvailable", "", {}, {"Tiered Event Not Available"}},
      {"TieredEventsError",
       R"({"id":3,"message":"bad"})",
       {},
       {R"(Error for Tiered Event: {"id":3,"name":null,"message":"bad","errorContext":null})"}},
      {"RewardTokenReceived",
       R"({"token":"secret-token","reward":[{"id":25,"amount":5}],"rewardType":"deeplink"})",
       {{"claimToken", {S("secret-token"), S("deeplink")}}},
       {R"(Received reward with token: -- Rewards: [{"id":25,"externalId":null,"type":null,"amount":5}]-- For Type: deeplink)"}},
      {"RewardTokenClaimed",
       R"({"reward":[],"rewardType":"deeplink"})",
       {},
       {"Claimed reward for: deeplink-- And reward: []"}},
      {"RewardTokenClaimFailed",
       R"({"rewardType":"deeplink","error":{"id":1,"message":"used"}})",
       {},
       {"Error claiming reward for: deeplink-- With message: used"}},
      {"FirebaseRemoteConfigUpdated", "", {}, {"Firebase config updated!"}},
      {"ConfigUpdated", "", {{"getConfigAll", {B(false)}}}, {"Setup Config Failed"}},
      {"PermissionResponse",
       R"({"permission":"android.permission.CAMERA","granted":true,"permanentlyDenied":false})",
       {},
       {"Skyhop Plane Permission Response -- Permission: android.permission.CAMERA, Status: True, Is Permanently "
        "Denied: False"}},
      {"OnResponseReceived",
       R"({"type":"notificationreward","data":{"eventData":{"currencyName":"Stars","currencyId":25,"reward":7}}})",
       {{"addCurrencyToWallet", {I(25), I(7), S("Event Reward"), S("Push Notification"), Null(), Null(), Null()}}},
       {"Push notification reward received. CurrencyName: Stars CurrencyId: 25 Reward: 7"}},
      {"InitializationCompleted",
       "",
       {{"requestServerTime", {}},
        {"requestTieredEvents", {}},
        {"requestDailyBonus", {}},
        {"requestLocalization", {S("en_US"), B(true)}},
        {"setPrivateGameState", {S(R"({"Background":0,"Skin":0,"SkinUniqueId":"","Speed":1.0})")}},
        {"setCurrencyLimit", {I(28), I(5000)}}},
       {"[GameController]InitComponents", "init facebook"}},
  };
  for (const Case& c : cases) {
    // GoogleTest has already run SetUp once and will run TearDown once after the body. Tearing
    // down first and setting up again keeps the pairs balanced and gives each row a fresh fixture.
    TearDown();
    SetUp();
    Build();
    // Cleared after Build, so a call or log line from building the scene cannot satisfy a row.
    Java().Clear();
    Logs().Clear();
    Deliver(c.message, c.arg);
    EXPECT_TRUE(RanInOrder(c.calls)) << c.message << " " << c.arg;
    // Exactly one: a handler subscribed twice would log the line twice and fail here.
    for (const std::string& line : c.logs) EXPECT_EQ(Logged(line), 1) << c.message << ": " << line;
  }
}

TEST_F(SdkHandlersTest, TheTokenIsNeverLogged) {
  Build();
  Deliver("RewardTokenReceived", R"({"token":"secret-token","reward":[],"rewardType":"deeplink"})");
  // Searches inside each line, so a token embedded in a longer message is caught too. The table
  // row for this message fixes the line's text, with nothing printed between "token: " and "--
  // Rewards".
  for (const std::string& line : LogLines()) EXPECT_EQ(line.find("secret-token"), std::string::npos) << line;
}

TEST_F(SdkHandlersTest, StartUpTimersReportATestErrorAndAskForARating) {
  Build();
  Deliver("InitializationCompleted", "");
  // Drops the calls made while handling the message, so the ones checked below must come from the
  // 5.1 seconds advanced next.
  Java().Clear();
  App().Advance(5.1);
  EXPECT_TRUE(RanInOrder({{"trackEvent", {}}}));
  const auto tracked = CallsOf("trackEvent");
  ASSERT_FALSE(tracked.empty());
  EXPECT_EQ(tracked[0].args[0], S("error"));
  EXPECT_GE(Logs().Count("NullReferenceException: Object reference not set to an instance of an object"), 1u);
  ASSERT_EQ(CallsOf("showAppRatePopup").size(), 1u);
  const auto rate = CallsOf("showAppRatePopup")[0].args;
  ASSERT_EQ(rate.size(), 6u);
  EXPECT_EQ(rate[0], S("Never"));
  EXPECT_EQ(rate[2], S("Are you enjoying Skyhop Plane? Give us a review!"));
  EXPECT_EQ(rate[4], I(3));
  EXPECT_EQ(rate[5], I(6));
  // The game goes on after the test error.
  Game().StartNewGame();
  EXPECT_EQ(Game().CurrentState(), GameStates::InGame);
}

TEST_F(SdkHandlersTest, OverlayAndLiveEventButtons) {
  Build();
  Deliver("DailyBonusOpen", "");
  EXPECT_TRUE(Game().overlayEnabled);
  // An error has to end the overlay as a close does: with `overlayEnabled` left true,
  // OpenTieredEvent would go on refusing, as the end of this test shows.
  Deliver("DailyBonusError", R"({"message":"x"})");
  EXPECT_FALSE(Game().overlayEnabled);
  Deliver("TieredEventProgressOpen", "");
  EXPECT_TRUE(Game().overlayEnabled);
  Deliver("TieredEventProgressClosed", "");
  EXPECT_FALSE(Game().overlayEnabled);

  EXPECT_EQ(App().GetScene().Find("dailyBonusButton"), nullptr);
  Deliver("DailyBonusAvailable", "{}");
  EXPECT_NE(App().GetScene().Find("dailyBonusButton"), nullptr);
  Deliver("DailyBonusNotAvailable", "");
  EXPECT_EQ(App().GetScene().Find("dailyBonusButton"), nullptr);

  // No tiered event known: the button stays hidden and opening does nothing.
  Deliver("TieredEventsAvailable", "");
  EXPECT_EQ(App().GetScene().Find("tieredEventButton"), nullptr);
  // The same message is sent again, now with an answer for getAllTieredEvents. The event's name
  // becomes the button's label and its id, 12, the argument of showTieredEventProgress.
  Java().Script("getAllTieredEvents", bridge::JValue(std::string(R"([{"id":12,"name":"Summer Skies"}])")));
  Deliver("TieredEventsAvailable", "");
  EXPECT_EQ(App().TextOf("tieredEventButton"), "Summer Skies");
  Java().Clear();
  ASSERT_TRUE(App().Click("tieredEventButton"));
  EXPECT_TRUE(RanInOrder({{"showTieredEventProgress", {I(12)}}}));
  EXPECT_TRUE(Game().overlayEnabled);
  Java().Clear();
  Game().OpenTieredEvent();  // refused while the overlay is up
  EXPECT_TRUE(CallsOf("showTieredEventProgress").empty());
}

TEST_F(SdkHandlersTest, LocalizationLabels) {
  // Each key but shopButtonLabel is answered with the key itself in angle brackets, so a label
  // shows which key the game asked for.
  Java().Script("getLocalization", bridge::Returns::String, [](const bridge::RecordedCall& call) {
    const std::string key = call.args[0].AsString();
    return bridge::JValue(std::string(key == "shopButtonLabel" ? "BOUTIQUE" : "<" + key + ">"));
  });
  Build();
  Deliver("LocalizationAvailable", R"({"locale":"fr_FR","isDefaultLocale":false})");
  EXPECT_EQ(Prefs().GetString(prefs::kCurrentLocale, ""), "fr_FR");
  EXPECT_EQ(App().TextOf("shopButton"), "BOUTIQUE");
  EXPECT_EQ(App().TextOf("audioButton"), "<toggleAudioOffButtonLabel>");  // music is on
  ASSERT_TRUE(App().Click("shopButton"));
  EXPECT_EQ(App().TextOf("currentLanguage"), "Current language: French");
  Deliver("LocalizationError", R"({"message":"x"})");
  EXPECT_EQ(App().TextOf("currentLanguage"), "Current language: Unknown");

  ASSERT_TRUE(App().Click("ToggleShop"));
  ASSERT_TRUE(App().Click("audioButton"));  // music off
  EXPECT_FALSE(Game().isAudioOn);
  EXPECT_EQ(Prefs().GetInt(prefs::kAudioState, 1), 0);
  // The label names what the next click will do, not the present state: the "off" key while music
  // plays, the "on" key once it is off.
  EXPECT_EQ(App().TextOf("audioButton"), "<toggleAudioOnButtonLabel>");
}

TEST_F(SdkHandlersTest, PlayerDataUpdateChecks) {
  Build();
  Java().Clear();
  // A daily bonus with two currencies opens the shop (twice) and hides the button.
  Deliver("DailyBonusAvailable", "{}");
  Json daily{{"reason", "Daily Bonus From Client"},
             {"currencies", Json::array({Json{{"id", 25}, {"currentBalance", 5}}, Json{{"id", 28}, {"currentBalance", 2}}})},
             {"wallet", "{}"},
             {"inventory", "{}"}};
  Deliver("PlayerDataUpdated", daily.dump());
  // Two openings must leave the panel open, so the second may not act as a toggle that closes it.
  EXPECT_NE(App().GetScene().Find("shopPanel"), nullptr);
  EXPECT_EQ(App().GetScene().Find("dailyBonusButton"), nullptr);

  // A server update removing two unique items resets the skin once.
  Prefs().SetInt(prefs::kSkin, 2);
  // Skin, speed and id all get values unlike the ones expected after the reset, so each of the
  // three must really be written.
  Prefs().SetFloat(prefs::kSpeed, 1.4f);
  Prefs().SetString(prefs::kSkinUniqueId, "GreenSkin-52");
  Json removed{{"reason", "Server Update"},
               {"uniqueItems", Json::array({Json{{"id", 52}, {"uniqueId", "GreenSkin-52"}, {"status", "REMOVE"}},
                                            Json{{"id", 49}, {"uniqueId", "BlueSkin-49"}, {"status", "REMOVE"}}})},
               {"wallet", "{}"},
               {"inventory", "{}"}};
  Java().Clear();
  Deliver("PlayerDataUpdated", removed.dump());
  // The fallbacks here and below (-1 and "?") differ from the expected values, so deleting the
  // keys would not pass as a reset.
  EXPECT_EQ(Prefs().GetInt(prefs::kSkin, -1), 0);
  EXPECT_FLOAT_EQ(Prefs().GetFloat(prefs::kSpeed, -1), 1.0f);
  EXPECT_EQ(Prefs().GetString(prefs::kSkinUniqueId, "?"), "");
  // One save for two removed items: the state goes out once per message, not once per item.
  EXPECT_EQ(CallsOf("setPrivateGameState").size(), 1u);

  // Another reason changes nothing.
  Prefs().SetInt(prefs::kSkin, 2);
  // A copy with only the reason changed, so the reason alone must be what holds the reset back.
  Json other = removed;
  other["reason"] = "Item Bought";
  Java().Clear();
  Deliver("PlayerDataUpdated", other.dump());
  EXPECT_EQ(Prefs().GetInt(prefs::kSkin, -1), 2);
  EXPECT_TRUE(CallsOf("setPrivateGameState").empty());
}

TEST_F(SdkHandlersTest, NewUniqueSkinsGetTheirIdAndMultiplier) {
  Build();
  Json catalogue{{"currencies", Json::array()},
                 {"items", Json::array({Json{{"id", 49}, {"name", "Blue Skin"}}, Json{{"id", 77}, {"name", "Hat"}}})},
                 {"bundles", Json::array()}};
  Deliver("OrvexGameDataAvailable", catalogue.dump());
  struct Case {
    int id;
    const char* name;
    const char* uniqueId;
    std::optional<int> multiplier;
  };
  // The expected id is the name without its spaces, a dash and the item id: "Blue Skin" with 49
  // gives "BlueSkin-49", in place of the "tmp" that was sent. Of the two, only item 49 gets a
  // multiplier.
  for (const Case& c : {Case{49, "Blue Skin", "BlueSkin-49", 2}, Case{77, "Hat", "Hat-77", std::nullopt}}) {
    Java().Clear();
    Json notice{{"newUniqueItemJSON",
                 {{"uniqueItem", {{"id", c.id}, {"name", c.name}, {"uniqueId", "tmp"}, {"amount", 1}}},
                  {"reason", "Item Bought"}}}};
    Deliver("PlayerDataNewUniqueItem", notice.dump());
    const auto sent = CallsOf("addUniqueItemToInventory");
    ASSERT_EQ(sent.size(), 1u) << c.name;
    const Json item = Json::parse(sent[0].args[0].AsString());
    EXPECT_EQ(item["uniqueId"], c.uniqueId);
    if (c.multiplier) {
      EXPECT_EQ(item["uniqueProperties"]["starsMultiplier"], *c.multiplier);
    } else {
      // `contains` comes first because `[]` on a const Json must not be given a missing key. Both
      // an absent `uniqueProperties` and one without the multiplier pass.
      EXPECT_FALSE(item.contains("uniqueProperties") && item["uniqueProperties"].contains("starsMultiplier"));
    }
    EXPECT_EQ(sent[0].args[1], S("Item Bought"));
    // The reason above is taken over from the notice; "Shop" is not in the notice, so the game
    // adds it.
    EXPECT_EQ(sent[0].args[2], S("Shop"));
  }
}

TEST_F(SdkHandlersTest, WakingTwiceNeverDoublesAHandler) {
  Build();
  // Subscribes a second time on a controller that Build has already set up; a subscription that
  // piled up would make the counts below 2.
  Game().SubscribeToSdkEvents();
  Game().SetupNewGame();
  Deliver("ServerTimeRequestSuccess", "5");
  EXPECT_EQ(Logged("Server time is: 5"), 1);
  Java().Script("getPublicGameState", bridge::JValue(std::string("{}")));
  Deliver("GameStateUpdated", "public");
  EXPECT_EQ(Logged("Public Game State Updated! Request new public game state!"), 1);
}

}  // namespace
}  // namespace skyhop::gametest

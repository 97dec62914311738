// Daily bonus by date, tiered events following stars, missions from play,
// reward tokens and deep links, splash screens, promotions and asset bundles.

#include <climits>

#include "engine/log_capture.h"
#include "host/native_sdk/sql.h"
#include "host/native_sdk/store.h"
#include <ctime>

#include "host/native_sdk/content.h"
#include "tests/host/native_sdk/host_fixture.h"

namespace host::testing {
namespace {

using bridge::JValue;

// Each test begins with a host running over an empty data folder. Tests that need other options or
// a prepared store stop and start it again themselves.
class HostLiveOps : public HostFixture {
 protected:
  void SetUp() override { Start(); }
  void AddStars(int32_t amount) {
    Call("addCurrencyToWallet", AddArgs(25, amount));
    Answers();
  }
  // Keeps the order of the configuration, so index 0 is day 1 of the calendar.
  std::vector<std::string> DayStatuses() {
    std::vector<std::string> statuses;
    Json config = Json::parse(*Get("getDailyBonusConfig"));
    for (const Json& day : config["days"]) statuses.push_back(day["status"]);
    return statuses;
  }
};

TEST_F(HostLiveOps, DailyBonusIsCollectedOnceADayAndFollowsTheCalendar) {
  EXPECT_EQ(Request("requestDailyBonus"), (std::vector<Message>{{"DailyBonusAvailable", "native"}}));
  EXPECT_EQ(DayStatuses()[0], "collectible");
  Call("collectDailyBonus");
  std::vector<Message> answers = Answers();
  // Stops the test here if messages are missing, since the lines below index the first two.
  ASSERT_GE(answers.size(), 2u);
  // The reward is announced before the balance change it causes.
  EXPECT_EQ(answers[0].first, "DailyBonusReward");
  EXPECT_EQ(Json::parse(answers[0].second)[0]["amount"], 20);
  EXPECT_EQ(answers[1].first, "PlayerDataUpdated");
  EXPECT_EQ(Balance(25), 20);
  // Not twice on one day.
  Call("collectDailyBonus");
  std::vector<Json> errors = AnswersNamed("DailyBonusError");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]["id"], 14);
  EXPECT_EQ(Balance(25), 20);
  // Once the day's bonus is taken, the request itself answers that none is available.
  EXPECT_EQ(Request("requestDailyBonus"), (std::vector<Message>{{"DailyBonusNotAvailable", ""}}));
  EXPECT_EQ(DayStatuses()[0], "collected");
  EXPECT_EQ(DayStatuses()[1], "inactive");
  // The next day is day 2.
  now_ += 86400;
  // Moving the clock is enough; the getter works out the statuses from the current time without a
  // restart.
  std::vector<std::string> statuses = DayStatuses();
  EXPECT_EQ((std::vector<std::string>(statuses.begin(), statuses.begin() + 3)),
            (std::vector<std::string>{"collected", "collectible", "inactive"}));
  Call("collectDailyBonus");
  Answers();
  // Day 2 pays 40 on top of the 20 of day 1.
  EXPECT_EQ(Balance(25), 60);
  // A missed day starts the calendar again.
  now_ += 3 * 86400;
  // The last bonus was taken on 2 January and the clock now stands at 5 January. Day 1 is open
  // again, and day 2 has lost its "collected" mark.
  EXPECT_EQ(DayStatuses()[0], "collectible");
  EXPECT_EQ(DayStatuses()[1], "inactive");
}

TEST_F(HostLiveOps, DailyBonusStateSurvivesARestart) {
  // Request() also reads the reward messages, so the count after the restart covers the second
  // attempt alone.
  Request("collectDailyBonus");
  Stop();
  Start();
  Call("collectDailyBonus");
  // The clock has not moved, so the refusal can come only from the day kept in the store.
  EXPECT_EQ(AnswersNamed("DailyBonusError").size(), 1u);
}

TEST_F(HostLiveOps, TieredEventProgressFollowsStarsEarned) {
  EXPECT_EQ(Request("requestTieredEvents"), (std::vector<Message>{{"TieredEventsAvailable", ""}}));
  Json events = Json::parse(*Get("getAllTieredEvents"));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["id"], 501);
  Call("addCurrencyToWallet", AddArgs(25, 60));
  std::vector<Json> updates = AnswersNamed("TieredEventUpdated");
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0]["currentAmount"], 60);
  // 60 points make tier 1 claimable and move the current tier on to 2.
  EXPECT_EQ(updates[0]["claimableTiers"], Json::parse("[1]"));
  EXPECT_EQ(updates[0]["currentTierId"], 2);
  // Spending stars does not count.
  Call("subtractCurrencyFromWallet", AddArgs(25, 10));
  // Points count what was earned, not the balance: the wallet falls to 50 stars without an event
  // update.
  EXPECT_TRUE(AnswersNamed("TieredEventUpdated").empty());
  // Claim tier 1 once; tier 2 is not reached.
  int64_t diamonds = Balance(28);
  Call("claimTierReward", {JValue(501), JValue(1)});
  std::vector<Message> answers = Answers();
  // Compared with the balance read before the claim, because diamonds do not start at zero.
  EXPECT_EQ(Balance(28), diamonds + 2);
  // The event update is the last answer to a claim, and the paid tier is gone from its claimable
  // list.
  EXPECT_EQ(Json::parse(answers.back().second)["claimableTiers"], Json::array());
  // Tier 1 has just been claimed and tier 2 is out of reach; 9 must be turned down with the same
  // error id. The at(0) throws when no error came, which fails the test instead of reading past
  // the end.
  for (int tier : {1, 2, 9}) {
    Call("claimTierReward", {JValue(501), JValue(tier)});
    EXPECT_EQ(AnswersNamed("TieredEventsError").at(0)["id"], 44) << tier;
  }
  EXPECT_EQ(Json::parse(*Get("getTieredEventProgress", {JValue(501)}))["completedTiers"], Json::parse("[1]"));
  // An unknown event gives null, not an empty progress document.
  EXPECT_EQ(Get("getTieredEventProgress", {JValue(77)}), std::nullopt);
}

TEST_F(HostLiveOps, TieredPointsStopAtTheWalletsCap) {
  Request("requestTieredEvents");
  Call("addCurrencyToWallet", AddArgs(25, INT32_MAX));
  Answers();
  Call("addCurrencyToWallet", AddArgs(25, INT32_MAX));
  Answers();
  // The second addition finds the wallet full, so nothing more is credited. Points must stay at
  // INT32_MAX too, neither wrapping nor counting the overflow.
  EXPECT_EQ(Json::parse(*Get("getTieredEventProgress", {JValue(501)}))["currentAmount"], INT32_MAX);
}

// One damaged value must not cost the player anything else: it is logged
// once, kept aside, and starts again from its default, while stars and the
// other values are stored as before.
TEST_F(HostLiveOps, ADamagedStoredValueIsMovedAsideAndPlayGoesOn) {
  struct Case {
    const char* key;
    const char* damaged;
  };
  // The values are damaged in different ways: text that is not JSON, valid JSON of the wrong
  // shape, a field of the wrong type, and deeply nested arrays that are not closed. Some keys
  // appear twice because parsing and checking the shape can fail separately.
  const std::vector<Case> cases = {
      {"missionProgress", "{\"broken"},
      {"missionProgress", "{\"an\":\"object\"}"},
      {"containerProgress", "[1,2]"},
      {"dailyBonus", "not json"},
      {"dailyBonus", "{\"lastDay\":\"x\"}"},
      {"tiered.501", "{\"points\":\"many\",\"claimed\":[]}"},
      {"tiered.501", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.damaged);
    // The host must let go of the store before its folder is deleted, so each case begins with a
    // new player.
    Stop();
    std::filesystem::remove_all(data_.path / "store");
    // This short run creates the database and its tables, which the direct INSERT below needs.
    Start();
    Request("requestTieredEvents");
    Stop();
    {
      // The inner scope closes this connection before the host opens the same file.
      Database db(data_.path / "store" / Store::kFileName);
      // REPLACE matters when the short run has already saved a value under this key; a plain
      // INSERT could then fail on the duplicate.
      db.Prepare("INSERT OR REPLACE INTO player_values (player_id, key, value) VALUES (1, ?, ?)")
          .Bind(1, std::string(c.key))
          .Bind(2, std::string(c.damaged))
          .Run();
    }
    // Capturing begins before the host starts, so the damage is counted whether it is noticed at
    // start-up or at first use.
    engine::LogCapture log;
    Start();
    Request("requestTieredEvents");
    // The second round shows that the value was really replaced: a value still damaged would be
    // logged again. Its bonus call falls on the same day and pays nothing.
    for (int round = 0; round < 2; ++round) {
      Call("addCurrencyToWallet", AddArgs(25, 30));
      EXPECT_FALSE(AnswersNamed("PlayerDataUpdated").empty());
      Request("collectDailyBonus");
      ASSERT_TRUE(Get("getTieredEventProgress", {JValue(501)}));
      ASSERT_TRUE(Get("getDailyBonusConfig"));
    }
    EXPECT_EQ(Balance(25), 60 + 20);  // both earnings and the day's bonus
    // Both additions of 30 and the bonus of 20 count as earned stars, so the event reaches 80 like
    // the wallet.
    EXPECT_EQ(Json::parse(*Get("getTieredEventProgress", {JValue(501)}))["currentAmount"], 80);
    EXPECT_EQ(log.Count("is damaged"), 1u);
    Stop();
    {
      Database db(data_.path / "store" / Store::kFileName);
      Statement& aside = db.Prepare("SELECT value FROM player_values WHERE key LIKE ?");
      // The moved value keeps its key between "damaged." and a further suffix, for example
      // "damaged.dailyBonus." and then some ending, which the pattern leaves open.
      aside.Bind(1, std::string("damaged.") + c.key + ".%");
      ASSERT_TRUE(aside.Step());
      EXPECT_EQ(aside.Text(0), c.damaged);
      // Ends the read begun by Step() before the connection closes.
      aside.Reset();
    }
    Start();
  }
}

TEST_F(HostLiveOps, TheWeeklyStarRaceRunsMondayToMondayAndStartsAfreshEachWeek) {
  // now_ is a Thursday: the week began on Monday 00:00 local time.
  Json events = Json::parse(*Get("getAllTieredEvents"));
  ASSERT_EQ(events.size(), 1u);
  const int64_t start = events[0]["startDate"].get<int64_t>();
  const int64_t end = events[0]["endDate"].get<int64_t>();
  EXPECT_LE(start, now_);
  EXPECT_GT(end, now_);
  EXPECT_LE(end - now_, 7 * 86400) << "a countdown of days, not of decades";
  std::time_t at = static_cast<std::time_t>(start);
  std::tm local{};
  // The week is defined in local time, so a check in UTC would fail in other time zones.
  localtime_r(&at, &local);
  EXPECT_EQ(local.tm_wday, 1);
  EXPECT_EQ(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec, 0);
  // A week in which the clocks change lasts 167 or 169 hours instead of 168.
  EXPECT_NEAR(double(end - start), 7 * 86400.0, 3600.0);  // a daylight-saving hour either way

  Call("addCurrencyToWallet", AddArgs(25, 60));
  Answers();
  Call("claimTierReward", {JValue(501), JValue(1)});
  Answers();
  // Claiming a tier does not spend points; the 60 stay until the week ends.
  EXPECT_EQ(Json::parse(*Get("getTieredEventProgress", {JValue(501)}))["currentAmount"], 60);
  // The next week: new dates, no points, tier 1 to be earned again.
  now_ = end + 60;
  events = Json::parse(*Get("getAllTieredEvents"));
  ASSERT_EQ(events.size(), 1u);
  // The new week begins exactly where the old one ended, with no gap and no overlap.
  EXPECT_EQ(events[0]["startDate"], end);
  Json progress = Json::parse(*Get("getTieredEventProgress", {JValue(501)}));
  EXPECT_EQ(progress["currentAmount"], 0);
  EXPECT_EQ(progress["completedTiers"], Json::array());
  Call("addCurrencyToWallet", AddArgs(25, 50));
  // The claim from last week no longer blocks tier 1, and 50 points are enough to reach it.
  EXPECT_EQ(AnswersNamed("TieredEventUpdated").at(0)["claimableTiers"], Json::parse("[1]"));
}

TEST(ContentSchedule, WeeklyEventsKeepTheirSeriesBoundsAndOthersStayAsWritten) {
  const int64_t thursday = 1767268800;  // 2026-01-01 12:00 UTC
  const Json fixed = {{"id", 1}, {"startDate", 10}, {"endDate", 20}};
  // Without a "schedule" the dates are left alone, even though this event ended long before the
  // given time.
  EXPECT_EQ(Content::Scheduled(fixed, thursday), fixed);
  // A series that has not begun yet reports its first week.
  const Json later = {{"id", 2}, {"schedule", "weekly"}, {"startDate", thursday + 30 * 86400}};
  // The start is the series' own, a Saturday at noon UTC, and is not moved to a Monday.
  EXPECT_EQ(Content::Scheduled(later, thursday)["startDate"], thursday + 30 * 86400);
  // A series that ends mid-week ends there.
  const Json ending = {{"id", 3}, {"schedule", "weekly"}, {"startDate", 0}, {"endDate", thursday + 3600}};
  // The series ends one hour from now, earlier than the coming Monday, so its own end wins.
  EXPECT_EQ(Content::Scheduled(ending, thursday)["endDate"], thursday + 3600);
}

TEST_F(HostLiveOps, MissionsProgressFromPlayAndPayTheirRewardsOnce) {
  Call("addCurrencyToWallet", AddArgs(25, 30));
  std::vector<Json> updates = AnswersNamed("MissionDataUpdated");
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0]["missionProgress"][0]["missionId"], "earn_50_stars");
  EXPECT_EQ(updates[0]["missionProgress"][0]["status"], "IN_PROGRESS");
  // The entry claims to be PENDING_COLLECTION while the host has counted only 30 stars. The
  // refusals below show that the host goes by its own record, not by the status sent in.
  Json claim = Json::parse(R"([{"missionId":"earn_50_stars","status":"PENDING_COLLECTION","progress":{},"lastCompleted":0}])");
  bridge::JArgs claimArgs = {JValue(claim.dump()), JValue("Mission"), JValue("Missions"), JValue(), JValue()};
  // Not yet earned: neither a claim nor a report of collection is accepted.
  Call("claimMissionsReward", claimArgs);
  EXPECT_EQ(AnswersNamed("UserDataError").at(0)["error"]["id"], 48);
  Call("updateMissionProgress", claimArgs);
  EXPECT_EQ(AnswersNamed("UserDataError").at(0)["error"]["id"], 48);
  Call("addCurrencyToWallet", AddArgs(25, 25));
  // 30 + 25 = 55 stars earned complete the mission, but its reward waits for a claim.
  EXPECT_EQ(AnswersNamed("MissionDataUpdated").at(0)["missionProgress"][0]["status"], "PENDING_COLLECTION");
  Call("claimMissionsReward", claimArgs);
  std::vector<Message> answers = Answers();
  ASSERT_GE(answers.size(), 2u);
  Json missionData = Json::parse(answers[0].second);
  // "missions" is a string that holds JSON, so it has to be parsed a second time.
  Json missions = Json::parse(missionData["missions"].get<std::string>());
  std::map<std::string, std::string> status;
  // Keyed by id, so the checks do not depend on the order of the missions.
  for (const Json& m : missions) status[m["missionId"]] = m["status"];
  EXPECT_EQ(status["earn_50_stars"], "COMPLETED");
  EXPECT_EQ(status["earn_200_stars"], "IN_PROGRESS");  // unlocked by it
  Json player = Json::parse(answers[1].second);
  EXPECT_EQ(player["claimedMissions"], Json::parse(R"(["earn_50_stars"])"));
  // The two additions plus a reward of 20; the next claim must not pay it again.
  EXPECT_EQ(Balance(25), 30 + 25 + 20);
  Call("claimMissionsReward", claimArgs);
  EXPECT_EQ(AnswersNamed("UserDataError").size(), 1u);
  // Unknown ids and malformed lists are refused.
  Call("updateMissionProgress", {JValue(R"([{"missionId":"nope"}])"), JValue(), JValue(), JValue(), JValue()});
  EXPECT_EQ(AnswersNamed("UserDataError").size(), 1u);
  Call("updateContainerProgress", {JValue("[{"), JValue(), JValue(), JValue(), JValue()});
  // A list that cannot be parsed has its own error id, 47, apart from the 48 for a mission not yet
  // earned.
  EXPECT_EQ(AnswersNamed("UserDataError").at(0)["error"]["id"], 47);
  EXPECT_TRUE(StoreProblems().empty());
}

TEST_F(HostLiveOps, RewardTokensAreKnownUnexpiredAndSingleUse) {
  Call("claimToken", {JValue("WELCOME100"), JValue("deeplink")});
  std::vector<Message> answers = Answers();
  ASSERT_GE(answers.size(), 2u);
  EXPECT_EQ(answers[0].first, "RewardTokenClaimed");
  EXPECT_EQ(Json::parse(answers[0].second)["reward"][0]["externalId"], "welcome-stars");
  EXPECT_EQ(Balance(25), 100);
  struct Case {
    const char* token;
    const char* reason;
  };
  // A push notification's token is not claimed through a deep link.
  const int64_t diamonds = Balance(28);
  Call("claimToken", {JValue("CHESTGIFT"), JValue("deeplink")});
  ASSERT_EQ(AnswersNamed("RewardTokenClaimFailed").size(), 1u);
  EXPECT_EQ(Balance(28), diamonds);
  // The failures share error id 18 and differ only in the reason. CHESTGIFT is refused here a
  // second time and still pays at the end, so a refusal does not use up a token.
  for (const Case& c : {Case{"WELCOME100", "the token was already claimed"}, Case{"EXPIRED1", "the token has expired"},
                        Case{"NOPE", "unknown token"}, Case{"CHESTGIFT", "the token is not for rewards of this type"}}) {
    Call("claimToken", {JValue(c.token), JValue("deeplink")});
    std::vector<Json> failed = AnswersNamed("RewardTokenClaimFailed");
    ASSERT_EQ(failed.size(), 1u) << c.token;
    EXPECT_EQ(failed[0]["error"]["id"], 18);
    EXPECT_EQ(failed[0]["error"]["errorContext"]["reason"], c.reason);
  }
  EXPECT_EQ(Balance(25), 100);
  // Single use across restarts too.
  Stop();
  Start();
  Call("claimToken", {JValue("WELCOME100"), JValue("deeplink")});
  EXPECT_EQ(AnswersNamed("RewardTokenClaimFailed").size(), 1u);
  // Claimed for its own type, it pays.
  Call("claimToken", {JValue("CHESTGIFT"), JValue("push")});
  EXPECT_EQ(AnswersNamed("RewardTokenClaimed").size(), 1u);
}

TEST_F(HostLiveOps, ADeepLinkIsAnnouncedAfterStartUp) {
  HostOptions options;
  options.deepLink = "skyhop://reward?token=CHESTGIFT";
  // Replaces the host from SetUp(). The options name no data folder, so the deep link is added to
  // the base options.
  Start(options);
  std::vector<Message> answers = Request("init", {JValue(true), JValue(false)});
  // Five start-up messages come first; the link and then the reward behind its token follow them.
  ASSERT_EQ(answers.size(), 7u);
  EXPECT_EQ(answers[5].first, "DeepLinkReceived");
  EXPECT_EQ(Json::parse(answers[5].second)["payload"]["token"], "CHESTGIFT");
  EXPECT_EQ(answers[6].first, "RewardTokenReceived");
  EXPECT_EQ(Json::parse(answers[6].second)["reward"].size(), 2u);
}

TEST_F(HostLiveOps, SplashScreensByType) {
  // Nothing has been requested yet, so there is no screen to show.
  EXPECT_EQ(Request("showSplashScreen").at(0).first, "SplashScreenError");
  EXPECT_EQ(Request("requestSplashScreen", {JValue("nope")}), (std::vector<Message>{{"SplashScreenNotAvailable", ""}}));
  EXPECT_EQ(Request("requestSplashScreen", {JValue("5stars")}), (std::vector<Message>{{"SplashScreenAvailable", "5stars"}}));
  std::vector<Message> answers = Request("showSplashScreen");
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0].first, "SplashScreenOpen");
  EXPECT_EQ(answers[1].first, "SplashScreenData");
  // The screen closes within the same read, without any input from the test.
  EXPECT_EQ(answers[2].first, "SplashScreenClosed");
}

TEST_F(HostLiveOps, PromotionsAndAssetBundlesAreAnnounced) {
  // No recorded name is "x", so this returns nothing and just skips messages already waiting.
  std::vector<Json> promotions = AnswersNamed("x");
  Call("requestPromotions");
  promotions = AnswersNamed("PromotionsAvailable");
  ASSERT_EQ(promotions.size(), 1u);
  ASSERT_EQ(promotions[0].size(), 1u);  // the winter promotion has ended
  EXPECT_EQ(promotions[0][0]["id"], 7001);
  EXPECT_EQ(promotions[0][0]["amountPurchased"], 0);
  // Looked up by the bundle's id, not the promotion's; a bundle without a running promotion gives
  // null.
  EXPECT_EQ(Json::parse(*Get("getBundlePromotion", {JValue(100100)}))["id"], 7001);
  EXPECT_EQ(Get("getBundlePromotion", {JValue(100101)}), std::nullopt);
  Call("requestAssetBundles");
  std::vector<Json> bundles = AnswersNamed("AssetBundlesAvailable");
  ASSERT_EQ(bundles.size(), 1u);
  ASSERT_EQ(bundles[0].size(), 3u);
  EXPECT_EQ(bundles[0][0]["name"], "goldplane_android");
  EXPECT_EQ(bundles[0][1]["name"], "ruins_android");
  EXPECT_EQ(bundles[0][2]["name"], "town");
  EXPECT_EQ(bundles[0][2]["type"], "background");
  for (const Json& bundle : bundles[0]) {
    // On the host's loopback server, with the content hash of the built file.
    EXPECT_EQ(bundle["url"].get<std::string>().rfind("http://127.0.0.1:", 0), 0u) << bundle.dump();
    EXPECT_EQ(bundle["hash"].get<std::string>().size(), 32u) << bundle.dump();
  }
}

TEST_F(HostLiveOps, ImagesAreServedOnlyFromTheContentFolder) {
  EXPECT_EQ(Get("getImagePath", {JValue("catalogue.json")}).has_value(), true);
  // One path climbs out of the content folder and the other is absolute; both give null.
  EXPECT_EQ(Get("getImagePath", {JValue("../CMakeLists.txt")}), std::nullopt);
  EXPECT_EQ(Get("getImagePath", {JValue("/etc/passwd")}), std::nullopt);
  Call("requestImage", {JValue("missing.png"), JValue(7), JValue("item")});
  std::vector<Json> failed = AnswersNamed("ImageLoadFailed");
  ASSERT_EQ(failed.size(), 1u);
  // The id went in as the number 7 and comes back as text.
  EXPECT_EQ(failed[0]["imageContext"]["id"], "7");
  EXPECT_EQ(failed[0]["errorCode"]["id"], 17);
}

}  // namespace
}  // namespace host::testing

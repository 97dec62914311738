// The tracking builders: event names, mandatory and optional keys with their
// JSON types and order, list parameters, duplicate keys, and what reaches the
// native "trackEvent" call.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/tracking/orvex_tracking.h"
#include "tests/sdk/core/orvex_test_fixture.h"

namespace orvex {
namespace {

using coretest::OrvexFixture;
using Json = nlohmann::ordered_json;
using T = OrvexTracking;

/// Normalised text of a JSON document: same member order, numbers keep their
/// kind (12 stays an integer, 12.0 a float).
std::string Canonical(const std::string& text) { return Json::parse(text).dump(); }

// Adds one helper to the shared fixture. Most tests pass it a lambda that builds and tracks an
// event, then compare the name and the JSON text it returns.
class OrvexTrackingTest : public OrvexFixture {
 protected:
  /// The (event name, parameter JSON) of the single "trackEvent" call `send` makes.
  std::pair<std::string, std::string> Sent(const std::function<void()>& send) {
    // Drops calls recorded earlier, by start-up or by a previous case, so that only those caused
    // by `send` are counted.
    Java().Clear();
    send();
    const auto calls = RanCalls();
    // Other native calls may run alongside, so only the tracking calls are picked out.
    std::vector<bridge::RecordedCall> tracked;
    for (const auto& call : calls)
      if (call.method == "trackEvent") tracked.push_back(call);
    // A fatal ASSERT cannot be used in a function that returns a value. The failure is noted here,
    // and the next line returns two empty texts before anything is indexed out of range.
    EXPECT_EQ(tracked.size(), 1u);
    if (tracked.size() != 1 || tracked[0].args.size() != 2) return {};
    return {tracked[0].args[0].AsString(), tracked[0].args[1].AsString()};
  }
};

// One row of the builder table. The event is built inside `send`, so nothing is constructed or
// tracked until the test runs that row.
struct BuilderCase {
  const char* label;
  std::function<void()> send;
  const char* eventName;
  // Expected parameters as JSON text. Key order and number kinds count, spacing does not, because
  // both sides are normalised before they are compared.
  const char* parameters;
};

// Every entry, with every optional setter called once, and the event that
// must come out: keys, order and JSON kinds (ints without, floats with a
// fraction).
const std::vector<BuilderCase>& BuilderCases() {
  // Built once, on the first call, and then shared. Constants set by a builder are part of the
  // expectation too: the notification events end with "type":"local", although no caller passes
  // it.
  static const std::vector<BuilderCase> cases = {
      {"CustomEvent", [] { T::CustomEvent("myEvent").AddCustomParameter("k", 1).Track(); }, "myEvent", R"({"k":1})"},
      {"NotificationSent", [] { T::NotificationSent("n1").Track(); }, "notificationSent",
       R"({"uniqueNotificationId":"n1","type":"local"})"},
      {"NotificationReceived", [] { T::NotificationReceived("n1").Track(); }, "notificationReceived",
       R"({"uniqueNotificationId":"n1","type":"local"})"},
      {"NotificationOpened", [] { T::NotificationOpened("n1", true).Track(); }, "notificationOpened",
       R"({"uniqueNotificationId":"n1","didLaunchApp":true,"type":"local"})"},
      {"NotificationDismissed", [] { T::NotificationDismissed("n1").Track(); }, "notificationDismissed",
       R"({"uniqueNotificationId":"n1","type":"local"})"},
      {"MilestoneAchieved",
       [] { T::MilestoneAchieved("m").AddMilestoneDescription("d").AddScore(1.5f).AddLocation("l").AddIteration(2).Track(); },
       "milestoneAchieved", R"({"name":"m","description":"d","score":1.5,"location":"l","iteration":2})"},
      {"LevelStart",
       [] {
         // The booster list must arrive as a nested array, not as text.
         T::LevelStart("1").AddLevelId("id").AddDifficulty("hard").AddCustomCreated(true).AddCreatorId("c")
             .AddActiveBooster({"b1", "b2"}).AddAchievement("a").AddIteration(3).Track();
       },
       "levelStart",
       R"({"level":"1","levelId":"id","difficulty":"hard","customCreated":true,"creatorId":"c",)"
       R"("activeBooster":["b1","b2"],"achievement":"a","iteration":3})"},
      {"LevelComplete",
       [] {
         // Whole numbers passed to float setters come out with a fraction, so a score of 12 is
         // expected as 12.0, while stars, given as 3, stay 3. The used object becomes a nested
         // object with its timings as an integer array.
         T::LevelComplete("3").AddLevelId("id").AddDifficulty("d").AddScore(12).AddStars(3).AddSpeed(4).AddMoves(5)
             .AddTurns(6).AddCustomCreated(false).AddCreatorId("c")
             .AddObjectUsed({LevelCompleteObjectUsed{"o", "t", 2, {3, 9}}}).AddAchievement("a").AddAvgCombos(0.5f)
             .AddMovesLeft(7).AddRating("r").AddTimeLeft(8).AddIteration(9).Track();
       },
       "levelComplete",
       R"({"level":"3","levelId":"id","difficulty":"d","score":12.0,"stars":3,"speed":4,"moves":5,"turns":6,)"
       R"("customCreated":false,"creatorId":"c",)"
       R"("objectUsed":[{"objectId":"o","objectType":"t","objectCount":2,"objectTimings":[3,9]}],)"
       R"("achievement":"a","avgCombos":0.5,"movesLeft":7,"rating":"r","timeLeft":8,"iteration":9})"},
      {"LevelFailed",
       [] {
         // Takes the same setters as the completed level, but with an empty object list, which
         // must be sent as [] and not left out. The average 2 comes out as 2.0.
         T::LevelFailed("3").AddLevelId("id").AddDifficulty("d").AddScore(12).AddStars(3).AddSpeed(4).AddMoves(5)
             .AddTurns(6).AddCustomCreated(true).AddCreatorId("c").AddObjectUsed({}).AddAchievement("a")
             .AddAvgCombos(2).AddMovesLeft(7).AddRating("r").AddTimeLeft(8).AddIteration(9).Track();
       },
       "levelFailed",
       R"({"level":"3","levelId":"id","difficulty":"d","score":12.0,"stars":3,"speed":4,"moves":5,"turns":6,)"
       R"("customCreated":true,"creatorId":"c","objectUsed":[],"achievement":"a","avgCombos":2.0,"movesLeft":7,)"
       R"("rating":"r","timeLeft":8,"iteration":9})"},
      {"LevelUp",
       [] {
         // Both mandatory values are positional, with the level first and the object second.
         T::LevelUp("2", "o").AddSkillId("s").AddSourceId("src").AddSourceUniqueId("su").AddObjectUniqueId("ou")
             .AddObjectUniqueIdType("out").Track();
       },
       "levelUp",
       R"({"level":"2","objectId":"o","skillId":"s","sourceId":"src","sourceUniqueId":"su","objectUniqueId":"ou",)"
       R"("objectUniqueIdType":"out"})"},
      {"Equip", [] { T::Equip("sword").AddEquippedTo("hero").AddUnequippedFrom("bag").Track(); }, "equip",
       R"({"equippedItem":"sword","equippedTo":"hero","unequippedFrom":"bag"})"},
      {"Upgrade", [] { T::Upgrade("u", "2").AddReason("r").AddIteration(1).AddAchievement("a").AddKey("k").Track(); },
       "upgrade", R"({"upgradeId":"u","level":"2","reason":"r","iteration":1,"achievement":"a","key":"k"})"},
      {"LevelCreate", [] { T::LevelCreate("id", "1", "c").Track(); }, "levelCreate",
       R"({"levelId":"id","level":"1","creatorId":"c"})"},
      {"LevelDownload", [] { T::LevelDownload("id", "c").AddRating(4.5f).Track(); }, "levelDownload",
       R"({"levelId":"id","creatorId":"c","rating":4.5})"},
      {"LevelRate", [] { T::LevelRate("id", "c").AddRating(3).Track(); }, "levelRate",
       R"({"levelId":"id","creatorId":"c","rating":3.0})"},
      {"EndlessModeStart", [] { T::EndlessModeStart().Track(); }, "endlessModeStart", "{}"},
      {"EndlessModeEnd", [] { T::EndlessModeEnd(120).Track(); }, "endlessModeEnd", R"({"distance":120})"},
      {"PlayerDies", [] { T::PlayerDies("MainGame").Track(); }, "playerDies", R"({"level":"MainGame"})"},
      {"TutorialComplete", [] { T::TutorialComplete().Track(); }, "tutorialComplete", "{}"},
      {"TutorialSkipped", [] { T::TutorialSkipped().Track(); }, "tutorialSkipped", "{}"},
      {"Register", [] { T::Register("fb").Track(); }, "register", R"({"platform":"fb"})"},
      {"Share", [] { T::Share("fb").AddReason("r").AddLocation("l").Track(); }, "share",
       R"({"platform":"fb","reason":"r","location":"l"})"},
      {"Invite", [] { T::Invite("fb").AddLocation("l").Track(); }, "invite", R"({"platform":"fb","location":"l"})"},
      {"LevelAppeared", [] { T::LevelAppeared("1").AddDifficulty("d").Track(); }, "levelAppeared",
       R"({"level":"1","difficulty":"d"})"},
      {"LevelDiscarded", [] { T::LevelDiscarded("1").AddDifficulty("d").Track(); }, "levelDiscarded",
       R"({"level":"1","difficulty":"d"})"},
      {"ErrorShown", [] { T::ErrorShown("r").Track(); }, "errorShown", R"({"reason":"r"})"},
      {"TimeElapLoad", [] { T::TimeElapLoad(5, "p").AddStartPoint("Screen").Track(); }, "timeElapLoad",
       R"({"timeElap":5,"pointInGame":"p","startPoint":"Screen"})"},
      {"TimeoutDetected", [] { T::TimeoutDetected(5, "p").Track(); }, "timeoutDetected",
       R"({"timeElap":5,"pointInGame":"p"})"},
      {"ObjectStateChanged",
       [] {
         // The three positional texts become changedObject, status and reason, in that order.
         T::ObjectStateChanged("a", "b", "c").AddChangedProperties("cp").AddOptionConditions("oc").AddSituation("s")
             .AddAllChoiceResults("acr").AddAllSelectedChoices("asc").AddInvolvedParties("ip").Track();
       },
       "objectStateChanged",
       R"({"changedObject":"a","status":"b","reason":"c","changedProperties":"cp","optionConditions":"oc",)"
       R"("situation":"s","allChoiceResults":"acr","allSelectedChoices":"asc","involvedParties":"ip"})"},
      {"UIElementClicked",
       [] { T::UIElementClicked("btn").AddType("t").AddScreenName("s").AddLocation("l").AddGrade(2).Track(); },
       "uiElementClicked", R"({"element":"btn","type":"t","screenName":"s","location":"l","grade":2})"},
      {"SendGift", [] { T::SendGift("fb").AddLocation("l").Track(); }, "sendGift",
       R"({"platform":"fb","location":"l"})"},
      {"LevelTimeOut", [] { T::LevelTimeOut().Track(); }, "levelTimeOut", "{}"},
      {"DialogueChosen",
       [] {
         // Five neighbouring flags are passed by position: hasToken, isPremiumChoice, isQuiz,
         // isForced and isTimed. Their values alternate, so swapping two neighbours would change
         // the result.
         T::DialogueChosen("n", "c", "ct", true, false, true, false, true).AddTime(3).AddIteration(4)
             .AddIterationReason({"why"}).Track();
       },
       "dialogueChosen",
       R"({"name":"n","choice":"c","choiceType":"ct","hasToken":true,"isPremiumChoice":false,"isQuiz":true,)"
       R"("isForced":false,"isTimed":true,"time":3,"iteration":4,"iterationReason":["why"]})"},
      {"FriendAdded", [] { T::FriendAdded("f").AddPlatform("p").Track(); }, "friendAdded",
       R"({"friend":"f","platform":"p"})"},
      {"GameObjectInteraction", [] { T::GameObjectInteraction().Track(); }, "gameObjectInteraction", "{}"},
      {"GameResult", [] { T::GameResult().AddItemId("i").AddItemType("t").AddLabel("l").AddMatchId("m").Track(); },
       "gameResult", R"({"itemId":"i","itemType":"t","label":"l","matchId":"m"})"},
      {"ItemCrafted", [] { T::ItemCrafted("i").AddItemType("t").Track(); }, "itemCrafted",
       R"({"itemId":"i","itemType":"t"})"},
      {"ItemCreated", [] { T::ItemCreated("i").AddItemType("t").Track(); }, "itemCreated",
       R"({"itemId":"i","itemType":"t"})"},
      {"ItemUpdated", [] { T::ItemUpdated("c", "i").AddItemType("t").Track(); }, "itemUpdated",
       R"({"content":"c","itemId":"i","itemType":"t"})"},
      {"DeckUpdated", [] { T::DeckUpdated("c", "i").AddItemType("t").AddLabel("l").Track(); }, "deckUpdated",
       R"({"content":"c","itemId":"i","itemType":"t","label":"l"})"},
      {"MatchComplete", [] { T::MatchComplete().AddMatchId("m").AddItemId("i").AddItemType("t").AddLabel("l").Track(); },
       "matchComplete", R"({"matchId":"m","itemId":"i","itemType":"t","label":"l"})"},
      {"MatchLost", [] { T::MatchLost().AddMatchId("m").AddItemId("i").AddItemType("t").AddLabel("l").Track(); },
       "matchLost", R"({"matchId":"m","itemId":"i","itemType":"t","label":"l"})"},
      {"MatchTie", [] { T::MatchTie().AddLabel("l").AddItemType("t").AddItemId("i").AddMatchId("m").Track(); },
       "matchTie", R"({"label":"l","itemType":"t","itemId":"i","matchId":"m"})"},
      {"MatchWon",
       [] { T::MatchWon().AddMatchId("m").AddItemId("i").AddItemType({"t1", "t2"}).AddLabel("l").Track(); },
       "matchWon", R"({"matchId":"m","itemId":"i","itemType":["t1","t2"],"label":"l"})"},
      {"PawnMoved",
       [] {
         // Delta and energy are texts here, unlike the numeric values of other events, so they are
         // expected in quotes.
         T::PawnMoved("p").AddReason("r").AddDelta("d").AddEnergy("e").AddKind("k").AddLocation("l").AddRarity("ra")
             .AddLabel("la").Track();
       },
       "pawnMoved",
       R"({"name":"p","reason":"r","delta":"d","energy":"e","kind":"k","location":"l","rarity":"ra","label":"la"})"},
      {"PlayerLeagueChanged", [] { T::PlayerLeagueChanged().Track(); }, "playerLeagueChanged", "{}"},
      {"TimedAction",
       [] { T::TimedAction("ta").AddLabel("l").AddTimedObject("to").AddTimeToFinish(30).AddEffectMultiplier(1.5f).Track(); },
       "timedAction", R"({"timedAction":"ta","label":"l","timedObject":"to","timeToFinish":30,"effectMultiplier":1.5})"},
      {"TransitionToMenu", [] { T::TransitionToMenu().Track(); }, "transitionToMenu", "{}"},
      {"TransitionToGame", [] { T::TransitionToGame("pvp").Track(); }, "transitionToGame", R"({"type":"pvp"})"},
      {"Error",
       [] { T::Error("nonLethal", "forcedCrash").AddErrorCode("9999").AddMessage("m").AddStackTrace("s").Track(); },
       "error", R"({"type":"nonLethal","action":"forcedCrash","code":"9999","message":"m","stackTrace":"s"})"},
      {"TransactionIdAndCustom",
       [] { T::Register("fb").AddTransactionId("tx").AddCustomParameter("extra", int64_t{1} << 40).Track(); },
       "register", R"({"platform":"fb","transactionId":"tx","extra":1099511627776})"},
  };
  // The returned reference stays valid because the list is a static local.
  return cases;
}

// Runs the whole table in one test, so adding a builder needs only a new row.
TEST_F(OrvexTrackingTest, EveryBuilderSendsItsNameKeysAndTypesInOrder) {
  for (const BuilderCase& c : BuilderCases()) {
    // Adds the row's label to each failure below, as the loop goes on after a mismatch.
    SCOPED_TRACE(c.label);
    auto [name, parameters] = Sent(c.send);
    EXPECT_EQ(name, c.eventName);
    // The text is empty when the helper found no single valid call. Parsing it would throw and end
    // the loop, so the remaining rows would not be checked.
    if (!parameters.empty()) {
      EXPECT_EQ(Canonical(parameters), Canonical(c.parameters));
    }
  }
}

TEST_F(OrvexTrackingTest, AbsentTextsAreSentAsNull) {
  // The first absent text is a mandatory argument and the second an optional setter. Both keys
  // must stay in the event with the value null instead of vanishing.
  auto [name, parameters] = Sent([] { T::LevelUp(std::nullopt, "o").AddSkillId(std::nullopt).Track(); });
  EXPECT_EQ(Canonical(parameters), Canonical(R"({"level":null,"objectId":"o","skillId":null})"));
}

// The scene is the last of the mandatory keys, not of the whole event: values added by optional
// setters still come after it.
TEST_F(OrvexTrackingTest, PerformanceStatsWritesMetricsInSendOrderAndSceneLast) {
  App().RegisterScene("Flight", [](engine::Scene&) {});
  // The event reads the name of the current scene by itself, so a scene has to be loaded, and a
  // frame run, before it is built.
  App().LoadScene("Flight");
  App().RunFrame();
  auto [name, parameters] = Sent([] {
    // A metric takes current, average, total and maximum, but is written as current, maximum,
    // average and total. For FPS the arguments 60, 58.5, 1000 and 61 therefore give a maxValue of
    // 61 and a totalValue of 1000. Distinct numbers make a mix-up visible.
    T::PerformanceStats("end", "start", 250, 9000,
                        {PerformanceMetric(PerformanceMetricEnum::FPS, 60, 58.5f, 1000, 61),
                         PerformanceMetric(PerformanceMetricEnum::NetworkTrafficReceived, 1, 2, 3, 4)})
        .AddNextPointInGame("next")
        .AddSubPoints({PerformanceSubPoints("half", 120)})
        .Track();
  });
  EXPECT_EQ(name, "performanceStats");
  EXPECT_EQ(Canonical(parameters),
            Canonical(R"({"pointInGame":"end","previousPointInGame":"start","timeSincePreviousStep":250,)"
                      R"("timeSinceStart":9000,"metrics":[)"
                      R"({"name":"FPS","currentValue":60.0,"maxValue":61.0,"averageValue":58.5,"totalValue":1000.0},)"
                      R"({"name":"NetworkTrafficReceived","currentValue":1.0,"maxValue":4.0,"averageValue":2.0,)"
                      R"("totalValue":3.0}],"currentScene":"Flight","nextPointInGame":"next",)"
                      R"("subPoints":[{"subPointInGame":"half","subPointTime":120}]})"));
}

// Covers an optional list and a mandatory one. Neither may turn into null or go missing when it
// has no entries.
TEST_F(OrvexTrackingTest, EmptyListsNestAsEmptyArrays) {
  auto [boosterEvent, booster] = Sent([] { T::LevelStart("1").AddActiveBooster({}).Track(); });
  EXPECT_EQ(Json::parse(booster)["activeBooster"], Json::array());
  auto [statsEvent, stats] = Sent([] { T::PerformanceStats("a", "b", 1, 2, {}).Track(); });
  EXPECT_EQ(Json::parse(stats)["metrics"], Json::array());
}

// The reason and the location come from the caller, while trackingOnly is set by the builder
// itself.
TEST_F(OrvexTrackingTest, WalletInventoryEventWithoutListsSendsItsThreeMandatoryKeys) {
  auto [name, parameters] = Sent([] { T::WalletInventoryEvent("r", "l").Track(); });
  EXPECT_EQ(name, "updatePlayerData");
  EXPECT_EQ(Canonical(parameters), Canonical(R"({"reason":"r","location":"l","trackingOnly":true})"));
}

TEST_F(OrvexTrackingTest, WalletInventoryEventSendsWalletAndInventoryAsJsonTexts) {
  TrackingCurrency stars;
  stars.name = "stars";
  stars.currentBalance = 10;
  stars.delta = 2;
  stars.type = 1;
  TrackingItem chest;
  chest.name = "chest";
  chest.amount = 1;
  auto [name, parameters] = Sent([&] {
    T::WalletInventoryEvent("r", "l").AddWallet({stars}).AddInventory({chest}).AddReasonDetails("rd")
        .AddTransactionId("tx").Track();
  });
  const Json sent = Json::parse(parameters);
  // Both values must be strings before they are unescaped below, so a nested object stops the test
  // here.
  ASSERT_TRUE(sent["wallet"].is_string());
  ASSERT_TRUE(sent["inventory"].is_string());
  // The nested documents travel with their quotes escaped; unescaped they
  // are the {"list", "offset": 0} maps.
  auto unescape = [](std::string text) {
    // Copies the text but skips a backslash that stands directly before a quote, so {\"a\":1}
    // becomes {"a":1}. The quote itself is copied in the next round. This is needed because
    // parsing the outer document removes only one level of escaping.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      // The bound is tested before the next character is read, so a backslash at the very end is
      // kept.
      if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '"') continue;
      out += text[i];
    }
    return out;
  };
  EXPECT_EQ(Canonical(unescape(sent["wallet"])),
            Canonical(R"({"currencies":[{"name":"stars","currentBalance":10,"delta":2,"type":1}],"offset":0})"));
  // Only the item's name and the offset are compared, so other members of an item may be present
  // without failing the test.
  const Json inventory = Json::parse(unescape(sent["inventory"]));
  EXPECT_EQ(inventory["items"][0]["name"], "chest");
  EXPECT_EQ(inventory["offset"], 0);
  EXPECT_EQ(sent["reasonDetails"], "rd");
  EXPECT_EQ(sent["transactionId"], "tx");
}

TEST_F(OrvexTrackingTest, WalletOfAnotherEventNameStaysANestedObject) {
  // Only "updatePlayerData" turns the nested map into text; the builder keeps a map.
  T::BaseWalletInventoryEvent event = T::WalletInventoryEvent("r", "l");
  event.AddWallet({});
  // The wallet was added under the original name and the event renamed afterwards. It still goes
  // out as an object, so the name is looked at when the event is tracked, not when the wallet is
  // added.
  event.eventName = "somethingElse";
  auto [name, parameters] = Sent([&] { event.Track(); });
  EXPECT_EQ(Canonical(parameters),
            Canonical(R"({"reason":"r","location":"l","trackingOnly":true,"wallet":{"currencies":[],"offset":0}})"));
}

// ---- duplicate and null keys ----------------------------------------------------------------

TEST_F(OrvexTrackingTest, ASecondValueForAKeyFailsAndKeepsTheFirst) {
  // The builder is held in a variable, not chained, so that it can still be tracked after the
  // failing setter.
  T::BaseLevelComplete event = T::LevelComplete("1");
  event.AddScore(5);
  // The error must leave the event usable: the first score is sent as 5.0 and no trace of 6
  // remains.
  EXPECT_THROW(event.AddScore(6), DuplicateKeyError);
  auto [name, parameters] = Sent([&] { event.Track(); });
  EXPECT_EQ(Canonical(parameters), Canonical(R"({"level":"1","score":5.0})"));
}

// None of these lambdas calls Track, so the error has to come from adding the key, not from
// sending the event.
TEST_F(OrvexTrackingTest, EveryWayOfRepeatingAKeyFails) {
  // Pairs a label for the failure message with an action that must throw.
  struct Repeat {
    const char* label;
    std::function<void()> act;
  };
  const std::vector<Repeat> repeats = {
      {"custom repeats a mandatory key", [] { T::LevelStart("1").AddCustomParameter("level", "2"); }},
      {"custom repeats a constant", [] { T::NotificationSent("n").AddCustomParameter("type", "push"); }},
      {"setter after custom",
       [] {
         // Here the free key comes first and the named setter is the one that must fail. The rule
         // holds in both directions, because the two kinds of parameter share one set of keys.
         auto e = T::Share("fb");
         e.AddCustomParameter("location", "x");
         e.AddLocation("l");
       }},
      {"two custom parameters",
       [] { T::CustomEvent("e").AddCustomParameter("k", 1).AddCustomParameter("k", 2); }},
      {"transaction id twice", [] { T::Register("fb").AddTransactionId("a").AddTransactionId("b"); }},
      {"wallet-event transaction id after custom",
       [] {
         // The wallet event gets its own case for the transaction id, again with the free
         // parameter first.
         auto e = T::WalletInventoryEvent("r", "l");
         e.AddCustomParameter("transactionId", "a");
         e.AddTransactionId("b");
       }},
      {"wallet twice", [] { T::WalletInventoryEvent("r", "l").AddWallet({}).AddWallet({}); }},
      {"list setter twice", [] { T::MatchWon().AddItemType({"a"}).AddItemType({"b"}); }},
      {"trackingOnly again", [] { T::WalletInventoryEvent("r", "l").AddCustomParameter("trackingOnly", false); }},
  };
  for (const Repeat& r : repeats) {
    SCOPED_TRACE(r.label);
    // Any other exception type, or none, fails the row named by the trace above.
    EXPECT_THROW(r.act(), DuplicateKeyError);
  }
}

TEST_F(OrvexTrackingTest, ADuplicateKeyErrorNamesTheKey) {
  try {
    T::Equip("x").AddEquippedTo("a").AddEquippedTo("b");
    // Reached only when nothing was thrown. An exception of another type would pass the handler
    // below and be reported by the test framework.
    FAIL() << "no error";
  } catch (const DuplicateKeyError& error) {
    // The error carries the JSON key as it would have been sent, not the name of the setter.
    EXPECT_EQ(error.Key(), "equippedTo");
  }
}

// The key is checked before anything is stored, so a failed call leaves the parameters as they
// were.
TEST_F(OrvexTrackingTest, AnAbsentCustomKeyFailsAndAddsNothing) {
  T::BaseCustomEvent event = T::CustomEvent("e");
  EXPECT_THROW(event.AddCustomParameter(std::nullopt, 1), NullKeyError);
  // Reads the builder's own map, so the check does not depend on sending the event.
  EXPECT_TRUE(event.parameters.empty());
}

// ---- values of AddCustomParameter ------------------------------------------------------------

TEST_F(OrvexTrackingTest, CustomParameterValuesKeepTheirKinds) {
  // A nested dictionary goes into the event as a real object, unlike the plain list at the end of
  // the chain.
  Dict nested;
  nested["inner"] = DictValue(1);
  // One value of each accepted kind. The number 0.25 is a float here, and an absent value is kept
  // as null.
  auto [name, parameters] = Sent([&] {
    T::CustomEvent("e")
        .AddCustomParameter("s", "text")
        .AddCustomParameter("i", 7)
        .AddCustomParameter("f", 0.25f)
        .AddCustomParameter("b", false)
        .AddCustomParameter("n", std::nullopt)
        .AddCustomParameter("map", nested)
        .AddCustomParameter("json", Json::parse(R"({"a":[1,2]})"))
        .AddCustomParameter("list", std::vector<std::string>{"x", "y"})
        .Track();
  });
  // A plain list is not a JSON value: it travels as its JSON text.
  EXPECT_EQ(Canonical(parameters),
            Canonical(R"({"s":"text","i":7,"f":0.25,"b":false,"n":null,"map":{"inner":1},"json":{"a":[1,2]},)"
                      R"("list":"[\"x\",\"y\"]"})"));
}

// The literal 1.5 is a double, which is not accepted, whereas the float 0.25f in the test above
// is. The value is left out without an exception, so a caller has to pass floats with the f
// suffix.
TEST_F(OrvexTrackingTest, AValueOfAnUnsupportedKindIsDroppedAndTheRestSent) {
  auto [name, parameters] = Sent([] { T::CustomEvent("e").AddCustomParameter("d", 1.5).AddCustomParameter("k", 1).Track(); });
  EXPECT_EQ(Canonical(parameters), Canonical(R"({"k":1})"));
}

// ---- sending ------------------------------------------------------------------------------------

TEST_F(OrvexTrackingTest, TrackSendsAgainOnEveryCall) {
  // Tracking does not use up the builder, so the same event can be sent any number of times.
  T::BaseTutorialComplete event = T::TutorialComplete();
  Java().Clear();
  event.Track();
  event.Track();
  std::size_t sent = 0;
  // The comparison counts as 0 or 1, so the sum is the number of tracking calls.
  for (const auto& name : NativeCalls()) sent += name == "trackEvent";
  EXPECT_EQ(sent, 2u);
}

// A missing name does not throw, neither while building nor while tracking. The event is simply
// not passed on.
TEST_F(OrvexTrackingTest, ACustomEventWithoutANameIsNotSent) {
  Java().Clear();
  T::CustomEvent(std::nullopt).AddCustomParameter("k", 1).Track();
  EXPECT_TRUE(Java().CallsTo("trackEvent").empty());
}

// Uses a plain TEST because no host may be set up here. Both the bridge and the library are reset
// first, so nothing from an earlier test can stand in for the host.
TEST(OrvexTrackingWithoutHost, TrackWithoutAHostActivitySendsNothingAndDoesNotFail) {
  bridge::testing::ResetRuntime();
  orvex::testing::ResetOrvexForTests();
  EXPECT_NO_THROW(T::LevelStart("1").AddLevelId("x").Track());
  // Resets the library again so that no state of this test reaches the next one.
  orvex::testing::ResetOrvexForTests();
}

// A copy has its own parameters. If the two shared them, the last line would throw a duplicate key
// error, because levelId was already added to the second builder.
TEST_F(OrvexTrackingTest, BuildersAreIndependentCopies) {
  T::BaseLevelStart first = T::LevelStart("1");
  T::BaseLevelStart second = first;
  second.AddLevelId("x");
  EXPECT_FALSE(first.HasParameter("levelId"));
  EXPECT_NO_THROW(first.AddLevelId("y"));
}

/// A game-specific builder adds its own parameter on top of a standard one.
class GameEquip : public OrvexTracking::BaseEquip {
 public:
  // The base constructor runs first, so "test" follows the mandatory key and comes before the keys
  // of later setters.
  GameEquip(const Text& equippedItem, const Text& test) : BaseEquip(equippedItem) { AddParameter("test", test); }
};

TEST_F(OrvexTrackingTest, ADerivedBuilderExtendsTheStandardParameters) {
  // The inherited setter can be chained directly on the derived builder, and the event keeps the
  // name "equip" given by the base.
  auto [name, parameters] = Sent([] { GameEquip("wing", "t").AddEquippedTo("plane").Track(); });
  EXPECT_EQ(name, "equip");
  EXPECT_EQ(Canonical(parameters), Canonical(R"({"equippedItem":"wing","test":"t","equippedTo":"plane"})"));
}

}  // namespace
}  // namespace orvex

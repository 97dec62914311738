// The activity's call table, start-up, and the screens' registry.

#include <atomic>
#include <fstream>
#include <set>
#include <thread>

// GCC 12 reports JValue strings in the case table below as maybe
// uninitialised after inlining the variant copies; they are not.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "bridge/java_exception.h"
#include "host/native_sdk/call_table.h"
#include "host/native_sdk/screens/screen_installer.h"
#include "tests/host/native_sdk/host_fixture.h"

namespace host::testing {
namespace {

using bridge::JValue;

// Calls the host's methods through the bridge and checks how they are matched, answered and
// delivered. A call is matched by name and argument list; a getter returns its text at once
// through Get, while other methods queue messages that reach the game in a later frame, where
// Answers collects them. The tests go from the call table and start-up through configuration,
// localization, analytics and consent to handlers registered by screens. SetUp starts a host with
// default options, and a test that needs other options calls Start again before its first call.
class HostCalls : public HostFixture {
 protected:
  void SetUp() override { Start(); }
};

// A mismatch has to raise before a handler runs, so besides the exception the test checks that no
// message was produced.
TEST_F(HostCalls, UnknownMethodsAndWrongArgumentListsRaiseLikeABridge) {
  struct Case {
    const char* method;
    bridge::JArgs args;
  };
  // Both the count and the types must fit. addCurrencyToWallet takes seven arguments, so the third
  // case has the right count and fails on its string id alone. showSyncErrorDialog takes three or
  // five, so four match neither list.
  const Case cases[] = {
      {"noSuchMethod", {}},
      {"addCurrencyToWallet", {JValue(25), JValue(10)}},                          // too few
      {"addCurrencyToWallet", {JValue("25"), JValue(10), JValue(), JValue(), JValue(), JValue(), JValue()}},  // a string id
      {"init", {JValue(true)}},                                                   // neither of its two lists
      {"showSyncErrorDialog", {JValue("a"), JValue("b"), JValue("c"), JValue("d")}},
      {"recordFPSValue", {JValue("60")}},
      {"savePrivValue", {JValue(int64_t{3})}},                                     // a long is no int
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    try {
      Call(c.method, c.args);
      ADD_FAILURE() << "no exception";
    } catch (const bridge::JavaException& failure) {
      EXPECT_EQ(failure.ClassName(), "java.lang.NoSuchMethodError");
    }
  }
  EXPECT_TRUE(Answers().empty());
}

// Widening goes one way: an int is accepted for a double or a long, whereas the previous test has
// a long refused for an int.
TEST_F(HostCalls, OverloadsByCountAndWideningAreAccepted) {
  Call("init", {JValue(true), JValue(false)});
  Call("init", {JValue(true), JValue(false), JValue(R"({"gameUserId":"x"})")});
  Call("showSyncErrorDialog", {JValue("t"), JValue("m"), JValue("b")});
  Call("showSyncErrorDialog", {JValue("t"), JValue("m"), JValue("b"), JValue(), JValue("local")});
  Call("recordFPSValue", {JValue(60)});                   // int widens to double
  Call("requestFirebaseRemoteConfig", {JValue(60)});      // int widens to long
  EXPECT_FALSE(Answers().empty());
}

TEST_F(HostCalls, GettersReturnAtOnceAndOthersReturnNothing) {
  // Getters hand numbers and booleans back as text, with a capital letter in "False".
  EXPECT_EQ(Get("getPrivValue"), "0");
  EXPECT_EQ(Get("isLoggedIn"), "False");
  // Asking a string of a method that returns nothing is refused by the bridge,
  // which is how the SDK tells the two kinds apart.
  EXPECT_THROW(Get("requestServerTime"), bridge::JavaException);
  // Walking the table itself means that a getter added later is tested without a change here. Its
  // first argument list is enough, as the point is the return kind.
  for (const NativeMethodSpec& spec : NativeCallTable()) {
    if (!spec.returnsString) continue;
    SCOPED_TRACE(spec.name);
    bridge::JArgs args;
    for (char letter : spec.argumentLists[0]) {
      // S stands for a string and B for a boolean; the remaining letters are numbers, for which an
      // int will do because it widens.
      args.push_back(letter == 'S' ? JValue("x") : letter == 'B' ? JValue(true) : JValue(1));
    }
    EXPECT_NO_THROW(Get(spec.name, args));
  }
}

// Strings are null here, booleans false and numbers 0, the emptiest arguments that still match.
// Each overload is called, not just the first.
TEST_F(HostCalls, EveryMethodOfTheTableIsAnsweredWithoutFailing) {
  for (const NativeMethodSpec& spec : NativeCallTable()) {
    for (const std::string& letters : spec.argumentLists) {
      SCOPED_TRACE(std::string(spec.name) + " " + letters);
      bridge::JArgs args;
      for (char letter : letters) args.push_back(letter == 'S' ? JValue() : letter == 'B' ? JValue(false) : JValue(0));
      EXPECT_NO_THROW(Call(spec.name, args));
    }
  }
  // Let the queued answers come through before the store is examined.
  Answers();
  EXPECT_TRUE(StoreProblems().empty());
}

// The arguments are the opposite of the previous test's: "x", true and 1, so that screens get
// something to show.
TEST_F(HostCalls, WithTheScreensInstalledEveryMethodIsStillAnswered) {
  HostOptions options;
  options.screens = screens::InstallScreens;
  Start(options);
  for (const NativeMethodSpec& spec : NativeCallTable()) {
    for (const std::string& letters : spec.argumentLists) {
      SCOPED_TRACE(std::string(spec.name) + " " + letters);
      bridge::JArgs args;
      for (char letter : letters) args.push_back(letter == 'S' ? JValue("x") : letter == 'B' ? JValue(true) : JValue(1));
      EXPECT_NO_THROW(Call(spec.name, args));
      // A frame after each call gives work meant for the main thread its turn before the next
      // method is called.
      app_->RunFrame();
    }
  }
  // One round may not be enough, since handling an answer can lead to further calls; ten rounds
  // let such chains run out before the store is checked.
  for (int frame = 0; frame < 10; ++frame) Answers();
  EXPECT_TRUE(StoreProblems().empty());
}

// The game receives these five messages in this fixed order, so a change in the order of the
// start-up answers shows up here.
TEST_F(HostCalls, InitAnswersInitializationThenGameDataMissionsUserDataAndAssetBundles) {
  std::vector<Message> answers = Request("init", {JValue(true), JValue(false)});
  ASSERT_EQ(answers.size(), 5u);
  EXPECT_EQ(answers[0].first, "InitializationCompleted");
  EXPECT_EQ(answers[1].first, "OrvexGameDataAvailable");
  EXPECT_EQ(answers[2].first, "MissionConfigurationAvailable");
  EXPECT_EQ(answers[3].first, "UserDataAvailable");
  EXPECT_EQ(answers[4].first, "AssetBundlesAvailable");
  Json catalogue = Json::parse(answers[1].second);
  EXPECT_EQ(catalogue["currencies"][0]["id"], 25);
  Json missions = Json::parse(answers[2].second);
  // The missions member is JSON text inside JSON, so it is parsed a second time.
  EXPECT_TRUE(Json::parse(missions["missions"].get<std::string>()).is_array());
  Json user = Json::parse(answers[3].second);
  for (const char* member : {"wallet", "inventory", "containers", "missions"}) {
    // These members must be strings holding JSON. A plain nested object would make
    // get<std::string> throw and fail the check.
    EXPECT_NO_THROW(Json::parse(user[member].get<std::string>())) << member;
  }
}

TEST_F(HostCalls, AnswersComeFromTheHostThreadAfterTheCall) {
  Call("requestServerTime");
  EXPECT_TRUE(received_->empty());  // nothing delivered inside the call
  std::vector<Message> answers = Answers();
  ASSERT_EQ(answers.size(), 1u);
  // The host takes its time from the fixture's clock, so the exact value can be compared.
  EXPECT_EQ(answers[0], Message("ServerTimeRequestSuccess", std::to_string(now_)));
}

TEST_F(HostCalls, ConfigurationWithAndWithoutTheSdkSections) {
  // Get returns an optional, which is dereferenced because the configuration is expected to exist
  // with either flag.
  Json all = Json::parse(*Get("getConfigAll", {JValue(true)}));
  Json game = Json::parse(*Get("getConfigAll", {JValue(false)}));
  EXPECT_TRUE(all["androidSdkConfig"]["brannock"]["privacyPolicies"].is_array());
  EXPECT_FALSE(game.contains("androidSdkConfig"));
  EXPECT_TRUE(game["obsitcleSpawnFrequency"].is_string());
  EXPECT_EQ(Get("getConfigValue", {JValue("gameName")}), "Skyhop Plane");
  // An unknown key gives no value at all, which the game can tell from an empty text.
  EXPECT_EQ(Get("getConfigValue", {JValue("noSuchKey")}), std::nullopt);
  EXPECT_EQ(Get("getFeatureVersionId", {JValue("gameConfig")}), "3");
  // A set makes the check independent of the order of the policies.
  std::set<std::string> locales;
  for (const Json& policy : all["androidSdkConfig"]["brannock"]["privacyPolicies"]) locales.insert(policy["locale"]);
  EXPECT_EQ(locales, (std::set<std::string>{"en", "fr", "ru", "zh"}));
}

TEST_F(HostCalls, RemoteConfigValuesOverDefaults) {
  // The wheel's default is false and the remote value true, so "True" below can only come from the
  // remote side. The two secrets come back with the values given as defaults here.
  Call("setFirebaseRemoteConfigDefaults", {JValue(R"({"showSkyhopWheel":false,"gameSecret1":7,"gameSecret2":0.5})")});
  Answers();
  EXPECT_EQ(Get("getBooleanFirebaseRemoteConfig", {JValue("showSkyhopWheel"), JValue("")}), "True");  // remote wins
  EXPECT_EQ(Get("getLongFirebaseRemoteConfig", {JValue("gameSecret1"), JValue("")}), "7");
  EXPECT_EQ(Get("getDoubleFirebaseRemoteConfig", {JValue("gameSecret2"), JValue("")}), "0.5");
  EXPECT_EQ(Get("getStringFirebaseRemoteConfig", {JValue("skyhopWheelButtonText"), JValue("")}), "Spin the Wheel");
  EXPECT_EQ(Get("getStringFirebaseRemoteConfig", {JValue("missing"), JValue("")}), std::nullopt);
}

TEST_F(HostCalls, LocalizationByLocaleWithFallbackAndArguments) {
  // Texts are announced on request, not at start-up.
  EXPECT_EQ(AnswersNamed("LocalizationAvailable").size(), 0u);
  Call("requestLocalization", {JValue("fr_FR"), JValue(true)});
  std::vector<Json> available = AnswersNamed("LocalizationAvailable");
  ASSERT_EQ(available.size(), 1u);
  EXPECT_EQ(available[0], Json::parse(R"({"locale":"fr_FR","isDefaultLocale":false})"));
  EXPECT_EQ(Get("getLocalization", {JValue("play"), JValue("play")}), "Jouer");
  // The second argument is the text to use when the key is unknown.
  EXPECT_EQ(Get("getLocalization", {JValue("unknown"), JValue("fallback")}), "fallback");
  EXPECT_EQ(Get("getLocalizationArgs", {JValue("score"), JValue("score"), JValue(R"(["12"])")}), "Score : 12");
  EXPECT_EQ(Get("getLocalizationMap", {JValue("welcome"), JValue("w"), JValue(R"({"name":"Ada"})")}), "Bienvenue, Ada !");
  // The flag decides what happens to an unknown locale: with false it is reported as not
  // available, with true the default en_US is loaded in its place.
  Call("requestLocalization", {JValue("xx_XX"), JValue(false)});
  EXPECT_EQ(Answers(), (std::vector<Message>{{"LocalizationNotAvailable", ""}}));
  Call("requestLocalization", {JValue("xx_XX"), JValue(true)});
  EXPECT_EQ(AnswersNamed("LocalizationAvailable")[0]["locale"], "en_US");
}

// Arguments are put in in one pass: a value that holds a placeholder is
// never expanded again (20 values of "{1}{1}" once took a minute).
TEST_F(HostCalls, LocalizationArgumentsAreSubstitutedOnce) {
  const std::string twenty = [] {
    Json values = Json::array();
    for (int i = 0; i < 20; ++i) values.push_back("{1}{1}");
    return values.dump();
  }();
  // 100000 nested brackets are more than the host agrees to parse; the text must then come back
  // with its placeholder untouched.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  struct Case {
    const char* method;
    const char* text;
    std::string values;
    std::string expected;
  };
  // In the third case the inner {0} of "{{0}}" becomes a, which leaves "{a}". {2} has no value,
  // {01} is not a plain index and "{1" is not closed, so these three stay as they are. Values that
  // are not strings are put in as JSON, as 7 and {"k":true} show.
  const std::vector<Case> cases = {
      {"getLocalizationArgs", "{0}-{1}", R"(["{1}{1}","x"])", "{1}{1}-x"},
      {"getLocalizationArgs", "{0}", twenty, "{1}{1}"},
      {"getLocalizationArgs", "{{0}} {2} {01} {1", R"(["a","b"])", "{a} {2} {01} {1"},
      {"getLocalizationArgs", "{0}/{1}", R"([7,{"k":true}])", R"(7/{"k":true})"},
      {"getLocalizationArgs", "{0}", deep, "{0}"},
      {"getLocalizationMap", "{a}{b}{c}", R"({"a":"{b}","b":"B"})", "{b}B{c}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Get(c.method, {JValue("noSuchKey"), JValue(c.text), JValue(c.values)}), c.expected) << c.text;
  }
  // However many placeholders repeat a long value, the result is capped.
  std::string many;
  // Uncapped, the result would have 200 * 4000 = 800000 bytes; it is cut at 65536.
  for (int i = 0; i < 200; ++i) many += "{0}";
  std::optional<std::string> capped =
      Get("getLocalizationArgs", {JValue("noSuchKey"), JValue(many), JValue(Json::array({std::string(4000, 'x')}).dump())});
  ASSERT_TRUE(capped);
  EXPECT_EQ(capped->size(), 64u * 1024);
}

TEST_F(HostCalls, RemoteConfigDefaultsOutsideTheRangeOrTooDeepAreRefused) {
  Call("setFirebaseRemoteConfigDefaults",
       {JValue(R"({"big":9223372036854775808,"max":18446744073709551615,"fine":9223372036854775807,"low":-9223372036854775808})")});
  Answers();
  struct Case {
    const char* key;
    std::optional<std::string> expected;
  };
  // A long ends at 9223372036854775807, so "big" is one too large. It must give no value rather
  // than wrap round to a negative number. Both ends of the range are still valid.
  const std::vector<Case> cases = {
      {"big", std::nullopt},
      {"max", std::nullopt},
      {"fine", "9223372036854775807"},
      {"low", "-9223372036854775808"},
  };
  for (const Case& c : cases) EXPECT_EQ(Get("getLongFirebaseRemoteConfig", {JValue(c.key), JValue("")}), c.expected) << c.key;
  // A text nested too deeply is refused as a whole and does not clear the defaults set before it,
  // which the last check shows with "fine".
  Call("setFirebaseRemoteConfigDefaults", {JValue("{\"deep\":" + std::string(100000, '[') + std::string(100000, ']') + "}")});
  Answers();
  EXPECT_EQ(Get("getStringFirebaseRemoteConfig", {JValue("deep"), JValue("")}), std::nullopt);
  EXPECT_EQ(Get("getLongFirebaseRemoteConfig", {JValue("fine"), JValue("")}), "9223372036854775807");  // kept
}

TEST_F(HostCalls, AnalyticsLinesGoToTheDataFolder) {
  Call("trackEvent", {JValue("levelStart"), JValue(R"({"levelName":"MainGame"})")});
  Call("recordFPSValue", {JValue(59.5)});
  Call("recordCustomException", {JValue("NullReference"), JValue("forced"), JValue("[]")});
  Call("trackEvent", {JValue(), JValue("{}")});  // no name: not logged
  Answers();
  // The stream stays open after the first three lines, so that the line written later can be read
  // from where it stopped.
  std::ifstream in(data_.path / "store" / "orvex_analytics.jsonl");
  std::vector<Json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
  ASSERT_EQ(lines.size(), 3u);
  // An exception text nested too deeply to copy is logged as its text.
  const std::string deep = std::string(32000, '[') + std::string(32000, ']');
  Call("recordCustomException", {JValue("Deep"), JValue(deep), JValue("[]")});
  Answers();
  // Reading to the end set the stream's end and fail flags. Without clear() the next getline would
  // fail even though a line has been added.
  in.clear();
  std::string last;
  ASSERT_TRUE(std::getline(in, last));
  EXPECT_EQ(Json::parse(last)["reason"], deep);
  EXPECT_EQ(lines[0]["name"], "levelStart");
  EXPECT_EQ(lines[0]["parameters"]["levelName"], "MainGame");
  EXPECT_EQ(lines[0]["time"], now_);
  EXPECT_EQ(lines[1]["type"], "fps");
  EXPECT_EQ(lines[2]["type"], "crash");
}

// Without screens nobody can be asked, so both checks pass by default. That default must not be
// stored, or it would later look like the player's own answer.
TEST_F(HostCalls, ConsentWithoutScreensDoesNotStoreAnAnswer) {
  Call("checkAgeGate", {JValue(true), JValue(16)});
  Call("checkPrivacyPolicy");
  std::vector<Message> answers = Answers();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].first, "AgeGateStatus");
  // The age text is built from the limit passed in: 16 gives "16+".
  EXPECT_EQ(Json::parse(answers[0].second), Json::parse(R"({"passed":true,"age":"16+","checkPrivacyPolicy":true})"));
  EXPECT_EQ(answers[1], Message("PrivacyPolicyStatus", "true"));
  ConsentState consent = host_->Context().Store().Consent();
  EXPECT_FALSE(consent.privacyAccepted.has_value());
  EXPECT_FALSE(consent.ageGatePassed.has_value());
  // Once a refusal is stored it takes precedence over the default, and both checks then report
  // false.
  host_->Context().Store().SetPrivacyAccepted(false);
  host_->Context().Store().SetAgeGate(false, "0-12");
  Call("checkPrivacyPolicy");
  Call("checkAgeGate", {JValue(true), JValue(16)});
  answers = Answers();
  EXPECT_EQ(answers[0], Message("PrivacyPolicyStatus", "false"));
  EXPECT_EQ(Json::parse(answers[1].second)["passed"], false);
}

TEST_F(HostCalls, RegisteredScreenHandlersReplaceTheCoresAnswer) {
  // Atomics, because one of the handlers below runs on the host's thread while the test reads from
  // the main one.
  std::atomic<int> mainThreadCalls{0};
  std::thread::id mainThread = std::this_thread::get_id();
  std::atomic<bool> hostThreadSeen{false};
  HostOptions options;
  options.screens = [&](NativeMethods& methods) {
    methods.Register("showNativeDialog", RunsOn::MainThread, [&](HostContext& context, const bridge::JArgs& args) {
      EXPECT_EQ(std::this_thread::get_id(), mainThread);
      EXPECT_EQ(args.at(0).AsString(), "Title");
      ++mainThreadCalls;
      context.Reply("UserDataHandleMerge", "remote");
      return NativeResult{};
    });
    methods.Register("showDailyBonus", RunsOn::HostThread, [&](HostContext& context, const bridge::JArgs&) {
      hostThreadSeen = std::this_thread::get_id() != mainThread;
      // A handler can call other methods through its context: the result is true for a known
      // method and false for an unknown one, with no exception.
      EXPECT_TRUE(context.Call("collectDailyBonus", {}));
      EXPECT_FALSE(context.Call("noSuchMethod", {}));
      return NativeResult{};
    });
  };
  Start(options);
  Call("showNativeDialog", {JValue("Title"), JValue("Message"), JValue("OK")});
  // The main-thread handler has run by the time Call returns, so the counter is already 1 without
  // a frame.
  EXPECT_EQ(mainThreadCalls, 1);
  EXPECT_EQ(Answers(), (std::vector<Message>{{"UserDataHandleMerge", "remote"}}));
  Call("showDailyBonus");
  // This handler runs on the host's thread after Call has returned, so wait for it before reading
  // what it recorded and sent.
  host_->WaitIdle();
  std::vector<Message> answers = Answers();
  EXPECT_TRUE(hostThreadSeen);
  ASSERT_FALSE(answers.empty());
  // The reward comes from the collectDailyBonus call made inside the handler.
  EXPECT_EQ(answers[0].first, "DailyBonusReward");
}

// An answer needs two frames: the first moves it from the host to the app's message queue, the
// second delivers it. Three runs show that the delay stays the same.
TEST_F(HostCalls, WithSyncEachFrameAnswersReachTheGameInTheFrameAfterTheRequest) {
  std::vector<std::string> printed;
  HostOptions options;
  options.syncEachFrame = true;
  options.onMessage = [&](const std::string& name, const std::string&) { printed.push_back(name); };
  Start(options);
  for (int run = 0; run < 3; ++run) {
    Call("requestServerTime");
    // Waiting makes sure the answer exists before the frame starts, so the frame count does not
    // depend on how fast the host's thread is.
    host_->WaitIdle();
    EXPECT_EQ(app_->GetMessages().Pending(), 0u);  // answered, but held until the frame
    app_->RunFrame();                              // its systems step hands the answer over
    // In the first run the count is 0 after one frame and 1 after two; in the last it goes from 2
    // to 3.
    EXPECT_EQ(received_->size(), static_cast<std::size_t>(run));
    app_->RunFrame();                              // and the next frame delivers it
    EXPECT_EQ(received_->size(), static_cast<std::size_t>(run + 1));
  }
  // The round brackets build a vector of three equal names: onMessage saw each answer exactly
  // once.
  EXPECT_EQ(printed, (std::vector<std::string>(3, "ServerTimeRequestSuccess")));
}

}  // namespace
}  // namespace host::testing

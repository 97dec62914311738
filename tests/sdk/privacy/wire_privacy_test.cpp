// The consent chains run from the wire console, as docs/wire-live-ops.md
// shows them: every branch of the privacy screens and the age gate reaches
// the native "init" call (or, for a rejected age, waits for another answer),
// with clicks going through the engine's hit-testing.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/sdk/core/wire_console_output.h"

namespace orvex::wiretest {
namespace {

/// The configuration the examples serve, and a first launch's privacy value.
const std::string kReturns = "{\"returns\": {\"getConfigAll\": \"{\\\"androidSdkConfig\\\":{\\\"brannock\\\":{\\\"privacyPolicies\\\":[{\\\"locale\\\":\\\"en\\\",\\\"main\\\":{\\\"accept\\\":\\\"Accept\\\",\\\"rejectAll\\\":\\\"Reject all\\\",\\\"settings\\\":\\\"Settings\\\",\\\"topText\\\":\\\"Your privacy\\\"},\\\"settings\\\":{\\\"save\\\":\\\"Save\\\",\\\"rejectAll\\\":\\\"Reject all\\\",\\\"personalisedContent\\\":\\\"Content\\\",\\\"personalisedAds\\\":\\\"Ads\\\"},\\\"info\\\":{\\\"description\\\":\\\"Saved.\\\",\\\"ok\\\":\\\"OK\\\"}}],\\\"ageGates\\\":[{\\\"locale\\\":\\\"en\\\",\\\"question\\\":\\\"How old are you?\\\",\\\"rejectMessage\\\":\\\"You must be # or older.\\\"}]}}}\", \"getPrivValue\": \"-1\"}}";

// Runs one console script and returns its output as JSON values. The lines are taken by value, so
// putting the configuration in front changes only this copy. It has to come first, because the
// receiver line that follows already starts the chain. Passing false leaves out the screen texts
// and the stored value "-1", for scripts that need no screen.
std::vector<Json> RunScript(std::vector<std::string> lines, bool withConfiguration = true) {
  if (withConfiguration) lines.insert(lines.begin(), kReturns);
  return ConsoleOutput(lines, {"log"});
}

/// The native calls that ran, leaving out the reads of texts and values.
std::vector<Json> Calls(const std::vector<Json>& lines) {
  std::vector<Json> calls;
  for (const Json& line : lines) {
    // Results, dumps and errors share the output with the calls and carry no "call" member.
    if (!line.contains("call")) continue;
    const std::string name = line["call"].get<std::string>();
    // These reads and set-up calls are dropped so that the expected lists hold only the steps a
    // decision leads to, in their order.
    if (name == "getConfigAll" || name == "getPrivValue" || name == "setProductionEnvironment" ||
        name == "setPluginInformation") {
      continue;
    }
    calls.push_back(line);
  }
  return calls;
}

// Builds the same object the console prints for a native call. A braced argument such as {3} turns
// into the one-element array [3] through the JSON library's list constructor.
Json Call(const char* name, Json args) { return Json{{"call", name}, {"args", std::move(args)}}; }

// The map is passed as text, not as an object, so the order and spacing of its keys must match
// exactly.
Json Tracked(const char* map) { return Call("trackEvent", Json::array({"privacyChanged", map})); }

// The two init calls differ in the second flag, which is true when the age answer leads to child
// mode.
const Json kInit = Call("init", Json::array({false, false}));
const Json kChildInit = Call("init", Json::array({false, true}));
const Json kRegister = Call("registerDevice", Json::array({"GooglePlay"}));

// Keeps the errors in output order, so tests can check both their number and the text of a given
// one.
std::vector<Json> Errors(const std::vector<Json>& lines) {
  std::vector<Json> errors;
  for (const Json& line : lines)
    if (line.contains("error")) errors.push_back(line);
  return errors;
}

// The accept button is dumped before the click and the whole screen after it, so one script shows
// the text being filled in and the screen closing.
TEST(WirePrivacyTest, FirstLaunchAccept) {
  const auto out = RunScript({R"({"receiver": {"usePrivacyPolicyTemplate": true}})", R"({"dump": "MainAcceptButton"})",
                        R"({"click": "MainAcceptButton"})", R"({"dump": "PrivacyPolicy"})"});
  EXPECT_TRUE(Errors(out).empty());
  // The stored number combines the two choices: 1 stands for contents and 2 for ads, so accepting
  // both gives 3. The value is saved before init, and the tracking event comes last.
  EXPECT_EQ(Calls(out), (std::vector<Json>{Call("savePrivValue", {3}), kInit, kRegister, kRegister,
                                           Tracked(R"({"personalizedAds":true,"personalizedContents":true,"location":"StartScreen","acceptGDPR":true})")}));
  // The dump sits somewhere among the call lines, so it is searched for instead of being read at a
  // fixed place.
  EXPECT_NE(std::find(out.begin(), out.end(), Json::parse(R"({"object":"MainAcceptButton","active":true,"text":"Accept","on":null})")), out.end());
  EXPECT_EQ(out.back(), Json::parse(R"({"object":"PrivacyPolicy","active":false,"text":null,"on":null})"));
}

// With a stored status the chain runs with no click at all. The script only advances the time, and
// neither a save nor a tracking event may appear.
TEST(WirePrivacyTest, LaterLaunchStartsWithoutScreens) {
  const auto out = RunScript({R"({"prefs": {"appPrivacyPolicyStatus": 1}})", R"({"receiver": {"usePrivacyPolicyTemplate": true}})",
                        R"({"advance": 0.2})"},
                       false);
  EXPECT_EQ(Calls(out), (std::vector<Json>{kInit, kRegister, kRegister}));
}

TEST(WirePrivacyTest, RejectAllStoresZeroAndStarts) {
  const auto out = RunScript({R"({"receiver": {"usePrivacyPolicyTemplate": true}})", R"({"click": "MainRejectButton"})"});
  // Rejecting stores 0, with both choices false, yet acceptGDPR is still expected to be true. The
  // refusal shows only in the two personalisation flags.
  EXPECT_EQ(Calls(out), (std::vector<Json>{Call("savePrivValue", {0}), kInit, kRegister, kRegister,
                                           Tracked(R"({"personalizedAds":false,"personalizedContents":false,"location":"StartScreen","acceptGDPR":true})")}));
}

// On a first launch both toggles begin switched off. One click on the ads toggle therefore gives
// ads without contents, which is stored as 2.
TEST(WirePrivacyTest, SettingsSavedOnFirstLaunch) {
  const auto out = RunScript({R"({"receiver": {"usePrivacyPolicyTemplate": true}})", R"({"click": "MainSettingsButton"})",
                        R"({"click": "SettingsAdsToggle"})", R"({"dump": "SettingsAdsToggle"})",
                        R"({"click": "SettingsContinueButton"})"});
  EXPECT_TRUE(Errors(out).empty());
  EXPECT_EQ(Calls(out), (std::vector<Json>{Call("savePrivValue", {2}), kInit, kRegister, kRegister,
                                           Tracked(R"({"personalizedAds":true,"personalizedContents":false,"location":"StartScreen","acceptGDPR":true})")}));
}

// Opens the settings again once init has run. Saving then shows the info page, and the screen
// closes only after its OK button is clicked.
TEST(WirePrivacyTest, SettingsPageAfterStartShowsTheInfoUntilOk) {
  // The value "3" must be served before the page opens, because the toggles take their state from
  // it. Both start on, so the one click turns ads off and leaves 3 - 2 = 1.
  const auto out = RunScript({R"({"prefs": {"appPrivacyPolicyStatus": 1}})", R"({"receiver": {"usePrivacyPolicyTemplate": true}})",
                        R"({"advance": 0.2})", R"({"returns": {"getPrivValue": "3"}})", R"({"op": "ShowPrivacyPolicySettings"})",
                        R"({"op": "PrivacyPolicyHelper.ShowSettingsScreen", "args": [1]})", R"({"click": "SettingsAdsToggle"})",
                        R"({"click": "SettingsContinueButton"})", R"({"dump": "InfoOkButton"})", R"({"click": "InfoOkButton"})",
                        R"({"dump": "PrivacyPolicy"})"});
  EXPECT_TRUE(Errors(out).empty());
  // No second init or registration follows the save. The event names the general settings as its
  // location and has no acceptGDPR key.
  EXPECT_EQ(Calls(out), (std::vector<Json>{kInit, kRegister, kRegister, Call("savePrivValue", {1}),
                                           Tracked(R"({"personalizedAds":false,"personalizedContents":true,"location":"GeneralSettingsScreen"})")}));
  EXPECT_EQ(out.back()["active"], false);
}

// The second choice leads to child mode. The privacy template is switched on as well, but its main
// screen must stay inactive, and the device is registered once instead of twice.
TEST(WirePrivacyTest, AgeGateChildModeStartsWithoutPrivacyScreens) {
  const auto out = RunScript({R"({"receiver": {"ageGateEnabledAndroid": true, "useAgeGateTemplate": true, "ShouldBlock": true, "MinimumAgeRequirement": 13, "usePrivacyPolicyTemplate": true}})",
                        R"({"click": "ageGateSecondChoiceButton"})", R"({"dump": "MainScreen"})"});
  EXPECT_EQ(Calls(out), (std::vector<Json>{kChildInit, kRegister}));
  EXPECT_EQ(out.back()["active"], false);
}

// A rejected age makes no native call and leaves the gate open for another answer. The second
// script repeats the rejected click, picks the third choice and then has to pass the privacy
// screen before init.
TEST(WirePrivacyTest, AgeRejectedThenPassedLeadsThroughThePrivacyScreens) {
  const auto out = RunScript({R"({"receiver": {"ageGateEnabledAndroid": true, "useAgeGateTemplate": true, "ShouldBlock": true, "MinimumAgeRequirement": 13, "usePrivacyPolicyTemplate": true}})",
                        R"({"click": "ageGateFirstChoiceButton"})", R"({"dump": "ageGateRejectMessage"})"});
  EXPECT_TRUE(Calls(out).empty());
  // The "#" of the configured message is replaced by the minimum age, here 13.
  EXPECT_EQ(out.back(), Json::parse(R"({"object":"ageGateRejectMessage","active":true,"text":"You must be 13 or older.","on":null})"));
  const auto passed = RunScript({R"({"receiver": {"ageGateEnabledAndroid": true, "useAgeGateTemplate": true, "ShouldBlock": true, "MinimumAgeRequirement": 13, "usePrivacyPolicyTemplate": true}})",
                           R"({"click": "ageGateFirstChoiceButton"})", R"({"click": "ageGateThirdChoiceButton"})",
                           R"({"click": "MainAcceptButton"})"});
  EXPECT_EQ(Calls(passed).front(), Call("savePrivValue", {3}));
  EXPECT_EQ(Calls(passed).at(1), kInit);
}

// The stored age "13-15" is enough to start in child mode again, with no click and no configured
// texts.
TEST(WirePrivacyTest, AgeGateLaterLaunchRefiresTheStoredAnswer) {
  const auto out = RunScript({R"({"prefs": {"appAgeGatePassed": 1, "appAgeGateAge": "13-15"}})",
                        R"({"receiver": {"ageGateEnabledAndroid": true, "useAgeGateTemplate": true}})", R"({"advance": 0.2})"},
                       false);
  EXPECT_EQ(Calls(out), (std::vector<Json>{kChildInit, kRegister}));
}

// Template fields are set by name. Null is accepted for a field, while an unknown template name
// gives one error that mentions the field.
TEST(WirePrivacyTest, ReceiverTakesTheTemplateSettingsByName) {
  const auto out = RunScript({R"({"receiver": {"usePrivacyPolicyTemplate": true, "PrivacyPolicyOrientation": "Portrait", "privacyPolicyPortrait": "PrivacyPolicyPortrait", "ageGateLandscape": null}})",
                        R"({"click": "MainAcceptButton"})", R"({"receiver": {"privacyPolicyLandscape": "NoSuchTemplate"}})"});
  EXPECT_EQ(Calls(out).front(), Call("savePrivValue", {3}));
  ASSERT_EQ(Errors(out).size(), 1u);
  EXPECT_NE(Errors(out)[0]["error"].get<std::string>().find("privacyPolicyLandscape"), std::string::npos);
}

TEST(WirePrivacyTest, DecisionsAsOperationsBetweenFrames) {
  // Between frames a closing screen is destroyed at once: the decisions must
  // not touch their controller afterwards.
  const auto rejected = RunScript({R"({"receiver": {"usePrivacyPolicyTemplate": true}})",
                                   R"({"op": "PrivacyPolicyHelper.PrivacyPolicyRejectAll"})", R"({"dump": "PrivacyPolicy"})"});
  EXPECT_EQ(Calls(rejected).front(), Call("savePrivValue", {0}));
  // The event is still sent although the screen has already been closed by the decision, so it
  // must not depend on that screen.
  EXPECT_EQ(Calls(rejected).back(),
            Tracked(R"({"personalizedAds":false,"personalizedContents":false,"location":"StartScreen","acceptGDPR":true})"));
  EXPECT_EQ(rejected.back()["active"], false);
  const auto accepted = RunScript({R"({"receiver": {"usePrivacyPolicyTemplate": true}})",
                                   R"({"op": "PrivacyPolicyHelper.ShowSettingsScreen", "args": [0]})",
                                   R"({"op": "PrivacyPolicyHelper.SaveSettings"})"});
  // No toggle was touched, so saving stores 0, the same value as a rejection.
  EXPECT_EQ(Calls(accepted).front(), Call("savePrivValue", {0}));
  EXPECT_EQ(Calls(accepted).at(1), kInit);
  const auto aged = RunScript({R"({"receiver": {"ageGateEnabledAndroid": true, "useAgeGateTemplate": true}})",
                               R"({"op": "AgeGateHelper.CheckAgeGate", "args": ["16+"]})", R"({"dump": "AgeGate"})"});
  // Without the privacy template, a passed age hands over to the native privacy check instead of
  // calling init directly.
  EXPECT_EQ(Calls(aged), (std::vector<Json>{Call("checkPrivacyPolicy", Json::array())}));
  EXPECT_EQ(aged.back()["active"], false);
}

// The first two operations need an open screen and fail. Asking for the instance is no error and
// gives null, and the language table works without any screen.
TEST(WirePrivacyTest, OperationsWithoutAScreenPrintAnError) {
  const auto out = RunScript({R"({"op": "PrivacyPolicyHelper.SaveSettings"})", R"({"op": "AgeGateHelper.CheckAgeGate", "args": ["16+"]})",
                        R"({"op": "PrivacyPolicyHelper.Instance"})", R"({"op": "DeviceLanguage.Code", "args": ["Dutch"]})"});
  ASSERT_EQ(Errors(out).size(), 2u);
  EXPECT_EQ(out.at(out.size() - 2), Json::parse(R"({"result":null})"));
  EXPECT_EQ(out.back(), Json::parse(R"({"result":"nl"})"));
}

// A null argument list must leave the third argument out of the native call altogether. The label
// is dumped twice, before and after the availability message, to show that its text changes by
// itself.
TEST(WireLocalizationTest, GetLocalizationTakesNullAsAbsentAndTextsTranslate) {
  const auto out = RunScript({R"({"receiver": {"checkPrivacyPolicyAndroid": false}})",
                        R"({"returns": {"getLocalization": "Hallo", "getLocalizationArgs": "Hallo 2"}})",
                        R"({"op": "GetLocalization", "args": ["HELLO", "Hello", null]})",
                        R"({"op": "GetLocalization", "args": ["HELLO", "Hello", ["2"]]})",
                        R"({"op": "LocalizationAutoTranslate.Create", "args": ["title", {"LocalizationKey": "HELLO", "AllCaps": true, "SuffixValue": "!"}]})",
                        R"({"dump": "title"})", R"({"message": "LocalizationAvailable", "arg": "{\"locale\":\"de_DE\",\"isDefaultLocale\":false}"})",
                        R"({"dump": "title"})", R"({"op": "LocalizationHelper.isLocalizationAvailable"})"},
                       false);
  EXPECT_TRUE(Errors(out).empty());
  EXPECT_NE(std::find(out.begin(), out.end(), Json::parse(R"({"result":"Hallo"})")), out.end());
  EXPECT_NE(std::find(out.begin(), out.end(), Json::parse(R"({"call":"getLocalization","args":["HELLO","Hello"]})")), out.end());
  // Until the message arrives the label is empty and does not show its key.
  EXPECT_NE(std::find(out.begin(), out.end(), Json::parse(R"({"object":"title","active":true,"text":"","on":null})")), out.end());
  // "Hallo" is put in capitals and the suffix "!" is appended.
  EXPECT_NE(std::find(out.begin(), out.end(), Json::parse(R"({"object":"title","active":true,"text":"HALLO!","on":null})")), out.end());
  EXPECT_EQ(out.back(), Json::parse(R"({"result":true})"));
}

TEST(WireLocalizationTest, RemoteConfigHelperOperations) {
  const auto out = RunScript({R"({"op": "FirebaseRemoteConfigHelper.SetDefaults", "args": [{"showSkyhopWheel": false, "skyhopWheelButtonText": "The Wheel", "gameSecret1": 7, "gameSecret2": 1.5}]})",
                        R"({"returns": {"getStringFirebaseRemoteConfig": "[1]"}})",
                        R"({"op": "FirebaseRemoteConfigHelper.GetDictionary", "args": ["k", null]})"},
                       false);
  // The defaults travel as a single JSON text that keeps the key order, with 7 still an integer
  // and 1.5 a fraction. No configuration line was added, so this call is the first output.
  EXPECT_EQ(out.at(0), Json::parse(R"({"call":"setFirebaseRemoteConfigDefaults","args":["{\"showSkyhopWheel\":false,\"skyhopWheelButtonText\":\"The Wheel\",\"gameSecret1\":7,\"gameSecret2\":1.5}"]})"));
  // The served value "[1]" is valid JSON but a list, not a dictionary, so the result is null
  // instead of an error.
  EXPECT_EQ(out.back(), Json::parse(R"({"result":null})"));
}

}  // namespace
}  // namespace orvex::wiretest

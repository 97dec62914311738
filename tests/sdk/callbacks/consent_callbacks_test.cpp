// The consent steps of the start-up chain: the age-gate and privacy-status
// messages decide what (if anything) starts the native SDK, and the
// tracking-permission status checks the stored ads consent.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sdk/callbacks/age_gate_callbacks.h"
#include "sdk/callbacks/at_tracking_callbacks.h"
#include "sdk/callbacks/privacy_policy_callbacks.h"
#include "sdk/core/records.h"
#include "tests/sdk/callbacks/sdk_test_fixture.h"

namespace orvex {
namespace {

using Calls = std::vector<std::string>;

class ConsentCallbacksTest : public test::SdkFixture {};

TEST_F(ConsentCallbacksTest, PrivacyAcceptanceStartsTheSdkThenRaises) {
  struct Case {
    const char* name;
    std::string text;
    bool coppa;
    bool template_;
    bool expectWithPrivacyPolicy;
  };
  // The first argument expected for "init" is the opposite of template_, and the second follows
  // coppa. The last two rows show that the word is matched without regard to case and with
  // surrounding white space dropped.
  const std::vector<Case> cases = {
      {"native dialog", "true", false, false, true},
      {"built-in screens: the native side must not ask again", "true", false, true, false},
      {"child-directed game", "TRUE", true, false, true},
      {"spaces around the word", " True\n", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // gtest has already run SetUp once, so that state is torn down before each row builds its own,
    // and the last row's state is left for gtest's own TearDown. Without this the exact call lists
    // below would include calls from earlier rows.
    TearDown();
    SetUp();
    AddReceiver([&](Orvex& r) { r.COPPAEnabled = c.coppa; });
    Orvex::UsePrivacyPolicyTemplate = c.template_;
    std::vector<bool> raised;
    Calls callsWhenRaised;
    Sdk().PrivacyPolicyCallbacks.OnPrivacyPolicyStatus.Add("test", [&](bool accepted) {
      raised.push_back(accepted);
      // A copy of the calls made so far is taken inside the subscriber, to be compared with the
      // final list after the message is handled.
      callsWhenRaised = NativeCalls();
    });
    Sdk().PrivacyPolicyCallbacks.firePrivacyPolicyStatus(c.text);

    EXPECT_EQ(raised, std::vector<bool>{true});
    // "init" registers the device itself; the consent step registers it once more.
    EXPECT_EQ(NativeCalls(), (Calls{"init", "registerDevice", "registerDevice"}));
    // Equal lists mean that all three native calls were made before the event and none after it,
    // so a subscriber can count on the SDK start having been requested.
    EXPECT_EQ(callsWhenRaised, NativeCalls());
    const std::vector<bridge::JValue> init = LastArgs("init");
    ASSERT_EQ(init.size(), 2u);
    EXPECT_EQ(init[0].AsBool(), c.expectWithPrivacyPolicy);
    EXPECT_EQ(init[1].AsBool(), c.coppa);
    EXPECT_EQ(LastArgs("registerDevice").at(0).AsString(), "GooglePlay");
  }
}

TEST_F(ConsentCallbacksTest, PrivacyRejectionSendsNothing) {
  AddReceiver();
  std::vector<bool> raised;
  Sdk().PrivacyPolicyCallbacks.OnPrivacyPolicyStatus.Add("test", [&](bool a) { raised.push_back(a); });
  // A refusal is a valid status: it is raised as false, in either letter case, but leads to no
  // native call.
  Sdk().PrivacyPolicyCallbacks.firePrivacyPolicyStatus("false");
  Sdk().PrivacyPolicyCallbacks.firePrivacyPolicyStatus("FALSE");
  EXPECT_EQ(raised, (std::vector<bool>{false, false}));
  EXPECT_TRUE(NativeCalls().empty());
}

TEST_F(ConsentCallbacksTest, UnreadablePrivacyStatusStartsNothing) {
  AddReceiver();
  int raised = 0;
  Sdk().PrivacyPolicyCallbacks.OnPrivacyPolicyStatus.Add("test", [&](bool) { ++raised; });
  // Only the whole word true or false is accepted. Numbers, a cut-off word, trailing text and a
  // quoted word throw before the event is raised or the native side is called, so a garbled
  // message can't count as consent.
  for (const char* text : {"", "yes", "1", "tru", "true false", "\"true\""}) {
    EXPECT_THROW(Sdk().PrivacyPolicyCallbacks.firePrivacyPolicyStatus(text), JsonError) << text;
  }
  EXPECT_EQ(raised, 0);
  EXPECT_TRUE(NativeCalls().empty());
}

TEST_F(ConsentCallbacksTest, AgeGateStatusContinuesTheChain) {
  struct Case {
    const char* name;
    std::string status;
    bool receiverChecksPrivacy;
    bool privacyTemplate;
    Calls expected;
  };
  // A failed gate ends the chain whatever the other flags say. After a pass, "checkPrivacyPolicy"
  // is sent only when both the message and the receiver ask for the privacy step; if either says
  // no, the SDK is started directly in child mode. For example, a 16+ pass with the receiver's
  // check off gives "init" and "registerDevice".
  const std::vector<Case> cases = {
      {"pass, privacy step with the native dialog",
       R"({"passed":true,"age":"16+","checkPrivacyPolicy":true})", true, false, {"checkPrivacyPolicy"}},
      {"pass of a young player: child mode without consent screens",
       R"({"passed":true,"age":"13-15","checkPrivacyPolicy":false})", true, false,
       {"init", "registerDevice"}},
      {"pass while the privacy check is off: child mode",
       R"({"passed":true,"age":"16+","checkPrivacyPolicy":true})", false, false, {"init", "registerDevice"}},
      {"failed gate sends nothing", R"({"passed":false,"age":"0-12","checkPrivacyPolicy":false})", true,
       false, {}},
      {"failed gate sends nothing even when the privacy step is asked for",
       R"({"passed":false,"age":"16+","checkPrivacyPolicy":true})", true, false, {}},
      {"missing flags read as not passed", R"({"age":"16+"})", true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    AddReceiver([&](Orvex& r) { r.checkPrivacyPolicyAndroid = c.receiverChecksPrivacy; });
    Orvex::UsePrivacyPolicyTemplate = c.privacyTemplate;
    Calls callsWhenRaised;
    int raised = 0;
    Sdk().AgeGateCallbacks.OnAgeGateStatus.Add(
        "test", [&](bool, const std::optional<std::string>&, bool) {
          ++raised;
          callsWhenRaised = NativeCalls();
        });
    Sdk().AgeGateCallbacks.fireAgeGateStatus(c.status);
    EXPECT_EQ(NativeCalls(), c.expected);
    EXPECT_EQ(raised, 1);
    // The copy taken in the subscriber already equals the full list, so the chain has been
    // continued by the time a subscriber hears of the status.
    EXPECT_EQ(callsWhenRaised, c.expected);  // the event is raised last
    // Rows that never reach "init" have no arguments to look at. Where it is called, both the
    // skipped consent dialog and the child-directed flag must show in its arguments.
    if (!LastArgs("init").empty()) {
      const std::vector<bridge::JValue> init = LastArgs("init");
      ASSERT_EQ(init.size(), 2u);
      EXPECT_FALSE(init[0].AsBool());  // withPrivacyPolicy
      EXPECT_TRUE(init[1].AsBool());   // coppaEnabled
    }
  }
}

TEST_F(ConsentCallbacksTest, AgeGateEventCarriesTheParsedStatus) {
  // With the receiver's privacy check off, a passed gate takes the direct start and does not open
  // a consent step. The subscriber must still get the check flag from the message, not the
  // receiver's setting.
  AddReceiver([](Orvex& r) { r.checkPrivacyPolicyAndroid = false; });
  std::vector<std::string> got;
  Sdk().AgeGateCallbacks.OnAgeGateStatus.Add(
      "test", [&](bool passed, const std::optional<std::string>& age, bool check) {
        got.push_back(std::string(passed ? "passed " : "failed ") + age.value_or("-") +
                      (check ? " check" : " no check"));
      });
  Sdk().AgeGateCallbacks.fireAgeGateStatus(R"({"passed":true,"age":"0-12","checkPrivacyPolicy":false})");
  // The members come in another order and age is left out, so the subscriber gets an empty
  // optional, printed as "-".
  Sdk().AgeGateCallbacks.fireAgeGateStatus(R"({"checkPrivacyPolicy":true,"passed":false})");
  EXPECT_EQ(got, (std::vector<std::string>{"passed 0-12 no check", "failed - check"}));
  // Missing members are tolerated but wrong types are not: a quoted "true" for the flag and a bare
  // 16 for the age both throw, and the size check after the loop shows that nothing was raised.
  for (const char* text : {"", "passed", R"({"passed":"true"})", R"({"age":16})"}) {
    EXPECT_THROW(Sdk().AgeGateCallbacks.fireAgeGateStatus(text), JsonError) << text;
  }
  EXPECT_EQ(got.size(), 2u);
}

TEST_F(ConsentCallbacksTest, BuiltInPrivacyCheckAfterTheAgeGateReportsStoredAcceptance) {
  AddReceiver();
  Orvex::UsePrivacyPolicyTemplate = true;
  // The acceptance has to be in the preferences before the age-gate message arrives, because that
  // message triggers the built-in check which reads it.
  App().GetPrefs().SetInt("appPrivacyPolicyStatus", 1);
  std::vector<bool> accepted;
  Sdk().PrivacyPolicyCallbacks.OnPrivacyPolicyStatus.Add("test", [&](bool a) { accepted.push_back(a); });

  Sdk().AgeGateCallbacks.fireAgeGateStatus(R"({"passed":true,"age":"16+","checkPrivacyPolicy":true})");
  EXPECT_TRUE(NativeCalls().empty());  // the stored acceptance is reported a little later
  // Moving the app clock on by half a second lets the delayed report run. It then takes the same
  // path as a privacy message of "true", hence the same three native calls.
  App().Advance(0.5);
  EXPECT_EQ(accepted, std::vector<bool>{true});
  EXPECT_EQ(NativeCalls(), (Calls{"init", "registerDevice", "registerDevice"}));
  ASSERT_EQ(LastArgs("init").size(), 2u);
  EXPECT_FALSE(LastArgs("init")[0].AsBool());  // consent was taken by the built-in screens
}

TEST_F(ConsentCallbacksTest, TrackingStatusOpensSettingsWhenConsentAndPermissionDisagree) {
  struct Case {
    std::string status;
    std::string priv;
    bool privacyCheck;
    bool opened;
  };
  // Settings open when tracking permission and ads consent disagree. Status 3 counts as
  // permission, and stored values 2 and 3 count as consent: "2" with "3" is consent without
  // permission and opens them, while "3" with "2" agrees and does not. A stored -1 means no choice
  // yet, so there is nothing to disagree with.
  const std::vector<Case> cases = {
      {"3", "0", true, true},    // tracking allowed, ads refused
      {"2", "3", true, true},    // tracking denied, ads consented
      {"0", "2", true, true},
      {"junk", "3", true, true},  // unparsable status reads as 0
      {"3", "3", true, false},
      {"3", "2", true, false},
      {"1", "1", true, false},   // content only: no ads consent, no tracking
      {"0", "0", true, false},
      {"3", "-1", true, false},  // nothing stored yet
      {"0", "-1", true, false},
      {"3", "0", false, false},  // privacy check off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("status " + c.status + " priv " + c.priv + (c.privacyCheck ? " check" : " no check"));
    TearDown();
    SetUp();
    AddReceiver([&](Orvex& r) { r.checkPrivacyPolicyAndroid = c.privacyCheck; });
    // The stored consent comes from the native side, so its answer must be scripted before the
    // status message is fired.
    Java().Script("getPrivValue", bridge::JValue(c.priv));
    Sdk().ATTrackingCallbacks.fireATTPermissionStatus(c.status);
    EXPECT_EQ(CallCount("showAppSettings"), c.opened ? 1u : 0u);
  }
}

TEST_F(ConsentCallbacksTest, TrackingStatusIsKeptOnlyWhenSomeoneListens) {
  AddReceiver();
  // An answer of -1 keeps the consent comparison out of this test, leaving only the handling of
  // the status itself.
  Java().Script("getPrivValue", bridge::JValue("-1"));
  ATTrackingCallbacks& att = Sdk().ATTrackingCallbacks;
  // With no subscriber the value is dropped: currentStatus stays NotDetermined although 3 was
  // received.
  att.fireATTPermissionStatus("3");
  EXPECT_EQ(att.currentStatus, ATTPermissionStatusEnum::NotDetermined);

  std::vector<ATTPermissionStatusEnum> got;
  att.OnATTPermissionStatus.Add("test", [&](ATTPermissionStatusEnum s) { got.push_back(s); });
  att.fireATTPermissionStatus(" 2 ");
  // The number 7 is neither refused nor mapped to another status. It is cast to the enum and
  // handed on, so subscribers that switch over the status must expect values they don't name.
  att.fireATTPermissionStatus("7");
  EXPECT_EQ(got, (std::vector<ATTPermissionStatusEnum>{ATTPermissionStatusEnum::Denied,
                                                       static_cast<ATTPermissionStatusEnum>(7)}));
  EXPECT_EQ(att.currentStatus, static_cast<ATTPermissionStatusEnum>(7));
}

TEST_F(ConsentCallbacksTest, ForcedPrivacyChangeStoresTheValueWithoutRaising) {
  AddReceiver();
  int raised = 0;
  Sdk().ATTrackingCallbacks.OnATTPermissionStatus.Add("test", [&](ATTPermissionStatusEnum) { ++raised; });
  Sdk().ATTrackingCallbacks.fireATTForcedChangePrivValue("2");
  // Text that is not a number is not skipped: it is read as 0 and saved, so it replaces the 2
  // stored just before. Neither save raises the permission event.
  Sdk().ATTrackingCallbacks.fireATTForcedChangePrivValue("two");
  const std::vector<std::vector<bridge::JValue>> saves = ArgsOf("savePrivValue");
  ASSERT_EQ(saves.size(), 2u);
  EXPECT_EQ(saves[0].at(0).AsInt(), 2);
  EXPECT_EQ(saves[1].at(0).AsInt(), 0);
  EXPECT_EQ(raised, 0);
}

}  // namespace
}  // namespace orvex

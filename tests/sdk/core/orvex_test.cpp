// The receiver: designer defaults, start-up, the consent chain, the
// frame-rate sampler and report.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "sdk/callbacks/age_gate_callbacks.h"
#include "sdk/callbacks/privacy_policy_callbacks.h"
#include "tests/sdk/core/orvex_test_fixture.h"

namespace orvex::coretest {
namespace {

using Calls = std::vector<std::string>;

// Runs the receiver inside a headless app whose Java side is a recorder, and checks which native
// calls come out, in what order and with what arguments. A test either wakes a receiver so that
// start-up runs at once, or makes a quiet one and calls its methods directly. Later steps arrive
// as native messages sent by object name, so they reach the receiver only once its object is
// called "OrvexSDK". Clearing the recorder after waking leaves just the calls of the step under
// test. The frame-rate tests advance the app's clock and read the sample list, the carried time
// and the report that is sent.
class OrvexStartUpTest : public OrvexFixture {};

TEST_F(OrvexStartUpTest, FreshComponentHasTheDocumentedDesignerDefaults) {
  // Built on its own, without a game object, so the fields are read before any start-up could
  // touch them.
  Orvex receiver;
  EXPECT_TRUE(receiver.initializeOnAwake);
  EXPECT_TRUE(receiver.dontDestroyOnLoad);
  EXPECT_EQ(receiver.environment, EnvironmentEnum::Production);
  EXPECT_FALSE(receiver.COPPAEnabled);
  EXPECT_FALSE(receiver.ageGateEnabledAndroid);
  EXPECT_FALSE(receiver.ShouldBlock);
  EXPECT_EQ(receiver.MinimumAgeRequirement, 12);
  EXPECT_FALSE(receiver.useAgeGateTemplate);
  EXPECT_TRUE(receiver.checkPrivacyPolicyAndroid);
  EXPECT_FALSE(receiver.usePrivacyPolicyTemplate);
  EXPECT_EQ(receiver.AndroidStore, enumAndroidStore::GooglePlay);
  // Absent, not empty; the table below shows that neither state sends a package name.
  EXPECT_FALSE(receiver.CustomPackageName.has_value());
  EXPECT_EQ(receiver.updateRateSeconds, 4.0f);
  EXPECT_TRUE(receiver.calculatedFPSList.empty());
}

// One row of the start-up table. `configure` runs while the object is still inactive, so its
// settings are in place when the receiver wakes; it may be empty, which leaves the defaults.
struct StartUpCase {
  const char* name;
  std::function<void(Orvex&)> configure;
  // The complete list of calls, so an extra, missing or reordered one fails the row.
  Calls expected;
};

// The fixture already derives from the test base, so the parameter comes from WithParamInterface;
// TestWithParam would bring in that base a second time.
class OrvexStartUpTableTest : public OrvexFixture, public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(OrvexStartUpTableTest, WakingSendsTheStartUpCallsInOrder) {
  const StartUpCase& c = GetParam();
  Orvex& receiver = WakeReceiver(c.configure);
  // The list holds calls that ran: an attempt refused for asking a result is dropped, and its
  // retry counts once.
  EXPECT_EQ(NativeCalls(), c.expected);
  // Start-up renames the object so that native results reach it.
  EXPECT_EQ(receiver.GetGameObject().Name(), receiver.initializeOnAwake ? "OrvexSDK" : "Receiver");
}

// A row changes just the settings it names; the rest stay at the defaults, with the privacy check
// on and the age gate off. That is why "NothingSet" ends in checkPrivacyPolicy and never reaches
// init. The last row expects no call at all and leaves the object named "Receiver". The row names
// become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    ConsentSettings, OrvexStartUpTableTest,
    ::testing::Values(
        StartUpCase{"NothingSet", {}, {"setProductionEnvironment", "setPluginInformation", "checkPrivacyPolicy"}},
        StartUpCase{"BothChecksOff",
                    [](Orvex& r) { r.checkPrivacyPolicyAndroid = false; },
                    {"setProductionEnvironment", "setPluginInformation", "init", "registerDevice"}},
        StartUpCase{"AgeGateWinsOverPrivacy",
                    [](Orvex& r) { r.ageGateEnabledAndroid = true; },
                    {"setProductionEnvironment", "setPluginInformation", "checkAgeGate"}},
        StartUpCase{"AgeGateWithPrivacyOff",
                    [](Orvex& r) {
                      // Same calls as the row above although the privacy check is off: the age
                      // gate is chosen first, and the privacy setting matters only after it has
                      // answered.
                      r.ageGateEnabledAndroid = true;
                      r.checkPrivacyPolicyAndroid = false;
                    },
                    {"setProductionEnvironment", "setPluginInformation", "checkAgeGate"}},
        StartUpCase{"StagingWithPackageName",
                    [](Orvex& r) {
                      // The package name goes out after the plug-in information and before the
                      // consent step.
                      r.environment = EnvironmentEnum::Staging;
                      r.CustomPackageName = "com.skyhop.custom";
                    },
                    {"setStagingEnvironment", "setPluginInformation", "setApplicationPackageName",
                     "checkPrivacyPolicy"}},
        StartUpCase{"EmptyPackageNameIsNotSent",
                    [](Orvex& r) { r.CustomPackageName = ""; },
                    {"setProductionEnvironment", "setPluginInformation", "checkPrivacyPolicy"}},
        // The built-in consent screens: with nothing stored they are shown
        // (reading the stored privacy value and their texts); the SDK is not
        // started until the player decides.
        StartUpCase{"PrivacyTemplateWithNothingStored",
                    [](Orvex& r) { r.usePrivacyPolicyTemplate = true; },
                    {"setProductionEnvironment", "setPluginInformation", "getPrivValue", "getConfigAll",
                     "getConfigAll"}},
        StartUpCase{"AgeGateTemplateWithNothingStored",
                    [](Orvex& r) {
                      // Both flags are needed for this case: the first selects the age gate, the
                      // second replaces the native checkAgeGate call with the built-in screen.
                      r.ageGateEnabledAndroid = true;
                      r.useAgeGateTemplate = true;
                    },
                    {"setProductionEnvironment", "setPluginInformation", "getConfigAll"}},
        StartUpCase{"NotOnAwake", [](Orvex& r) { r.initializeOnAwake = false; }, {}}),
    [](const ::testing::TestParamInfo<StartUpCase>& info) { return std::string(info.param.name); });

TEST_F(OrvexStartUpTest, StartUpArgumentsCarryTheDesignerSettings) {
  WakeReceiver([](Orvex& r) {
    // With the privacy check on, start-up would stop at checkPrivacyPolicy, and the "init" and
    // "registerDevice" arguments read below would be empty.
    r.checkPrivacyPolicyAndroid = false;
    r.COPPAEnabled = true;
    r.AndroidStore = enumAndroidStore::Amazon;
    r.CustomPackageName = "com.skyhop.custom";
  });
  EXPECT_EQ(LastArgs("setPluginInformation"), (std::vector<bridge::JValue>{S("SkyhopEngine"), S("5.0.0")}));
  EXPECT_EQ(LastArgs("setApplicationPackageName"), std::vector<bridge::JValue>{S("com.skyhop.custom")});
  // No external ids: "init" gets exactly two arguments.
  EXPECT_EQ(LastArgs("init"), (std::vector<bridge::JValue>{B(false), B(true)}));
  // The store travels as its name in text, not as the number of the enumeration.
  EXPECT_EQ(LastArgs("registerDevice"), std::vector<bridge::JValue>{S("Amazon")});
}

TEST_F(OrvexStartUpTest, ExternalIdsTravelAsJsonObjectAndAreKept) {
  // Nothing is sent on waking, so the calls recorded below come from the explicit Initialize.
  Orvex& receiver = QuietReceiver([](Orvex& r) { r.checkPrivacyPolicyAndroid = false; });
  OrderedMap<std::string> ids;
  // B goes in before A on purpose: the JSON text must keep insertion order, and a sorting map
  // would put partnerA first.
  ids["partnerB"] = "b-1";
  ids["partnerA"] = "a-2";
  receiver.Initialize(ids);
  EXPECT_EQ(LastArgs("init"), (std::vector<bridge::JValue>{B(false), B(false), S(R"({"partnerB":"b-1","partnerA":"a-2"})")}));
  // The ids also stay on the SDK object after they were sent.
  EXPECT_EQ(Sdk().ExternalIds, ids);
  EXPECT_EQ(NativeCalls(), (Calls{"setProductionEnvironment", "setPluginInformation", "init", "registerDevice"}));
}

// Initialize has no once-only guard: a second call repeats the whole sequence, environment and
// plug-in information included.
TEST_F(OrvexStartUpTest, InitializeTwiceSendsEveryStartUpCallAgain) {
  Orvex& receiver = QuietReceiver([](Orvex& r) { r.checkPrivacyPolicyAndroid = false; });
  receiver.Initialize(std::nullopt);
  receiver.Initialize(std::nullopt);
  Calls once{"setProductionEnvironment", "setPluginInformation", "init", "registerDevice"};
  Calls twice = once;
  // Copies from `once`, because inserting a vector's own range into itself is not allowed.
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(NativeCalls(), twice);
}

// The designer sets the flags on one component, while the statics can be read without a receiver
// at hand; waking is what carries the values across.
TEST_F(OrvexStartUpTest, StartUpCopiesTheTemplateFlagsToTheStatics) {
  WakeReceiver([](Orvex& r) {
    r.usePrivacyPolicyTemplate = true;
    r.useAgeGateTemplate = true;
  });
  EXPECT_TRUE(Orvex::UsePrivacyPolicyTemplate);
  EXPECT_TRUE(Orvex::UseAgeGateTemplate);
}

// The two lookups differ when no receiver exists: FindReceiverInstance answers null, while a call
// that needs the receiver throws.
TEST_F(OrvexStartUpTest, ReceiverInstanceWithoutReceiverFailsWithTheDocumentedMessage) {
  EXPECT_EQ(Orvex::FindReceiverInstance(), nullptr);
  try {
    (void)Orvex::CheckPrivacyPolicy();
    // Reached only if nothing was thrown. An exception of another type is not caught below and
    // fails the test as well.
    FAIL() << "no receiver, but CheckPrivacyPolicy answered";
  } catch (const OrvexReceiverNotFound& failure) {
    EXPECT_STREQ(failure.what(), "Could not find a gameobject in the scene named \"OrvexSDK\".");
  }
}

TEST_F(OrvexStartUpTest, ReceiverInstanceIsForgottenWhenItsObjectIsDestroyed) {
  Orvex& receiver = QuietReceiver();
  // Looks the receiver up once while it is alive, so the null below shows that an instance already
  // found is dropped too.
  EXPECT_EQ(&Orvex::ReceiverInstance(), &receiver);
  App().GetScene().Destroy(receiver.GetGameObject());
  // No frame runs after Destroy, so the lookup has to come back empty at once.
  EXPECT_EQ(Orvex::FindReceiverInstance(), nullptr);
}

// ---- the consent chain after StartSDK -------------------------------------------------------

class OrvexConsentChainTest : public OrvexFixture {};

TEST_F(OrvexConsentChainTest, PassedAgeGateWithPrivacyAskedGoesToTheNativePrivacyStep) {
  WakeReceiver([](Orvex& r) { r.ageGateEnabledAndroid = true; });
  // Forgets the start-up calls, checkAgeGate among them.
  Java().Clear();
  Deliver("AgeGateStatus", R"({"passed":true,"age":"16+","checkPrivacyPolicy":true})");
  EXPECT_EQ(NativeCalls(), Calls{"checkPrivacyPolicy"});
  Java().Clear();
  // This message is a bare "true" or "false", unlike the JSON object of the age gate.
  Deliver("PrivacyPolicyStatus", "true");
  // init (withPrivacyPolicy = not the template flag, COPPA from the
  // designer), registerDevice, and registerDevice once more.
  EXPECT_EQ(NativeCalls(), (Calls{"init", "registerDevice", "registerDevice"}));
  EXPECT_EQ(LastArgs("init"), (std::vector<bridge::JValue>{B(true), B(false)}));
}

// When the gate passes without asking for the privacy step, init follows directly. Its second
// argument is true although COPPAEnabled was left at false, so the value comes from this path and
// not from the designer.
TEST_F(OrvexConsentChainTest, PassedAgeGateWithoutPrivacyStepStartsInChildMode) {
  WakeReceiver([](Orvex& r) { r.ageGateEnabledAndroid = true; });
  Java().Clear();
  Deliver("AgeGateStatus", R"({"passed":true,"age":"0-12","checkPrivacyPolicy":false})");
  EXPECT_EQ(NativeCalls(), (Calls{"init", "registerDevice"}));
  EXPECT_EQ(LastArgs("init"), (std::vector<bridge::JValue>{B(false), B(true)}));
}

// The gate's request is not enough by itself: checkPrivacyPolicyAndroid must be on as well,
// otherwise init follows directly as if no privacy step had been asked for.
TEST_F(OrvexConsentChainTest, PrivacyAskedByTheGateButSwitchedOffByTheDesignerStartsInChildMode) {
  WakeReceiver([](Orvex& r) {
    r.ageGateEnabledAndroid = true;
    r.checkPrivacyPolicyAndroid = false;
  });
  Java().Clear();
  Deliver("AgeGateStatus", R"({"passed":true,"age":"16+","checkPrivacyPolicy":true})");
  EXPECT_EQ(NativeCalls(), (Calls{"init", "registerDevice"}));
}

TEST_F(OrvexConsentChainTest, FailedAgeGateOrDeclinedPrivacySendsNothingButRaises) {
  WakeReceiver([](Orvex& r) { r.ageGateEnabledAndroid = true; });
  // The counters prove that the handlers ran; the checks inside the lambdas would pass unnoticed
  // if the events were never raised.
  int ageGateEvents = 0;
  int privacyEvents = 0;
  Sdk().AgeGateCallbacks.OnAgeGateStatus.Add("t", [&](bool passed, const std::optional<std::string>&, bool) {
    EXPECT_FALSE(passed);
    ++ageGateEvents;
  });
  Sdk().PrivacyPolicyCallbacks.OnPrivacyPolicyStatus.Add("t", [&](bool accepted) {
    EXPECT_FALSE(accepted);
    ++privacyEvents;
  });
  Java().Clear();
  Deliver("AgeGateStatus", R"({"passed":false,"age":"0-12","checkPrivacyPolicy":false})");
  // Handled although no checkPrivacyPolicy call came before it: the message is taken on its own,
  // and "false" stops short of init.
  Deliver("PrivacyPolicyStatus", "false");
  EXPECT_TRUE(NativeCalls().empty());
  EXPECT_EQ(ageGateEvents, 1);
  EXPECT_EQ(privacyEvents, 1);
}

TEST_F(OrvexConsentChainTest, StoredAgeGateResultIsReportedAfterATenthOfASecond) {
  // Stored before the receiver wakes, because start-up decides from these values whether a
  // built-in screen is needed.
  App().GetPrefs().SetInt("appAgeGatePassed", 1);
  App().GetPrefs().SetString("appAgeGateAge", "16+");
  std::vector<std::string> statuses;
  Sdk().AgeGateCallbacks.OnAgeGateStatus.Add("t", [&](bool passed, const std::optional<std::string>& age, bool check) {
    // Folds the three arguments into one text, so a single comparison covers their values and how
    // often the event was raised.
    statuses.push_back(std::string(passed ? "passed " : "failed ") + age.value_or("?") + (check ? " privacy" : ""));
  });
  WakeReceiver([](Orvex& r) {
    r.ageGateEnabledAndroid = true;
    r.useAgeGateTemplate = true;
  });
  Java().Clear();
  App().RunFrames(3);  // 0.05 s: not yet
  EXPECT_TRUE(statuses.empty());
  // Brings the total to 0.15 s, past the delay of a tenth of a second.
  App().Advance(0.1);
  EXPECT_EQ(statuses, std::vector<std::string>{"passed 16+ privacy"});
  // The stored pass continues with the privacy step (native dialog).
  EXPECT_EQ(NativeCalls(), Calls{"checkPrivacyPolicy"});
}

// A stored acceptance takes the same way as a native "true" message: init, registerDevice and
// registerDevice again, with no screen and no checkPrivacyPolicy call.
TEST_F(OrvexConsentChainTest, StoredPrivacyAcceptanceWithTheTemplateStartsTheSdk) {
  App().GetPrefs().SetInt("appPrivacyPolicyStatus", 1);
  WakeReceiver([](Orvex& r) {
    r.usePrivacyPolicyTemplate = true;
    r.COPPAEnabled = true;
  });
  Java().Clear();
  // Long enough for the stored answer to be reported, which does not happen on waking.
  App().Advance(0.2);
  EXPECT_EQ(NativeCalls(), (Calls{"init", "registerDevice", "registerDevice"}));
  // The built-in screens already asked for consent: the native side must not ask again.
  EXPECT_EQ(LastArgs("init"), (std::vector<bridge::JValue>{B(false), B(true)}));
}

TEST_F(OrvexConsentChainTest, InvokeAgeGateStatusWithNothingStoredReportsAFailedYoungPlayer) {
  Orvex& receiver = QuietReceiver();
  std::vector<std::string> statuses;
  Sdk().AgeGateCallbacks.OnAgeGateStatus.Add("t", [&](bool passed, const std::optional<std::string>& age, bool check) {
    statuses.push_back(std::string(passed ? "passed " : "failed ") + age.value_or("?") + (check ? " privacy" : ""));
  });
  // Called directly with empty preferences, so the fallbacks show: not passed, age "0-12" and no
  // privacy step. No frame runs before the check, so the event is raised within the call.
  receiver.InvokeAgeGateStatus();
  EXPECT_EQ(statuses, std::vector<std::string>{"failed 0-12"});
  EXPECT_TRUE(NativeCalls().empty());
}

// ---- frame-rate sampling -------------------------------------------------------------------

class OrvexFrameRateTest : public OrvexFixture {};

TEST_F(OrvexFrameRateTest, SteadySixtyFramesGiveQuarterSecondSamplesAndOneReport) {
  Orvex& receiver = QuietReceiver();
  App().RunFrames(60);  // one second
  // Samples fall at frames 16, 31 and 46, and the next is due at frame 61; the upper bound leaves
  // room for rounding in the summed frame times.
  ASSERT_GE(receiver.calculatedFPSList.size(), 3u);
  ASSERT_LE(receiver.calculatedFPSList.size(), 4u);
  // The first window takes 16 frames (15 frames of 1/60 s are exactly
  // 0.25 s, not more), every later one 15 frames; each sample divides the
  // frames by the time they took, so every sample reads 60.0 even though
  // part of a window is carried into the next one.
  for (std::size_t i = 0; i < receiver.calculatedFPSList.size(); ++i) {
    EXPECT_DOUBLE_EQ(receiver.calculatedFPSList[i], 60.0) << i;
  }
  // 1 s + 8.9 s = 9.9 s, just short of the 10-second report.
  App().Advance(8.9);
  EXPECT_TRUE(Java().CallsTo("recordFPSValue").empty());
  EXPECT_GE(receiver.calculatedFPSList.size(), 38u);  // about 40 samples in the 10 s window
  App().Advance(0.2);
  std::vector<bridge::JValue> report = LastArgs("recordFPSValue");
  // LastArgs gives an empty list when the call never ran, so the size must be checked before
  // report[0] is read.
  ASSERT_EQ(report.size(), 1u);
  double average = report[0].AsDouble();
  EXPECT_DOUBLE_EQ(average, 60.0);
  EXPECT_DOUBLE_EQ(average, std::nearbyint(average * 10) / 10);  // one decimal place
  // One sample is allowed because a window may end between the report and the end of the 0.2 s.
  EXPECT_LE(receiver.calculatedFPSList.size(), 1u);  // emptied by the report
}

TEST_F(OrvexFrameRateTest, AOneSecondFrameSamplesOnceAndCarriesTheRemainder) {
  Orvex& receiver = QuietReceiver();
  App().SetFrameSeconds(0.1);
  App().RunFrames(2);  // 0.2 s, no sample yet
  ASSERT_TRUE(receiver.calculatedFPSList.empty());
  App().SetFrameSeconds(1.0);
  App().RunFrame();
  // 3 frames in 1.2 s.
  ASSERT_EQ(receiver.calculatedFPSList.size(), 1u);
  // 3 frames / 1.2 s = 2.5.
  EXPECT_DOUBLE_EQ(receiver.calculatedFPSList[0], 2.5);
  // One window is taken off, 1.2 - 0.25 = 0.95, and the rest is kept. The time is summed in float,
  // hence the tolerance.
  EXPECT_NEAR(receiver.dt, 0.95f, 1e-5);
  // Each following frame finds more than 0.25 s carried and samples, until
  // the carried time is 0.25 s or less: 0.95 -> 0.7 -> 0.45 -> 0.2.
  App().SetFrameSeconds(0.0);
  // These frames add no time, so they show the carried time alone. Three of them sample, making
  // four with the earlier one; the fourth finds 0.2 and does nothing.
  App().RunFrames(4);
  EXPECT_EQ(receiver.calculatedFPSList.size(), 4u);
  EXPECT_NEAR(receiver.dt, 0.2f, 1e-5);
}

// Samples placed in the list, and the one number that must be sent for them.
struct ReportCase {
  std::vector<double> samples;
  double report;
};

class OrvexFrameRateReportTest : public OrvexFixture, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(OrvexFrameRateReportTest, ReportSendsTheAverageRoundedHalfToEvenAndEmptiesTheList) {
  Orvex& receiver = QuietReceiver();
  // Fills the list by hand and calls the report directly, so neither the sampler nor the 10-second
  // timer takes part.
  receiver.calculatedFPSList = GetParam().samples;
  receiver.RecordFPSValue();
  std::vector<bridge::JValue> report = LastArgs("recordFPSValue");
  ASSERT_EQ(report.size(), 1u);
  EXPECT_DOUBLE_EQ(report[0].AsDouble(), GetParam().report);
  EXPECT_TRUE(receiver.calculatedFPSList.empty());
}

// The two halfway rows tell the rounding rules apart: 60.25 * 10 = 602.5 goes to the even 602 and
// gives 60.2, where rounding half up would give 60.3. Both averages are exact in binary, so they
// really are ties.
INSTANTIATE_TEST_SUITE_P(Averages, OrvexFrameRateReportTest,
                         ::testing::Values(ReportCase{{59.9, 60.0, 60.1, 30.05}, 52.5},  // 52.5125
                                           ReportCase{{60.0, 60.5}, 60.2},               // 60.25: half to even
                                           ReportCase{{61.0, 61.5}, 61.2},               // 61.25: half to even
                                           ReportCase{{60.0, 60.75}, 60.4},              // 60.375
                                           ReportCase{{42.0}, 42.0}));

TEST_F(OrvexFrameRateTest, AWindowWithoutSamplesSendsNoReport) {
  QuietReceiver();
  // Game time runs 100 times faster than real time: the 10-second timer
  // fires after 0.1 real seconds, before the first quarter-second sample.
  App().GetClock().SetTimeScale(100.0f);
  App().SetFrameSeconds(0.01);
  // 11 frames of 0.01 s are 0.11 s of real time, too short for a sample, but 11 s of game time,
  // past the timer. With an empty list there is no average to form, so nothing may be sent.
  App().RunFrames(11);
  EXPECT_TRUE(Java().CallsTo("recordFPSValue").empty());
}

}  // namespace
}  // namespace orvex::coretest

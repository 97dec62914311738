// The built-in age gate: the answer table, pass and reject, the stored keys,
// the start-up chain after a pass, the texts by language and later launches.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/log_capture.h"
#include "sdk/callbacks/age_gate_callbacks.h"
#include "sdk/privacy/age_gate_helper.h"
#include "sdk/privacy/age_gate_templates.h"
#include "sdk/privacy/privacy_policy_helper.h"
#include "tests/sdk/privacy/consent_test_fixture.h"

namespace orvex::consenttest {
namespace {

// One OnAgeGateStatus callback as the gate reported it. The defaulted comparison lets a test check
// a whole vector of statuses at once, so an extra, a missing or a reordered report fails just like
// a wrong field.
struct Status {
  bool passed;
  std::string age;
  bool checkPrivacyPolicy;
  bool operator==(const Status&) const = default;
};

// Opens the gate and records what it reports. The statuses belong to the test object and not to
// the app, so Start() does not empty them; a test that starts over in a loop has to clear them
// itself.
class AgeGateHelperTest : public ConsentFixture {
 protected:
  /// The receiver with the built-in age gate, waking with nothing stored.
  void OpenGate(bool shouldBlock, int32_t minimumAge, const std::function<void(Orvex&)>& configure = {}) {
    // Subscribed before the receiver wakes, so that a status fired during start-up is recorded
    // too. An age that was not passed becomes "<absent>", which keeps it apart from an empty text.
    Sdk().AgeGateCallbacks.OnAgeGateStatus.Add("t", [this](bool passed, const std::optional<std::string>& age,
                                                           bool check) {
      statuses.push_back({passed, age.value_or("<absent>"), check});
    });
    // The settings go in while the object is still inactive, because waking runs the start-up that
    // reads them. The caller's configure comes last and may override the values set here.
    WakeReceiver([&](Orvex& r) {
      r.ageGateEnabledAndroid = true;
      r.useAgeGateTemplate = true;
      r.ShouldBlock = shouldBlock;
      r.MinimumAgeRequirement = minimumAge;
      if (configure) configure(r);
    });
  }
  std::vector<Status> statuses;
};

// Runs each answer against the blocking flag and the required age, and checks four effects
// together: the stored keys, whether the gate stays, the reported status and the native calls that
// follow.
TEST_F(AgeGateHelperTest, AnswerTable) {
  enum Outcome { PassWithPrivacy, PassChildMode, Reject, Nothing };
  struct Case {
    const char* range;
    bool block;
    int32_t age;
    Outcome outcome;
  };
  // The blocking rows sit around the edge of each range. "0-12" is rejected when 13 is required
  // but passes in child mode when 12 is; "13-15" is rejected at 16 and passes at 13. "16+" passes
  // even when 18 is required, and a text that is not exactly one of the three ranges has no
  // effect.
  const std::vector<Case> cases = {
      {"0-12", false, 18, PassWithPrivacy}, {"0-12", true, 13, Reject},    {"0-12", true, 12, PassChildMode},
      {"13-15", false, 18, PassWithPrivacy}, {"13-15", true, 16, Reject},  {"13-15", true, 13, PassChildMode},
      {"16+", true, 18, PassWithPrivacy},   {"16+", false, 0, PassWithPrivacy}, {"17", true, 13, Nothing},
      {"", false, 12, Nothing},             {"16 +", false, 12, Nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.range) + (c.block ? " blocking " : " open ") + std::to_string(c.age));
    Start("en_US.UTF-8");
    statuses.clear();
    OpenGate(c.block, c.age);
    ASSERT_TRUE(AgeGateHelper::Instance);
    // Called directly and not through a button, since no button sends texts such as "17" or "16
    // +".
    AgeGateHelper::Instance->CheckAgeGate(std::string(c.range));
    App().RunFrame();
    const bool passed = c.outcome == PassWithPrivacy || c.outcome == PassChildMode;
    EXPECT_EQ(App().GetPrefs().GetInt("appAgeGatePassed", 0), passed ? 1 : 0);
    EXPECT_EQ(App().GetPrefs().GetString("appAgeGateAge", "<none>"), passed ? c.range : "<none>");
    EXPECT_EQ(Shown(AgeGateTemplates::ObjectName), !passed);
    switch (c.outcome) {
      case PassWithPrivacy:
        EXPECT_EQ(statuses, (std::vector<Status>{{true, c.range, true}}));
        // The receiver's privacy check (on by default) follows: native here.
        EXPECT_EQ(CallsOf("checkPrivacyPolicy").size(), 1u);
        // The SDK must not start yet: the answer to the privacy check comes first.
        EXPECT_TRUE(CallsOf("init").empty());
        break;
      case PassChildMode:
        EXPECT_EQ(statuses, (std::vector<Status>{{true, c.range, false}}));
        EXPECT_TRUE(CallsOf("checkPrivacyPolicy").empty());
        // Child mode skips the privacy check and starts the SDK at once. The second argument is
        // true here, while a start after the privacy screens sends false for both.
        EXPECT_EQ(CallsOf("init"), std::vector<Json>{Json::array({false, true})});
        break;
      case Reject:
        EXPECT_EQ(statuses, (std::vector<Status>{{false, c.range, false}}));
        EXPECT_TRUE(CallsOf("init").empty());
        break;
      case Nothing:
        EXPECT_TRUE(statuses.empty());
        EXPECT_TRUE(CallsOf("init").empty());
        break;
    }
  }
}

// With blocking off each range passes with the privacy check, so the three expected statuses
// differ only in the age. The caption is compared as well, because it has to match the range the
// button sends.
TEST_F(AgeGateHelperTest, ChoiceButtonsSendTheRangesInOrder) {
  const std::vector<std::pair<const char*, const char*>> buttons = {
      {"ageGateFirstChoiceButton", "0-12"}, {"ageGateSecondChoiceButton", "13-15"}, {"ageGateThirdChoiceButton", "16+"}};
  for (const auto& [button, range] : buttons) {
    SCOPED_TRACE(button);
    Start("en_US.UTF-8");
    statuses.clear();
    OpenGate(false, 12);
    EXPECT_EQ(TextOf(button), range);
    ASSERT_TRUE(App().Click(button));
    EXPECT_EQ(statuses, (std::vector<Status>{{true, range, true}}));
  }
}

TEST_F(AgeGateHelperTest, RejectShowsTheMessageWithTheAgeAndKeepsTheGate) {
  OpenGate(true, 13);
  EXPECT_TRUE(Shown("ageGateQuestion"));
  EXPECT_FALSE(Shown("ageGateRejectMessage"));
  EXPECT_EQ(TextOf("ageGateQuestion"), "How old are you?");
  ASSERT_TRUE(App().Click("ageGateFirstChoiceButton"));
  // Only the question gives way to the message; the choice buttons stay usable, which the later
  // clicks depend on.
  EXPECT_FALSE(Shown("ageGateQuestion"));
  EXPECT_TRUE(Shown("ageGateRejectMessage"));
  EXPECT_EQ(TextOf("ageGateRejectMessage"), "Sorry, you must be at least 13 years old to play.");
  // The player may answer again; a second rejection leaves the text as it is.
  ASSERT_TRUE(App().Click("ageGateFirstChoiceButton"));
  EXPECT_EQ(TextOf("ageGateRejectMessage"), "Sorry, you must be at least 13 years old to play.");
  // Each rejection is reported, the repeated one included.
  EXPECT_EQ(statuses.size(), 2u);
  ASSERT_TRUE(App().Click("ageGateThirdChoiceButton"));
  EXPECT_FALSE(Shown(AgeGateTemplates::ObjectName));
  EXPECT_EQ(statuses.back(), (Status{true, "16+", true}));
}

// Three marks in one message show that the replacement does not stop at the first: with 100
// required, "#-# (#)" becomes "100-100 (100)". The edited entry is index 0, the English one, which
// the default en_US locale selects.
TEST_F(AgeGateHelperTest, EveryHashIsReplacedByTheRequiredAge) {
  Json configuration = ConsentConfiguration();
  configuration["androidSdkConfig"]["brannock"]["ageGates"][0]["rejectMessage"] = "#-# (#)";
  ServeConfiguration(configuration);
  OpenGate(true, 100);
  ASSERT_TRUE(App().Click("ageGateSecondChoiceButton"));
  EXPECT_EQ(TextOf("ageGateRejectMessage"), "100-100 (100)");
}

// The same pass leads to the built-in screens here and not to the native check, and the SDK starts
// only once Accept is pressed.
TEST_F(AgeGateHelperTest, PassWithPrivacyTemplateOpensTheBuiltInPrivacyScreens) {
  OpenGate(false, 12, [](Orvex& r) { r.usePrivacyPolicyTemplate = true; });
  ASSERT_TRUE(App().Click("ageGateFirstChoiceButton"));
  EXPECT_FALSE(Shown(AgeGateTemplates::ObjectName));
  EXPECT_TRUE(Shown("MainScreen"));
  ASSERT_TRUE(App().Click("MainAcceptButton"));
  EXPECT_EQ(CallsOf("init"), std::vector<Json>{Json::array({false, false})});
}

// The privacy flag is worked out again from the stored age and the current settings. "0-12" would
// be rejected as a new answer with blocking on and 13 required, yet a stored pass still counts and
// is reported as true.
TEST_F(AgeGateHelperTest, LaterLaunchRefiresTheStoredStatus) {
  struct Case {
    const char* stored;
    bool checkPrivacyPolicy;
  };
  for (const Case& c : {Case{"13-15", false}, Case{"0-12", false}, Case{"16+", true}}) {
    SCOPED_TRACE(c.stored);
    Start("en_US.UTF-8");
    statuses.clear();
    // Both keys must be in place before the receiver wakes, since the start-up decides from them
    // whether to show the gate.
    App().GetPrefs().SetInt("appAgeGatePassed", 1);
    App().GetPrefs().SetString("appAgeGateAge", c.stored);
    OpenGate(true, 13);
    EXPECT_FALSE(Shown(AgeGateTemplates::ObjectName));
    EXPECT_TRUE(statuses.empty());
    // The stored status is not fired during the wake but after a short delay, which 0.15 seconds
    // outlasts.
    App().Advance(0.15);
    EXPECT_EQ(statuses, (std::vector<Status>{{true, c.stored, c.checkPrivacyPolicy}}));
    EXPECT_EQ(CallsOf("init").size(), c.checkPrivacyPolicy ? 0u : 1u);
  }
}

// Only the language part of the locale matters: de_AT finds the "de" entry. The second Start()
// replaces the app, so the Japanese case cannot see texts left over from the German one.
TEST_F(AgeGateHelperTest, TextsFollowTheDeviceLanguage) {
  Start("de_AT.UTF-8");
  OpenGate(false, 12);
  EXPECT_EQ(TextOf("ageGateQuestion"), "Wie alt bist du?");
  Start("ja_JP.UTF-8");  // no Japanese texts: English
  OpenGate(false, 12);
  EXPECT_EQ(TextOf("ageGateQuestion"), "How old are you?");
}

// The age gate takes no texts from an iOS section, unlike the privacy screens, which accept one
// when it is the only section. The gate still opens, with empty labels and one log line.
TEST_F(AgeGateHelperTest, OnlyAnAndroidSectionServesTheAgeGate) {
  Json configuration = ConsentConfiguration();
  configuration["iosSdkConfig"] = configuration["androidSdkConfig"];
  configuration.erase("androidSdkConfig");
  ServeConfiguration(configuration);
  engine::LogCapture log;
  OpenGate(false, 12);
  EXPECT_TRUE(Shown(AgeGateTemplates::ObjectName));
  EXPECT_EQ(TextOf("ageGateQuestion"), "");
  EXPECT_EQ(log.Count("no age gate texts"), 1u);
  // The answers still work without texts.
  ASSERT_TRUE(App().Click("ageGateThirdChoiceButton"));
  EXPECT_EQ(statuses.size(), 1u);
}

TEST_F(AgeGateHelperTest, PortraitTemplateHasEveryWidget) {
  OpenGate(false, 12, [](Orvex& r) { r.AgeGateOrientation = AgeGateOrientationEnum::Portrait; });
  for (const char* name : {"ageGateQuestion", "ageGateDescription", "ageGateFirstChoiceButton",
                           "ageGateSecondChoiceButton", "ageGateThirdChoiceButton"}) {
    EXPECT_TRUE(Shown(name)) << name;
  }
  // The reject message is hidden until a rejection, so the lookup has to include inactive objects.
  EXPECT_NE(App().GetScene().Find("ageGateRejectMessage", true), nullptr);
  EXPECT_TRUE(App().Click("ageGateSecondChoiceButton"));
  EXPECT_EQ(statuses.size(), 1u);
}

}  // namespace
}  // namespace orvex::consenttest

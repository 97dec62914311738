// The native consent dialog, its settings page and the native age gate.

#include <gtest/gtest.h>

#include "engine/ui/toggle.h"
#include "host/native_sdk/screens/age_gate_dialog.h"
#include "screen_fixture.h"

namespace host::screens::testing {
namespace {

using Replies = std::vector<std::pair<std::string, std::string>>;

// Looks a toggle up by object name. The name must belong to an object in the scene that carries a
// Toggle component, as the result is a reference and cannot express "not found".
engine::Toggle& ToggleNamed(engine::HeadlessApp& app, const char* name) {
  engine::GameObject* object = app.GetScene().Find(name);
  EXPECT_NE(object, nullptr) << name;
  return *object->GetComponent<engine::Toggle>();
}

// One way through the dialog: the controls to click, in order, and the value that must be saved at
// the end. The label becomes part of the test name, so it has to be unique and made of letters,
// digits or underscores.
struct ConsentCase {
  const char* label;
  std::vector<const char*> clicks;
  // Kept as text because the recorded call holds its argument as text; the test converts it when
  // it needs the number.
  const char* savedValue;
};

class ConsentAnswers : public ScreenTest, public ::testing::WithParamInterface<ConsentCase> {};

// Runs one route from the opening call to the answer: the clicks must close the dialog, save one
// value, send one status reply and leave matching consents in the store.
TEST_P(ConsentAnswers, AnswerSavesThePrivacyValueAndAcceptsThePolicy) {
  Invoke("checkPrivacyPolicy");
  ASSERT_TRUE(IsOpen("privacyDialog"));
  EXPECT_EQ(app_.TextOf("privacyMainTitle"), "Your privacy");
  // Stops at the first control that cannot be clicked, since the later clicks and checks depend on
  // it.
  for (const char* name : GetParam().clicks) ASSERT_TRUE(app_.Click(name)) << name;
  EXPECT_FALSE(IsOpen("privacyDialog"));
  EXPECT_EQ(context_.calls, (std::vector<RecordedCall>{{"savePrivValue", {GetParam().savedValue}}}));
  EXPECT_EQ(context_.replies, (Replies{{"PrivacyPolicyStatus", "true"}}));
  EXPECT_EQ(context_.store.consent.privacyAccepted, true);
  // The value adds 1 for personalised content and 2 for personalised ads. So "2" means ads without
  // content, "3" means both and "0" neither.
  const int value = std::stoi(GetParam().savedValue);
  EXPECT_EQ(context_.store.consent.consents["personalisedContent"], value == 1 || value == 3);
  EXPECT_EQ(context_.store.consent.consents["personalisedAds"], value == 2 || value == 3);

  // Accepted once: later starts answer at once.
  Invoke("checkPrivacyPolicy");
  EXPECT_FALSE(IsOpen("privacyDialog"));
  // The replies were not cleared, so two means one from the dialog and one from the repeated call.
  EXPECT_EQ(context_.replies.size(), 2u);
}

// The toggles start off: a single click on the content toggle saves 1, and one on the ads toggle
// saves 2. In the last case the content toggle is switched on before everything is rejected, and
// the expected 0 shows that the toggle no longer counts.
INSTANTIATE_TEST_SUITE_P(
    EveryAnswer, ConsentAnswers,
    ::testing::Values(ConsentCase{"accept", {"privacyAcceptButton"}, "3"},
                      ConsentCase{"rejectAll", {"privacyRejectAllButton"}, "0"},
                      ConsentCase{"settingsContentOnly", {"privacySettingsButton", "privacyContentToggle", "privacySaveButton"}, "1"},
                      ConsentCase{"settingsAdsOnly", {"privacySettingsButton", "privacyAdsToggle", "privacySaveButton"}, "2"},
                      ConsentCase{"settingsRejectAll", {"privacySettingsButton", "privacyContentToggle",
                                                        "privacySettingsRejectAllButton"}, "0"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ScreenTest, ConsentDialogWaitsForAnAnswerAndLinksOpenTheirPages) {
  Invoke("checkPrivacyPolicy");
  // On the main card the back key must not dismiss the dialog, because the caller is still waiting
  // for an answer.
  app_.PressKey(engine::Key::Escape);
  EXPECT_TRUE(IsOpen("privacyDialog"));
  app_.Click("privacyPolicyLinkButton");
  app_.Click("privacySettingsButton");
  // The partner link is reached from the settings card, so that card has to be opened first.
  app_.Click("privacyPartner0");
  app_.PressKey(engine::Key::Escape);  // back to the main card
  // The click succeeds when Escape has led from the settings card back to the main one, where this
  // button is.
  EXPECT_TRUE(app_.Click("privacyAcceptButton"));
  EXPECT_EQ(app_.OpenedUrls(),
            (std::vector<std::string>{"https://skyhop.example/privacy", "https://velmora.example/privacy"}));
  Invoke("checkPrivacyPolicy");
  // Two calls, two replies: neither the back key nor the links sent a status of their own.
  EXPECT_EQ(context_.ReplyNames(), (std::vector<std::string>{"PrivacyPolicyStatus", "PrivacyPolicyStatus"}));
}

TEST_F(ScreenTest, ConsentTextsFallBackToTheDialogsOwnWording) {
  // With no game configuration there are no configured texts, so the wording checked below has to
  // come from the dialog itself.
  context_.content.erase("game_config");
  Invoke("checkPrivacyPolicy");
  EXPECT_EQ(app_.TextOf("privacyAcceptButton"), "Accept");
  EXPECT_EQ(app_.TextOf("privacySettingsButton"), "Settings");
  // A missing text is turned into an empty one, so this fails both when the label is absent and
  // when it is blank.
  EXPECT_FALSE(app_.TextOf("privacyProvideGame").value_or("").empty());
}

TEST_F(ScreenTest, SettingsPageStartsFromTheStoredValueAndSavesOnlyAChange) {
  context_.store.consent.privacyAccepted = true;
  // 2 stands for ads without content, which is what the two toggles must show when the page opens.
  context_.store.consent.privValue = 2;
  Invoke("showPrivacyPolicySettings");
  EXPECT_FALSE(ToggleNamed(app_, "privacyContentToggle").IsOn());
  EXPECT_TRUE(ToggleNamed(app_, "privacyAdsToggle").IsOn());
  // Opened directly, the settings page has no main card behind it to go back to.
  EXPECT_FALSE(app_.TextOf("privacyBackButton").has_value());
  app_.Click("privacySaveButton");
  EXPECT_FALSE(IsOpen("privacyDialog")) << "an unchanged save closes the page";
  EXPECT_TRUE(context_.calls.empty());

  Invoke("showPrivacyPolicySettings");
  // The stored 2 already covers ads; switching content on adds 1, so 3 is what gets saved.
  app_.Click("privacyContentToggle");
  app_.Click("privacySaveButton");
  EXPECT_EQ(context_.calls, (std::vector<RecordedCall>{{"savePrivValue", {"3"}}}));
  EXPECT_EQ(app_.TextOf("privacyInfoText"), "Your choice has been saved.");
  // After a changed save the page stays open with a confirmation, and this button closes it. The
  // unchanged save above closed it straight away.
  app_.Click("privacyInfoOkButton");
  EXPECT_FALSE(IsOpen("privacyDialog"));
  EXPECT_TRUE(context_.replies.empty()) << "the settings page sends no status";
}

// Runs the screens in an app whose environment reports a French locale.
class FrenchDevice : public ScreenTest {
 protected:
  // Static because it is called to build the argument of the base constructor, before the fixture
  // object exists. Replacing the environment lookup also keeps the language of the machine running
  // the tests out of the result.
  static engine::AppOptions French() {
    engine::AppOptions options = engine::HeadlessApp::DefaultOptions();
    options.environment = [](const char* name) -> std::optional<std::string> {
      if (std::string(name) == "LANG") return "fr_FR.UTF-8";
      // Other variables are reported as unset.
      return std::nullopt;
    };
    return options;
  }
  FrenchDevice() : ScreenTest(French()) {}
};

TEST_F(FrenchDevice, DialogsUseTheDeviceLanguageAndEnglishForMissingTexts) {
  Invoke("checkPrivacyPolicy");
  EXPECT_EQ(app_.TextOf("privacyMainTitle"), "Votre vie privée");
  EXPECT_EQ(app_.TextOf("privacyAcceptButton"), "Accepter");
  // "Choose" is the configured English text. The dialog's own fallback, seen when the
  // configuration is missing, is "Settings", so this tells the two levels of fallback apart.
  EXPECT_EQ(app_.TextOf("privacySettingsButton"), "Choose") << "missing French texts come from the English entry";
  app_.Click("privacySettingsButton");
  EXPECT_EQ(app_.TextOf("privacySettingsTitle"), "Privacy settings");
  Invoke("checkAgeGate", {bridge::JValue(true), bridge::JValue(int32_t(13))});
  EXPECT_EQ(app_.TextOf("ageGateQuestion"), "Quel âge avez-vous ?");
}

// ---- age gate --------------------------------------------------------------

struct AgeCase {
  // The range as text, in the form in which it is also expected back as the status's age.
  const char* range;
  bool shouldBlock;
  int requiredAge;
  // Empty when the range is not one the gate offers, such as "17" or an empty text; no decision is
  // expected then.
  std::optional<std::pair<bool, bool>> outcome;  // passed, checkPrivacyPolicy
};

// With blocking on, the upper end of a range decides: "0-12" passes at a required age of 12 and
// fails at 13. A pass without blocking, or in "16+", also asks for the privacy check; a pass in a
// lower range with blocking on does not.
TEST(AgeGateRule, EveryRangeAgainstTheBlockingSettings) {
  const std::vector<AgeCase> cases{
      {"0-12", false, 18, std::pair{true, true}},   {"0-12", true, 13, std::pair{false, false}},
      {"0-12", true, 12, std::pair{true, false}},   {"13-15", false, 16, std::pair{true, true}},
      {"13-15", true, 16, std::pair{false, false}}, {"13-15", true, 13, std::pair{true, false}},
      {"16+", true, 18, std::pair{true, true}},     {"17", false, 0, std::nullopt},
      {"", true, 13, std::nullopt}};
  for (const AgeCase& c : cases) {
    auto status = AgeGateDialog::Decide(c.range, c.shouldBlock, c.requiredAge);
    // Both sides must agree on whether there is a decision before either is dereferenced below.
    ASSERT_EQ(status.has_value(), c.outcome.has_value()) << c.range;
    if (!status) continue;
    EXPECT_EQ(status->passed, c.outcome->first) << c.range << " " << c.requiredAge;
    EXPECT_EQ(status->checkPrivacyPolicy, c.outcome->second) << c.range << " " << c.requiredAge;
    EXPECT_EQ(status->age, c.range);
  }
  // The age replaces both # marks, not just the first.
  EXPECT_EQ(AgeGateDialog::RejectText("# or older, # at least", 13), "13 or older, 13 at least");
}

TEST_F(ScreenTest, RefusedAgeKeepsTheGateAndAPassClosesIt) {
  Invoke("checkAgeGate", {bridge::JValue(true), bridge::JValue(int32_t(13))});
  EXPECT_EQ(app_.TextOf("ageGateQuestion"), "How old are you?");
  // 0-12 lies below the required 13. The refusal is answered at once, yet the gate stays open so
  // that another range can be chosen.
  app_.Click("ageGate0To12Button");
  EXPECT_TRUE(IsOpen("ageGateDialog"));
  EXPECT_EQ(app_.TextOf("ageGateRejectMessage"), "You must be 13 or older.");
  EXPECT_FALSE(app_.TextOf("ageGateQuestion").has_value()) << "the question gives way to the refusal";
  // 13-15 meets the required 13, so this click passes and closes the gate.
  app_.Click("ageGate13To15Button");
  EXPECT_FALSE(IsOpen("ageGateDialog"));
  // Both attempts are reported, in order: first the refusal, then the pass.
  EXPECT_EQ(context_.replies,
            (Replies{{"AgeGateStatus", R"({"passed":false,"age":"0-12","checkPrivacyPolicy":false})"},
                     {"AgeGateStatus", R"({"passed":true,"age":"13-15","checkPrivacyPolicy":false})"}}));
  EXPECT_EQ(context_.store.consent.ageGatePassed, true);
  EXPECT_EQ(context_.store.consent.age, "13-15");

  // Passed before: the stored answer comes back at once.
  Invoke("checkAgeGate", {bridge::JValue(true), bridge::JValue(int32_t(13))});
  EXPECT_FALSE(IsOpen("ageGateDialog"));
  // The reply repeats the age and the privacy flag of the earlier pass.
  EXPECT_EQ(context_.replies.back().second, R"({"passed":true,"age":"13-15","checkPrivacyPolicy":false})");
}

}  // namespace
}  // namespace host::screens::testing

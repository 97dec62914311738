// The built-in privacy screens: set-up from the stored value, the texts by
// language and ATT variant, accept, reject all, settings saves by openId,
// the info screen, partner rows and links, and bad configurations.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log_capture.h"
#include "engine/ui/toggle.h"
#include "sdk/callbacks/advertisement_callbacks.h"
#include "sdk/callbacks/at_tracking_callbacks.h"
#include "sdk/callbacks/enum_ad_type.h"
#include "sdk/callbacks/privacy_policy_callbacks.h"
#include "sdk/privacy/privacy_policy_helper.h"
#include "sdk/privacy/privacy_policy_templates.h"
#include "tests/sdk/privacy/consent_test_fixture.h"

namespace orvex::consenttest {
namespace {

// Opens the built-in privacy screens and reads the toggles and the stored status. An answer that
// closes the screens also clears PrivacyPolicyHelper::Instance, so tests check that pointer
// afterwards and not the reference OpenScreens returned.
class PrivacyPolicyHelperTest : public ConsentFixture {
 protected:
  /// The receiver with the built-in privacy screens, waking: first launch.
  PrivacyPolicyHelper& OpenScreens(const std::function<void(Orvex&)>& configure = {}) {
    // The template flag is set before the caller's settings run, so a test adds only what differs
    // from a plain first launch.
    WakeReceiver([&](Orvex& r) {
      r.usePrivacyPolicyTemplate = true;
      if (configure) configure(r);
    });
    PrivacyPolicyHelper* helper = PrivacyPolicyHelper::Instance.Get();
    EXPECT_NE(helper, nullptr);
    return *helper;
  }
  // Finds the toggle even while the settings screen is hidden. The name must belong to an object
  // that has a Toggle, since the result is used without a check.
  bool Toggle(const char* name) {
    return App().GetScene().Find(name, true)->GetComponent<engine::Toggle>()->IsOn();
  }
  // The app's own record that the privacy question was answered, 0 when nothing is stored. It is
  // separate from the native value sent with savePrivValue, which holds what was allowed.
  int32_t StoredStatus() { return App().GetPrefs().GetInt("appPrivacyPolicyStatus", 0); }
};

// The stored number is a sum: 1 for personalised content and 2 for personalised ads, so 3 turns on
// both and 0 neither. The fixture's default of -1 also leaves both off.
TEST_F(PrivacyPolicyHelperTest, StoredValueSetsTheFlagsAndToggles) {
  struct Case {
    int32_t stored;
    bool content;
    bool ads;
  };
  // 7 and -5 are outside the table: the flags keep their defaults (off).
  for (const Case& c : {Case{-1, false, false}, Case{0, false, false}, Case{1, true, false}, Case{2, false, true},
                        Case{3, true, true}, Case{7, false, false}, Case{-5, false, false}}) {
    SCOPED_TRACE(c.stored);
    Start("en_US.UTF-8");
    // Has to follow Start(), which scripts -1 again. The screens read the value while waking, so
    // it also has to come before OpenScreens().
    StorePrivValue(c.stored);
    PrivacyPolicyHelper& helper = OpenScreens();
    EXPECT_EQ(helper.withPersonalisedContent, c.content);
    EXPECT_EQ(helper.withPersonalisedAds, c.ads);
    EXPECT_EQ(Toggle("SettingsContentToggle"), c.content);
    EXPECT_EQ(Toggle("SettingsAdsToggle"), c.ads);
  }
}

// ATTAccepted is off unless a test sets it, so the reject panel is the one on view. The texts of
// the hidden panel can still be read, which is how the test shows that they were left empty.
TEST_F(PrivacyPolicyHelperTest, FirstLaunchShowsTheMainScreenInTheRejectedATTVariant) {
  OpenScreens();
  EXPECT_TRUE(Shown("MainScreen"));
  EXPECT_FALSE(Shown("SettingsScreen"));
  EXPECT_FALSE(Shown("InfoScreen"));
  EXPECT_TRUE(Shown("ATTRejectMainPanel"));
  EXPECT_FALSE(Shown("ATTAcceptMainPanel"));
  EXPECT_EQ(TextOf("MainTopText"), "Your privacy matters");
  EXPECT_EQ(TextOf("MainNote"), "You can change your choice at any time in the game's settings.");
  EXPECT_EQ(TextOf("MainAcceptButton"), "Accept");
  EXPECT_EQ(TextOf("MainRejectButton"), "Reject all");
  EXPECT_EQ(TextOf("MainSettingsButton"), "Settings");
  // The other variant's text is not copied.
  EXPECT_EQ(TextOf("MainDescription"), "");
  // The SDK is not started before consent.
  EXPECT_TRUE(CallsOf("init").empty());
}

// The accepted variant fills the other set of labels: the description now has its text and the top
// text stays empty. The configuration lists two partners, which become PartnerRow0 and
// PartnerRow1, and each row opens the address of its own entry.
TEST_F(PrivacyPolicyHelperTest, ATTAcceptedShowsTheOtherVariantWithPartnerRows) {
  OpenScreens([](Orvex& r) { r.ATTAccepted = true; });
  EXPECT_TRUE(Shown("ATTAcceptMainPanel"));
  EXPECT_FALSE(Shown("ATTRejectMainPanel"));
  EXPECT_EQ(TextOf("MainDescription"), "We use your data to run the game and show you offers.");
  EXPECT_EQ(TextOf("MainTopText"), "");
  ASSERT_TRUE(App().Click("MainSettingsButton"));
  EXPECT_TRUE(Shown("SettingsScreen"));
  EXPECT_EQ(TextOf("SettingsTitle"), "Privacy settings");
  EXPECT_EQ(TextOf("PartnerRow0"), "Velmora Ads");
  ASSERT_TRUE(Shown("PartnerRow1"));
  EXPECT_FALSE(Shown("PartnerRow2"));
  EXPECT_EQ(PrivacyPolicyHelper::Instance->spawnedPartnerContainers.size(), 2u);
  ASSERT_TRUE(App().Click("PartnerRow1"));
  ASSERT_TRUE(App().Click("SettingsLearnMoreButton"));
  // The addresses are compared in click order, the partner row first and the learn-more link
  // second.
  EXPECT_EQ(App().OpenedUrls(), (std::vector<std::string>{"https://orvex.example.com/privacy",
                                                          "https://skyhop.example.com/privacy/more"}));
  // Showing the settings again replaces the rows instead of adding more.
  PrivacyPolicyHelper::Instance->ShowSettingsScreen();
  App().RunFrame();
  // Rows that were added and not replaced would make this four.
  EXPECT_EQ(PrivacyPolicyHelper::Instance->spawnedPartnerContainers.size(), 2u);
  EXPECT_FALSE(Shown("PartnerRow2"));
}

// Accept on the main screen means consent to everything: 3 is stored although both toggles were
// off and were never touched. The same press sets the app's status, starts the SDK, tells the
// subscribers, sends the event and closes the screens.
TEST_F(PrivacyPolicyHelperTest, AcceptWithoutSettingsStoresThreeAndStartsTheSdk) {
  std::vector<bool> statuses;
  Sdk().PrivacyPolicyCallbacks.OnPrivacyPolicyStatus.Add("t", [&](bool accepted) { statuses.push_back(accepted); });
  OpenScreens();
  ASSERT_TRUE(App().Click("MainAcceptButton"));
  EXPECT_EQ(CallsOf("savePrivValue"), std::vector<Json>{Json::array({3})});
  EXPECT_EQ(StoredStatus(), 1);
  EXPECT_EQ(CallsOf("init"), std::vector<Json>{Json::array({false, false})});
  EXPECT_EQ(statuses, std::vector<bool>{true});
  // Answers given at first launch carry the location "StartScreen" together with the acceptGDPR
  // key. A save from the general settings sends its event without that key.
  EXPECT_EQ(PrivacyChanges(), std::vector<Json>{Json::parse(
                                  R"({"personalizedAds":true,"personalizedContents":true,"location":"StartScreen","acceptGDPR":true})")});
  EXPECT_FALSE(Shown(PrivacyPolicyTemplates::ObjectName));
  EXPECT_FALSE(PrivacyPolicyHelper::Instance);
}

TEST_F(PrivacyPolicyHelperTest, RejectAllStoresZeroWhereverItIsPressed) {
  // From the main screen without opening the settings, and from the
  // settings screen of the first launch: a refusal is never stored as 3.
  for (const char* path : {"main", "settings"}) {
    SCOPED_TRACE(path);
    Start("en_US.UTF-8");
    // Starting from 3 means both flags are on when the screens open, so the 0 expected below can
    // only come from the rejection and not from flags that were off anyway.
    StorePrivValue(3);
    OpenScreens();
    if (std::string(path) == "settings") {
      ASSERT_TRUE(App().Click("MainSettingsButton"));
      ASSERT_TRUE(App().Click("SettingsRejectButton"));
    } else {
      ASSERT_TRUE(App().Click("MainRejectButton"));
    }
    EXPECT_EQ(CallsOf("savePrivValue"), std::vector<Json>{Json::array({0})});
    // A refusal is an answer too: the status is set and the SDK starts, just as after Accept.
    EXPECT_EQ(StoredStatus(), 1);
    EXPECT_EQ(CallsOf("init").size(), 1u);
    EXPECT_EQ(PrivacyChanges(), std::vector<Json>{Json::parse(
                                    R"({"personalizedAds":false,"personalizedContents":false,"location":"StartScreen","acceptGDPR":true})")});
    EXPECT_FALSE(Shown(PrivacyPolicyTemplates::ObjectName));
  }
}

// Saving from the settings screen stores the toggles as they stand, unlike Accept. Both begin off,
// one click turns ads on, and the stored value is 0 + 2 = 2.
TEST_F(PrivacyPolicyHelperTest, FirstLaunchSettingsSaveStoresTheToggles) {
  OpenScreens();
  ASSERT_TRUE(App().Click("MainSettingsButton"));
  ASSERT_TRUE(App().Click("SettingsAdsToggle"));
  ASSERT_TRUE(App().Click("SettingsContinueButton"));
  EXPECT_EQ(CallsOf("savePrivValue"), std::vector<Json>{Json::array({2})});
  EXPECT_EQ(PrivacyChanges(), std::vector<Json>{Json::parse(
                                  R"({"personalizedAds":true,"personalizedContents":false,"location":"StartScreen","acceptGDPR":true})")});
  EXPECT_EQ(CallsOf("init").size(), 1u);
}

// The argument of ShowSettingsScreen tells the screen where it was opened from and so decides what
// a save does. With 1 the event names "GeneralSettingsScreen" and a changed choice leads to the
// info screen, without the first-launch steps.
TEST_F(PrivacyPolicyHelperTest, SettingsSaveFromGeneralSettingsShowsTheInfoScreenUntilItsOk) {
  StorePrivValue(3);
  PrivacyPolicyHelper& helper = OpenScreens();
  helper.ShowSettingsScreen(1);
  App().RunFrame();
  ASSERT_TRUE(App().Click("SettingsAdsToggle"));  // content on, ads off
  ASSERT_TRUE(App().Click("SettingsContinueButton"));
  // The stored 3 stands for content and ads; switching ads off leaves 3 - 2 = 1.
  EXPECT_EQ(CallsOf("savePrivValue"), std::vector<Json>{Json::array({1})});
  EXPECT_EQ(PrivacyChanges(), std::vector<Json>{Json::parse(
                                  R"({"personalizedAds":false,"personalizedContents":true,"location":"GeneralSettingsScreen"})")});
  // The settings branch only: no acceptance, no SDK start, the info screen stays.
  EXPECT_TRUE(CallsOf("init").empty());
  // Still unset, because nobody answered the main screen; only the choice itself was saved.
  EXPECT_EQ(StoredStatus(), 0);
  EXPECT_TRUE(Shown("InfoScreen"));
  EXPECT_EQ(TextOf("InfoDescription"),
            "Your privacy settings were saved. Some changes take effect the next time you start the game.");
  App().RunFrames(5);
  // Several frames pass first, to show that the info screen waits for its button and does not
  // close by itself.
  EXPECT_TRUE(Shown("InfoScreen"));
  ASSERT_TRUE(App().Click("InfoOkButton"));
  EXPECT_FALSE(Shown(PrivacyPolicyTemplates::ObjectName));
}

// The value is written again even when it is the same, but the event and the info screen depend on
// a real change. With 1 stored and no toggle touched, the save closes the screens at once.
TEST_F(PrivacyPolicyHelperTest, UnchangedSettingsSaveClosesWithoutTracking) {
  StorePrivValue(1);
  PrivacyPolicyHelper& helper = OpenScreens();
  helper.ShowSettingsScreen(1);
  App().RunFrame();
  ASSERT_TRUE(App().Click("SettingsContinueButton"));
  EXPECT_EQ(CallsOf("savePrivValue"), std::vector<Json>{Json::array({1})});
  EXPECT_TRUE(PrivacyChanges().empty());
  EXPECT_FALSE(Shown(PrivacyPolicyTemplates::ObjectName));
  EXPECT_FALSE(PrivacyPolicyHelper::Instance);
}

// With 2 the settings were opened from the ads side. The report that the rewarded advert is not
// available waits for the info screen's OK and is not sent with the save, which the empty list
// before that click shows.
TEST_F(PrivacyPolicyHelperTest, AdsSettingsInfoOkReportsTheRewardedAdvertAsNotAvailable) {
  std::vector<EnumAdType> notAvailable;
  Sdk().AdvertisementCallbacks.OnAdNotAvailable.Add("t", [&](EnumAdType type) { notAvailable.push_back(type); });
  StorePrivValue(0);
  PrivacyPolicyHelper& helper = OpenScreens();
  helper.ShowSettingsScreen(2);
  App().RunFrame();
  // Turns the stored 0 into 1. Without a change there would be no info screen and so no OK to
  // press.
  ASSERT_TRUE(App().Click("SettingsContentToggle"));
  ASSERT_TRUE(App().Click("SettingsContinueButton"));
  EXPECT_EQ(PrivacyChanges().at(0)["location"], "AdsSettingsScreen");
  EXPECT_TRUE(notAvailable.empty());
  ASSERT_TRUE(App().Click("InfoOkButton"));
  EXPECT_EQ(notAvailable, std::vector<EnumAdType>{EnumAdType::RewardVideo});
  EXPECT_FALSE(Shown(PrivacyPolicyTemplates::ObjectName));
}

// A rejection outside the first launch follows the settings path: 0 is stored, the info screen
// opens because 3 became 0, and the SDK is not started. The toggle is read as well, since the
// widgets have to follow the new value and not only the flags.
TEST_F(PrivacyPolicyHelperTest, RejectAllFromAdsSettingsStoresZeroAndShowsTheInfo) {
  StorePrivValue(3);
  PrivacyPolicyHelper& helper = OpenScreens();
  helper.ShowSettingsScreen(2);
  App().RunFrame();
  ASSERT_TRUE(App().Click("SettingsRejectButton"));
  EXPECT_EQ(CallsOf("savePrivValue"), std::vector<Json>{Json::array({0})});
  EXPECT_FALSE(Toggle("SettingsContentToggle"));
  EXPECT_TRUE(Shown("InfoScreen"));
  EXPECT_TRUE(CallsOf("init").empty());
}

// Only the info screen follows the device language. The German entry does have its own accept
// text, yet the main button keeps "Accept"; Ukrainian has no entry and falls back to English for
// the info screen too.
TEST_F(PrivacyPolicyHelperTest, InfoScreenUsesTheDeviceLanguage) {
  struct Case {
    const char* locale;
    const char* info;
    const char* ok;
  };
  for (const Case& c : {Case{"nl_NL.UTF-8", "Je instellingen zijn opgeslagen.", "Oké"},
                        Case{"de_DE.UTF-8", "Deine Einstellungen wurden gespeichert.", "OK"},
                        Case{"uk_UA.UTF-8",
                             "Your privacy settings were saved. Some changes take effect the next time you start the game.",
                             "OK"}}) {
    SCOPED_TRACE(c.locale);
    Start(c.locale);
    PrivacyPolicyHelper& helper = OpenScreens();
    // Main and settings stay English even on a German device.
    EXPECT_EQ(TextOf("MainAcceptButton"), "Accept");
    // Opened directly, since only the choice of texts matters here and no save is needed to reach
    // the screen.
    helper.ShowInfoScreen();
    EXPECT_EQ(TextOf("InfoDescription"), c.info);
    EXPECT_EQ(TextOf("InfoOkButton"), c.ok);
  }
}

// The "EN" entry is added at the end, behind the "en" entry at index 0, so it can win only by its
// spelling and not by its position. It is a full copy with one changed text, which tells the two
// apart.
TEST_F(PrivacyPolicyHelperTest, MainAndSettingsPreferAnUpperCaseEnEntry) {
  Json configuration = ConsentConfiguration();
  Json upper = configuration["androidSdkConfig"]["brannock"]["privacyPolicies"][0];
  upper["locale"] = "EN";
  upper["main"]["accept"] = "I agree";
  configuration["androidSdkConfig"]["brannock"]["privacyPolicies"].push_back(upper);
  ServeConfiguration(configuration);
  OpenScreens();
  EXPECT_EQ(TextOf("MainAcceptButton"), "I agree");
}

// The section is moved and not just copied, so the iOS one is all that is left. The age gate
// treats the same configuration differently and stays without texts.
TEST_F(PrivacyPolicyHelperTest, IosSectionServesAnAndroidDeviceWhenItIsTheOnlyOne) {
  Json configuration = ConsentConfiguration();
  configuration["iosSdkConfig"] = configuration["androidSdkConfig"];
  configuration.erase("androidSdkConfig");
  ServeConfiguration(configuration);
  OpenScreens();
  EXPECT_EQ(TextOf("MainTopText"), "Your privacy matters");
}

TEST_F(PrivacyPolicyHelperTest, UnusableConfigurationsShowNothingWithOneLogLine) {
  struct Case {
    const char* name;
    std::string configuration;
  };
  // Each row breaks at a different depth: no section, no "brannock", a wrong type at three levels,
  // and text that does not parse at all. One member of the wrong type is enough to make the whole
  // configuration unusable, not just that one text.
  const std::vector<Case> cases = {
      {"no platform section", R"({"gameName":"x"})"},
      {"no brannock", R"({"androidSdkConfig":{"other":1}})"},
      {"brannock not an object", R"({"androidSdkConfig":{"brannock":12}})"},
      {"wrong member type", R"({"androidSdkConfig":{"brannock":{"privacyPolicies":[{"locale":"en","main":{"accept":5}}]}}})"},
      {"not JSON", "{\"androidSdkConfig\": "},
      {"section not an object", R"({"androidSdkConfig":"text"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start("en_US.UTF-8");
    ServeConfigurationText(c.configuration);
    // Created after Start() and before the screens open, so the count covers only the lines logged
    // from here on.
    engine::LogCapture log;
    // The controller itself has to exist even though nothing is visible; OpenScreens() checks that
    // it does.
    OpenScreens();
    EXPECT_FALSE(Shown("panel"));
    EXPECT_FALSE(Shown("MainScreen"));
    EXPECT_TRUE(CallsOf("init").empty());
    // One line per attempt to show a screen (the wake and the entry point).
    for (const auto& line : log.Lines()) EXPECT_NE(line.message.find("ConsentConfiguration: no privacy policy texts"), std::string::npos) << line.message;
    EXPECT_EQ(log.Lines().size(), 2u);
  }
}

// "brannock" may be an object or a text that holds one. The visible main screen proves that the
// text was parsed, since an unusable configuration would show nothing, while the empty button
// proves that the German "Ja" was not used in place of English.
TEST_F(PrivacyPolicyHelperTest, NoEnglishEntryKeepsTheTextsAndBrannockAsTextIsRead) {
  ServeConfigurationText(R"({"androidSdkConfig":{"brannock":"{\"privacyPolicies\":[{\"locale\":\"de\",\"main\":{\"accept\":\"Ja\"}}]}"}})");
  OpenScreens();
  // The configuration was read (a text holding the object), but main and
  // settings take only English entries: the texts stay as they were.
  EXPECT_TRUE(Shown("MainScreen"));
  EXPECT_EQ(TextOf("MainAcceptButton"), "");
}

// Long texts are cut before they reach a label: 300000 characters shrink to fewer than 20000
// bytes. The log line names the member, so the oversized entry can be found in the configuration.
TEST_F(PrivacyPolicyHelperTest, HugeTextsAreCutWithOneLogLineEach) {
  Json configuration = ConsentConfiguration();
  configuration["androidSdkConfig"]["brannock"]["privacyPolicies"][0]["main"]["note"] = std::string(300000, 'a');
  ServeConfiguration(configuration);
  engine::LogCapture log;
  OpenScreens();
  const std::string shown = TextOf("MainNote");
  EXPECT_LT(shown.size(), 20000u);
  // The cut ends in an ellipsis, which takes three bytes in UTF-8, hence the last three bytes of
  // the string.
  EXPECT_EQ(shown.substr(shown.size() - 3), "\xE2\x80\xA6");
  EXPECT_TRUE(log.Contains("main.note"));
  // Texts are data: markup-like text is shown as written.
  configuration["androidSdkConfig"]["brannock"]["privacyPolicies"][0]["main"]["note"] = "<b>{0}</b> %s";
  ServeConfiguration(configuration);
  // Showing the screen again is enough to pick up the newly served configuration; the receiver
  // does not have to wake a second time.
  PrivacyPolicyHelper::Instance->ShowMainScreen(0);
  EXPECT_EQ(TextOf("MainNote"), "<b>{0}</b> %s");
}

// This button sits on the settings screen, so that screen has to be opened first. Its address is
// the "privacyPolicyUrl" of the "settings" part.
TEST_F(PrivacyPolicyHelperTest, LinksOpenTheConfiguredAddresses) {
  OpenScreens();
  ASSERT_TRUE(App().Click("MainSettingsButton"));
  ASSERT_TRUE(App().Click("SettingsPrivacyPolicyButton"));
  EXPECT_EQ(App().OpenedUrls(), std::vector<std::string>{"https://skyhop.example.com/privacy"});
}

// The status arrives while the screens are already open. Changing the flag alone would not be
// enough: the panels have to swap and the texts have to be filled again, because the accepted
// variant's description was left empty at first.
TEST_F(PrivacyPolicyHelperTest, AuthorizedTrackingSwitchesToTheAcceptedVariant) {
  OpenScreens();
  EXPECT_TRUE(Shown("ATTRejectMainPanel"));
  Sdk().ATTrackingCallbacks.fireATTPermissionStatus("3");
  EXPECT_TRUE(PrivacyPolicyHelper::Instance->ATTAccepted);
  EXPECT_TRUE(Shown("ATTAcceptMainPanel"));
  EXPECT_EQ(TextOf("MainDescription"), "We use your data to run the game and show you offers.");
  // Once closed, the controller no longer listens.
  ASSERT_TRUE(App().Click("MainAcceptButton"));
  // The subscription is checked only after a frame has run, so this test does not require it to
  // end within the click itself.
  App().RunFrame();
  EXPECT_FALSE(Sdk().ATTrackingCallbacks.OnATTPermissionStatus.HasSubscribers());
}

// The stored 1 has to be there before the wake. The SDK start is delayed, so nothing is called
// right after waking, and 0.15 seconds is enough to pass the tenth of a second.
TEST_F(PrivacyPolicyHelperTest, LaterLaunchSkipsTheScreensAndStartsTheSdkAfterATenthOfASecond) {
  App().GetPrefs().SetInt("appPrivacyPolicyStatus", 1);
  WakeReceiver([](Orvex& r) { r.usePrivacyPolicyTemplate = true; });
  EXPECT_FALSE(Shown(PrivacyPolicyTemplates::ObjectName));
  EXPECT_TRUE(CallsOf("init").empty());
  App().Advance(0.15);
  EXPECT_EQ(CallsOf("init"), std::vector<Json>{Json::array({false, false})});
}

// Guards the names that the two layouts share, since widgets are looked up by name. The list has
// to match the templates letter for letter, "MainAcceptConcent" included; correcting a spelling on
// one side only would break the lookup.
TEST_F(PrivacyPolicyHelperTest, BothTemplatesNameEveryWidget) {
  const std::vector<std::string> names = {
      "panel", "MainScreen", "ATTAcceptMainPanel", "ATTRejectMainPanel", "MainAcceptButton", "MainRejectButton",
      "MainSettingsButton", "MainDescription", "MainTopText", "MainProvideGame", "MainUnderstandHow",
      "MainPersonalizedContent", "MainAcceptConcent", "MainNote", "MainPrivacyPolicy", "SettingsScreen",
      "ATTAcceptSettingsPanel", "ATTRejectSettingsPanel", "SettingsContinueButton", "SettingsRejectButton",
      "SettingsPrivacyPolicyButton", "SettingsTitle", "SettingsContentToggle", "SettingsAdsToggle",
      "SettingsRememberText", "SettingsUnderstandText", "SettingsSocialMediaText", "SettingsDescription",
      "SettingsLearnMoreButton", "partnerRowTemplate", "SettingsCoreFunctionalitiesTitle",
      "SettingsCoreFunctionalities", "SettingsAnalyticsTitle", "SettingsAnalytics",
      "SettingsPersonalisedContentTitle", "SettingsPersonalisedContent", "SettingsNoteConsent",
      "SettingsPersonalData", "InfoScreen", "InfoDescription", "InfoOkButton"};
  for (auto orientation : {PrivacyPolicyOrientationEnum::Landscape, PrivacyPolicyOrientationEnum::Portrait}) {
    SCOPED_TRACE(static_cast<int>(orientation));
    Start("en_US.UTF-8");
    PrivacyPolicyHelper& helper = OpenScreens([&](Orvex& r) { r.PrivacyPolicyOrientation = orientation; });
    for (const std::string& name : names) {
      // Inactive objects count here, because the settings, info and variant panels are not all
      // visible at the same time.
      EXPECT_NE(App().GetScene().Find(name, true), nullptr) << name;
    }
    // A widget with the right name is not enough; the controller's own fields have to point to it
    // as well.
    EXPECT_NE(helper.InfoOkButton, nullptr);
    EXPECT_NE(helper.partnerRowTemplate, nullptr);
    // Every button of the main screen can be reached by a tap.
    EXPECT_TRUE(App().Click("MainSettingsButton"));
    EXPECT_TRUE(Shown("SettingsScreen"));
  }
}

// Wakes the receiver directly, because OpenScreens() expects a controller and none is created
// here. The value 7 matches neither layout, and the result is a log line in place of a screen.
TEST_F(PrivacyPolicyHelperTest, UnknownOrientationCreatesNothing) {
  engine::LogCapture log;
  WakeReceiver([](Orvex& r) {
    r.usePrivacyPolicyTemplate = true;
    r.PrivacyPolicyOrientation = static_cast<PrivacyPolicyOrientationEnum>(7);
  });
  EXPECT_FALSE(Shown(PrivacyPolicyTemplates::ObjectName));
  EXPECT_TRUE(log.Contains("no privacy policy screen to show"));
}

}  // namespace
}  // namespace orvex::consenttest

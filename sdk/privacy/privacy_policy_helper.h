#pragma once
// PrivacyPolicyHelper: the controller of the built-in consent screens.
//
// One consent object (a copy of a privacy-policy screen template) holds one
// helper and three screens: main (accept, reject all, settings), settings
// (two consent toggles, partner list, save, reject all, two links) and info
// (shown after a settings change, with its OK). The texts come from the game
// configuration in the player's language; the decision is stored with the
// native SDK as the privacy value (content bit 0, ads bit 1), acceptance in
// the preference "appPrivacyPolicyStatus", and the SDK start-up continues
// through `PrivacyPolicyCallbacks`.
//
// Every widget is found by its object name when the helper wakes (the
// templates in privacy_policy_templates.h name them), and the buttons and
// toggles are bound then:
//   MainAcceptButton -> PrivacyPolicyAccepted, MainRejectButton and
//   SettingsRejectButton -> PrivacyPolicyRejectAll, MainSettingsButton ->
//   ShowSettingsScreen(openId), SettingsContinueButton -> SaveSettings,
//   SettingsPrivacyPolicyButton -> OpenPrivacyPolicyLink,
//   SettingsLearnMoreButton -> OpenLearnMoreLink, InfoOkButton ->
//   InfoAccepted, SettingsContentToggle / SettingsAdsToggle -> their handlers.
//
// Two rules differ from a literal reading of the flow, on purpose:
//  - "Reject all" stores 0 wherever it is pressed (also on the main screen,
//    where a save without the settings screen would store 3): a player who
//    refuses is never recorded as consenting.
//  - A save from a settings screen opened with `openId` 1 or 2 follows the
//    settings branch only: the object closes (unchanged value) or the info
//    screen stays until its OK; no acceptance steps follow.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/subscriptions.h"
#include "sdk/privacy/privacy_policy_configuration.h"

namespace engine {
class Button;
class GameObject;
class TextLabel;
class Toggle;
}  // namespace engine

namespace orvex {

enum class ATTPermissionStatusEnum : int32_t;
class PartnerContainerView;

class PrivacyPolicyHelper : public engine::Cloneable<PrivacyPolicyHelper> {
 public:
  /// The failure raised when no helper is found at wake.
  static constexpr const char* NotFoundMessage = "Could not find a gameobject in the scene named \"PrivacyPolicy\".";

  /// The active screen controller (null when none).
  static engine::Ref<PrivacyPolicyHelper> Instance;
  /// The consent object created from the template (null once destroyed).
  static engine::Ref<engine::GameObject> PrivacyPolicyObject;

  // ---- state ----
  bool ATTAccepted = false;
  /// 0 start screen at first launch, 1 general settings, 2 ads settings.
  int32_t openId = 0;
  bool withPersonalisedContent = false;
  bool withPersonalisedAds = false;
  /// Set when the settings screen is opened with an `openId`.
  bool openedSettings = false;

  // ---- widgets (found by name at wake) ----
  engine::GameObject* panel = nullptr;
  engine::GameObject* MainScreen = nullptr;
  engine::GameObject* ATTAcceptMainPanel = nullptr;
  engine::GameObject* ATTRejectMainPanel = nullptr;
  engine::Button* MainAcceptButton = nullptr;
  engine::Button* MainRejectButton = nullptr;
  engine::Button* MainSettingsButton = nullptr;
  engine::TextLabel* MainDescription = nullptr;
  engine::TextLabel* MainTopText = nullptr;
  engine::TextLabel* MainProvideGame = nullptr;
  engine::TextLabel* MainUnderstandHow = nullptr;
  engine::TextLabel* MainPersonalizedContent = nullptr;
  engine::TextLabel* MainAcceptConcent = nullptr;
  engine::TextLabel* MainNote = nullptr;
  engine::TextLabel* MainPrivacyPolicy = nullptr;
  engine::GameObject* SettingsScreen = nullptr;
  engine::GameObject* ATTAcceptSettingsPanel = nullptr;
  engine::GameObject* ATTRejectSettingsPanel = nullptr;
  engine::Button* SettingsContinueButton = nullptr;
  engine::Button* SettingsRejectButton = nullptr;
  engine::Button* SettingsPrivacyPolicyButton = nullptr;
  engine::TextLabel* SettingsTitle = nullptr;
  engine::Toggle* SettingsContentToggle = nullptr;
  engine::Toggle* SettingsAdsToggle = nullptr;
  engine::TextLabel* SettingsRememberText = nullptr;
  engine::TextLabel* SettingsUnderstandText = nullptr;
  engine::TextLabel* SettingsSocialMediaText = nullptr;
  engine::TextLabel* SettingsDescription = nullptr;
  engine::Button* SettingsLearnMoreButton = nullptr;
  engine::GameObject* partnerRowTemplate = nullptr;
  engine::TextLabel* SettingsCoreFunctionalitiesTitle = nullptr;
  engine::TextLabel* SettingsCoreFunctionalities = nullptr;
  engine::TextLabel* SettingsAnalyticsTitle = nullptr;
  engine::TextLabel* SettingsAnalytics = nullptr;
  engine::TextLabel* SettingsPersonalisedContentTitle = nullptr;
  engine::TextLabel* SettingsPersonalisedContent = nullptr;
  engine::TextLabel* SettingsNoteConsent = nullptr;
  engine::TextLabel* SettingsPersonalData = nullptr;
  engine::GameObject* InfoScreen = nullptr;
  engine::TextLabel* InfoDescription = nullptr;
  engine::Button* InfoOkButton = nullptr;

  // ---- text copies from the configuration ----
  std::string mainDescription, mainTopText, mainProvideGame, mainUnderstandHow, mainPersonalizedContent,
      mainAcceptConcent, mainNote, mainPrivacyPolicy, mainSettings, mainAccept, mainRejectAll;
  std::string settingsTitle, settingsContentToggle, settingsAdsToggle, settingsRememberText, settingsUnderstandText,
      settingsSocialMediaText, settingsDescription, settingsLearnMore, settingsLearnMoreUrl;
  std::string settingsCoreFunctionalitiesTitle, settingsCoreFunctionalities, settingsAnalyticsTitle,
      settingsAnalytics, settingsPersonalisedContentTitle, settingsPersonalisedContent, settingsNoteConsent,
      settingsPersonalData;
  std::string settingsPrivacyPolicy, settingsPrivacyPolicyUrl, settingsSave, settingsRejectAll;
  std::string infoDescription, infoOk;
  /// The partner list of the chosen policy (absent when it has none).
  std::optional<std::vector<PrivacyPolicyPartner>> settingsPartners;
  /// The partner rows made for it (owned by the scene).
  std::vector<PartnerContainerView*> spawnedPartnerContainers;

  // ---- screens ----
  /// Main screen active, the others inactive (`openId` kept as given).
  void ShowMainScreen(int32_t openId);
  /// Settings screen; sets `openId` and `openedSettings`.
  void ShowSettingsScreen(int32_t openId);
  /// Settings screen, keeping `openId` and `openedSettings`.
  void ShowSettingsScreen();
  void ShowInfoScreen();

  // ---- decisions ----
  /// Saves the privacy value, stores "appPrivacyPolicyStatus" = 1, closes the
  /// object, reports acceptance (which starts the SDK) and tracks
  /// "privacyChanged" from "StartScreen".
  void PrivacyPolicyAccepted();
  /// Both flags and toggles off, then `SaveSettings` storing 0.
  void PrivacyPolicyRejectAll();
  /// `openId` 1 or 2: store the value; close when unchanged, else show the
  /// info screen and track the change. 0: back to the main screen, accept.
  void SaveSettings();
  /// Closes the info screen (with `openId` 2 reporting the rewarded advert
  /// as not available first).
  void InfoAccepted();
  void OnSettingsPersonalisedContentToggle();
  void OnSettingsPersonalisedAdsToggle();
  void OpenLearnMoreLink();
  void OpenPrivacyPolicyLink();
  /// Tracking permission changed: `Authorized` sets `ATTAccepted`; then the
  /// panel is shown and the screens are set up again.
  void OnATTPermissionStatus(ATTPermissionStatusEnum status);

  /// Stores the value the flags give (3 without the settings screen, or
  /// after "reject all" 0) with the native SDK and returns it.
  int32_t SavePrivValue();

  void Awake() override;
  void OnDestroy() override;

 private:
  // Closing between frames destroys the object, and this helper, at once:
  // the decisions read what they need before they close.
  /// Finds the widgets by name and binds the buttons and toggles.
  void BindWidgets();
  /// Flags and toggles from the stored value, ATT panels, then the main screen.
  void SetupScreens();
  /// Copies the chosen entry's texts for `screen` and shows them.
  enum class Screen { Main, Settings, Info };
  void ShowScreen(Screen screen);
  void CopyTexts(Screen screen, const PrivacyPolicyConfiguration& configuration);
  void PutTexts();
  void SpawnPartnerRows();
  /// Stacks the visible texts of each scroll area by their wrapped heights.
  void LayoutScreens();
  /// Destroys the consent object and clears `Instance`.
  void Close();

  /// Set by "reject all" until its save is done.
  bool rejectingAll_ = false;
  /// The tracking-permission subscription; ends with the helper.
  engine::Subscriptions subscriptions_;
};

}  // namespace orvex

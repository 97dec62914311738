#pragma once
// PrivacyDialog: the native consent dialog ("checkPrivacyPolicy") and the
// native privacy settings page ("showPrivacyPolicySettings").
//
// Screen "privacyDialog" holds three cards, one shown at a time:
//   "privacyMain"      the consent text; buttons "privacySettingsButton",
//                      "privacyRejectAllButton", "privacyAcceptButton", and
//                      the link "privacyPolicyLinkButton"
//   "privacySettings"  switches "privacyContentToggle" and "privacyAdsToggle",
//                      the explanations, one row "privacyPartner<i>" per
//                      partner and "privacyLearnMoreButton"; buttons
//                      "privacyPolicyButton", "privacySettingsRejectAllButton",
//                      "privacySaveButton" (and "privacyBackButton" back to
//                      the main card in the consent flow)
//   "privacyInfo"      the saved-settings note with "privacyInfoOkButton"
//
// Consent flow (settingsOnly false): Accept gives the privacy value 3,
// Reject all gives 0, Save on the settings card gives the value of the two
// switches; each closes the dialog and reports the value to onConsent. The
// back key goes from the settings card back to the main card; on the main
// card it does nothing (the player has to answer).
//
// Settings page (settingsOnly true): opens on the settings card with the
// switches set from the stored value; Save and Reject all report the new
// value to onSettingsSaved and show the info card when the value changed,
// else close; the back key closes without saving.
//
// Privacy values: 0 nothing, 1 personalised content, 2 personalised ads,
// 3 both; -1 means nothing was stored yet (both switches off).

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class GameObject;
}

namespace host::screens {

class ScreenLayer;

/// The dialog's texts in one language (English wording where the
/// configuration has none).
struct PrivacyTexts {
  struct Partner {
    std::string name;
    std::string url;
  };
  // main card
  std::string topText, description, provideGame, understandHow, personalizedContent, acceptConsent, note,
      privacyPolicy, accept, rejectAll, settings;
  // settings card
  std::string title, personalisedContent, personalisedAds, rememberSettings, settingsUnderstandHow, socialMedia,
      settingsDescription, learnMore, learnMoreUrl, privacyPolicyUrl, settingsPrivacyPolicy, save, settingsRejectAll,
      coreFunctionalitiesTitle, coreFunctionalities, analyticsTitle, analytics, personalisedContentTitle,
      personalContent, noteConsent, personalData;
  std::vector<Partner> partners;
  // info card
  std::string infoDescription, infoOk;
  // the back button of the settings card (the dialog's own wording)
  std::string back = "Back";

  /// Texts from one "privacyPolicies" entry of the consent section.
  static PrivacyTexts From(const nlohmann::ordered_json& entry);
};

struct PrivacyDialogOptions {
  PrivacyTexts texts;
  /// The stored privacy value (-1: none yet).
  int storedValue = -1;
  bool settingsOnly = false;
  /// Consent flow answer: the privacy value chosen.
  std::function<void(int value)> onConsent;
  /// Settings page answer: the new value and whether it differs from the stored one.
  std::function<void(int value, bool changed)> onSettingsSaved;
  /// Opens an address in the browser (links of the dialog).
  std::function<void(const std::string& url)> openUrl;
};

class PrivacyDialog {
 public:
  static constexpr const char* kScreenName = "privacyDialog";

  static engine::GameObject& Show(ScreenLayer& layer, PrivacyDialogOptions options);
  /// The privacy value of the two consent flags.
  static int ValueOf(bool personalisedContent, bool personalisedAds);
  /// The flags of a privacy value; values outside 0..3 give both off.
  static bool HasContent(int value) { return value == 1 || value == 3; }
  static bool HasAds(int value) { return value == 2 || value == 3; }
};

}  // namespace host::screens

#pragma once
// The built-in privacy-policy screen templates, landscape and portrait,
// built in code from the engine's UI widgets. Each is a scene template
// (never active, kept through scene loads) built the first time it is
// asked for and found by name afterwards.
//
// The tree (object names are the ones PrivacyPolicyHelper binds):
//   PrivacyPolicy root with PrivacyPolicyHelper
//     panel (backdrop, inactive until a screen is shown)
//       MainScreen: ATTAcceptMainPanel {MainDescription},
//                   ATTRejectMainPanel {MainTopText, MainProvideGame,
//                   MainUnderstandHow, MainPersonalizedContent,
//                   MainAcceptConcent, MainNote, MainPrivacyPolicy},
//                   MainSettingsButton, MainRejectButton, MainAcceptButton
//       SettingsScreen: ATTAcceptSettingsPanel {SettingsTitle,
//                   SettingsDescription, SettingsRememberText,
//                   SettingsUnderstandText, SettingsSocialMediaText,
//                   SettingsLearnMoreButton, partnerRowTemplate (inactive)},
//                   ATTRejectSettingsPanel {SettingsCoreFunctionalitiesTitle,
//                   SettingsCoreFunctionalities, SettingsAnalyticsTitle,
//                   SettingsAnalytics, SettingsPersonalisedContentTitle,
//                   SettingsPersonalisedContent, SettingsNoteConsent,
//                   SettingsPersonalData},
//                   SettingsContentToggle, SettingsAdsToggle,
//                   SettingsPrivacyPolicyButton, SettingsRejectButton,
//                   SettingsContinueButton
//       InfoScreen: InfoDescription, InfoOkButton
// Texts in the panels sit in scroll areas, so long texts scroll instead of
// being cut.

#include "engine/game_object.h"
#include "engine/scene.h"

namespace orvex {

class PrivacyPolicyTemplates {
 public:
  static constexpr const char* LandscapeName = "PrivacyPolicyLandscape";
  static constexpr const char* PortraitName = "PrivacyPolicyPortrait";
  /// Name given to the consent object made from either template.
  static constexpr const char* ObjectName = "PrivacyPolicy";

  static engine::GameObject& Landscape(engine::Scene& scene);
  static engine::GameObject& Portrait(engine::Scene& scene);
};

}  // namespace orvex

/*
 * Runs the consent flow of the built-in privacy screens: waking binds the widgets, turns the
 * stored privacy value into two consent flags and shows the main screen. Button presses then
 * change the flags, move between screens or end in a save, which packs the flags back into one
 * number. `openId` decides how a save ends: 1 and 2 close or show the info screen, while 0 goes on
 * to the acceptance steps. Closing can destroy the helper while its own method is still running,
 * so code after a close uses local copies, statics or a checked reference.
 */
#include "sdk/privacy/privacy_policy_helper.h"

#include <stdexcept>

#include "engine/app.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"
#include "sdk/callbacks/advertisement_callbacks.h"
#include "sdk/callbacks/at_tracking_callbacks.h"
#include "sdk/callbacks/enum_ad_type.h"
#include "sdk/callbacks/privacy_policy_callbacks.h"
#include "sdk/core/orvex.h"
#include "sdk/privacy/screen_text.h"

namespace orvex {

engine::Ref<PrivacyPolicyHelper> PrivacyPolicyHelper::Instance;
engine::Ref<engine::GameObject> PrivacyPolicyHelper::PrivacyPolicyObject;

namespace {

/// Where a settings save was made from, as the change event names it.
const char* SettingsLocation(int32_t openId) { return openId == 2 ? "AdsSettingsScreen" : "GeneralSettingsScreen"; }

}  // namespace

// ---- lifecycle ------------------------------------------------------------------------

void PrivacyPolicyHelper::Awake() {
  if (!Instance) {
    PrivacyPolicyHelper* found = GetApp().GetScene().FindObjectOfType<PrivacyPolicyHelper>();
    if (found == nullptr) throw std::runtime_error(NotFoundMessage);
    Instance = found;
  }
  // Has to come before SetupScreens, which skips null pointers silently: in the other order the
  // switches and panels would keep the template's state.
  BindWidgets();
  const Orvex* receiver = Orvex::FindReceiverInstance();
  ATTAccepted = receiver != nullptr && receiver->ATTAccepted;
  subscriptions_.Replace(Orvex::Instance().ATTrackingCallbacks.OnATTPermissionStatus, this,
                         &PrivacyPolicyHelper::OnATTPermissionStatus);
  SetupScreens();
}

void PrivacyPolicyHelper::OnDestroy() {
  subscriptions_.Clear();
  // Another helper may be the registered one, so `Instance` is cleared only when it points to this
  // one.
  if (Instance.Get() == this) Instance.Reset();
}

void PrivacyPolicyHelper::SetupScreens() {
  const int32_t stored = Orvex::Instance().GetPrivValue();
  switch (stored) {
    case -1:
    // The value is a two-bit mask: content adds 1 and ads adds 2, so 2 means ads without content.
    // -1 is read like 0, with both consents off.
    case 0: withPersonalisedContent = false; withPersonalisedAds = false; break;
    case 1: withPersonalisedContent = true; withPersonalisedAds = false; break;
    case 2: withPersonalisedContent = false; withPersonalisedAds = true; break;
    case 3: withPersonalisedContent = true; withPersonalisedAds = true; break;
    default:
      engine::Log::Warning("PrivacyPolicyHelper: stored privacy value " + std::to_string(stored) +
                           " is not one of -1 to 3; the consent switches keep their state");
      break;
  }
  if (SettingsContentToggle) SettingsContentToggle->SetIsOnWithoutNotify(withPersonalisedContent);
  if (SettingsAdsToggle) SettingsAdsToggle->SetIsOnWithoutNotify(withPersonalisedAds);
  if (ATTAcceptMainPanel) ATTAcceptMainPanel->SetActive(ATTAccepted);
  if (ATTAcceptSettingsPanel) ATTAcceptSettingsPanel->SetActive(ATTAccepted);
  if (ATTRejectMainPanel) ATTRejectMainPanel->SetActive(!ATTAccepted);
  if (ATTRejectSettingsPanel) ATTRejectSettingsPanel->SetActive(!ATTAccepted);
  openId = 0;
  ShowMainScreen(openId);
}

void PrivacyPolicyHelper::Close() {
  if (engine::GameObject* object = PrivacyPolicyObject.Get()) {
    object->GetScene().Destroy(*object);
  } else if (!GetGameObject().IsDestroyRequested()) {
    // Opened without the SDK's entry point: close the object this helper is on.
    GetGameObject().GetScene().Destroy(GetGameObject());
  }
  // Both references are static, so they can be reset even if Destroy has already freed this
  // helper.
  PrivacyPolicyObject.Reset();
  Instance.Reset();
}

// ---- screens -----------------------------------------------------------------------------

void PrivacyPolicyHelper::ShowMainScreen(int32_t id) {
  openId = id;
  ShowScreen(Screen::Main);
}

void PrivacyPolicyHelper::ShowSettingsScreen(int32_t id) {
  openId = id;
  openedSettings = true;
  ShowScreen(Screen::Settings);
}

void PrivacyPolicyHelper::ShowSettingsScreen() { ShowScreen(Screen::Settings); }

void PrivacyPolicyHelper::ShowInfoScreen() { ShowScreen(Screen::Info); }

// ---- decisions ---------------------------------------------------------------------------

int32_t PrivacyPolicyHelper::SavePrivValue() {
  // The order of the cases matters: a refusal wins and leaves 0, then an accept without a settings
  // visit grants both consents. Only after a settings visit do the switches count, e.g. content
  // off and ads on gives 0 | 2 = 2.
  int32_t value = 0;
  if (rejectingAll_) {
    // A refusal is stored as a refusal, whichever screen it came from.
    withPersonalisedContent = false;
    withPersonalisedAds = false;
  } else if (!openedSettings) {
    withPersonalisedContent = true;
    withPersonalisedAds = true;
    value = 3;
  } else {
    value = (withPersonalisedContent ? 1 : 0) | (withPersonalisedAds ? 2 : 0);
  }
  Orvex::Instance().SavePrivValue(value);
  return value;
}

void PrivacyPolicyHelper::PrivacyPolicyAccepted() {
  SavePrivValue();
  // The flags are copied after SavePrivValue, which may rewrite them, and before Close, which may
  // destroy the helper that holds them.
  const bool ads = withPersonalisedAds;
  const bool content = withPersonalisedContent;
  engine::Prefs& prefs = GetApp().GetPrefs();
  prefs.SetInt("appPrivacyPolicyStatus", 1);
  // Written at once: a player who accepted and then lost the app must not
  // be asked again.
  prefs.Save();
  Close();  // `this` may be gone from here on
  OrvexAndroidImplementation& sdk = Orvex::Instance();
  sdk.PrivacyPolicyCallbacks.firePrivacyPolicyStatus("true");
  sdk.TrackPrivacyPolicyChanged(ads, content, "StartScreen", true);
}

void PrivacyPolicyHelper::PrivacyPolicyRejectAll() {
  withPersonalisedContent = false;
  withPersonalisedAds = false;
  if (SettingsContentToggle) SettingsContentToggle->SetIsOnWithoutNotify(false);
  if (SettingsAdsToggle) SettingsAdsToggle->SetIsOnWithoutNotify(false);
  rejectingAll_ = true;
  // SaveSettings can close the object and free this helper, so `rejectingAll_` is reset through a
  // reference that turns null with it. The catch block does the same, because a flag left set
  // would make a later accept store 0.
  engine::Ref<PrivacyPolicyHelper> self(this);
  try {
    SaveSettings();
  } catch (...) {
    if (self) rejectingAll_ = false;
    throw;
  }
  if (self) rejectingAll_ = false;
}

void PrivacyPolicyHelper::SaveSettings() {
  if (openId == 1 || openId == 2) {
    OrvexAndroidImplementation& sdk = Orvex::Instance();
    // Read before SavePrivValue overwrites it. A stored -1 followed by a save with both switches
    // off gives 0, which differs, so the info screen is shown.
    const int32_t previous = sdk.GetPrivValue();
    const int32_t saved = SavePrivValue();
    if (previous == saved) {
      Close();
      return;
    }
    ShowInfoScreen();
    sdk.TrackPrivacyPolicyChanged(withPersonalisedAds, withPersonalisedContent, SettingsLocation(openId), false);
    return;
  }
  ShowMainScreen(openId);
  if (engine::TextLabel* caption = screen_text::CaptionOf(MainAcceptButton ? &MainAcceptButton->GetGameObject() : nullptr)) {
    caption->text = mainAccept;
  }
  // Stores the value itself, which is why this path saves nothing earlier. It also closes the
  // object, so it has to stay the last call.
  PrivacyPolicyAccepted();
}

void PrivacyPolicyHelper::InfoAccepted() {
  if (openId == 2) {
    // The rewarded advert was asked for under the old consent; the game
    // must ask again.
    auto& ads = Orvex::Instance().AdvertisementCallbacks.OnAdNotAvailable;
    if (ads.HasSubscribers()) ads.Raise(EnumAdType::RewardVideo);
  }
  Close();
}

void PrivacyPolicyHelper::OnSettingsPersonalisedContentToggle() {
  if (SettingsContentToggle) withPersonalisedContent = SettingsContentToggle->IsOn();
}

void PrivacyPolicyHelper::OnSettingsPersonalisedAdsToggle() {
  if (SettingsAdsToggle) withPersonalisedAds = SettingsAdsToggle->IsOn();
}

void PrivacyPolicyHelper::OpenLearnMoreLink() { GetApp().GetServices().OpenURL(settingsLearnMoreUrl); }

void PrivacyPolicyHelper::OpenPrivacyPolicyLink() { GetApp().GetServices().OpenURL(settingsPrivacyPolicyUrl); }

void PrivacyPolicyHelper::OnATTPermissionStatus(ATTPermissionStatusEnum status) {
  // Other statuses leave `ATTAccepted` as it was. The setup is repeated because this flag picks
  // the panels and the text set; it also returns to the main screen with `openId` 0.
  if (status == ATTPermissionStatusEnum::Authorized) ATTAccepted = true;
  if (panel) panel->SetActive(true);
  SetupScreens();
}

}  // namespace orvex

// PrivacyPolicyHelper: finding and binding the widgets, choosing the texts,
// filling and laying out the three screens.

#include "engine/app.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"
#include "sdk/privacy/consent_configuration.h"
#include "sdk/privacy/consent_widgets.h"
#include "sdk/privacy/device_language.h"
#include "sdk/privacy/partner_container_view.h"
#include "sdk/privacy/privacy_policy_helper.h"
#include "sdk/privacy/screen_text.h"

namespace orvex {
namespace {

// Gives null both when no object has the name and when the object lacks a `T`, so callers need a
// single null check for either case.
template <class T>
T* Find(engine::GameObject& root, const char* name) {
  engine::GameObject* object = screen_text::FindInTree(root, name);
  return object ? object->GetComponent<T>() : nullptr;
}

// Compares the language code exactly, so "EN" and "en" are different entries, and an entry without
// a locale matches neither. With duplicates the first one wins. The result points into
// `configuration` and is valid only as long as that object lives.
const PrivacyPolicy* FirstWithLocale(const PrivacyPolicyConfiguration& configuration, const std::string& locale) {
  if (!configuration.privacyPolicies) return nullptr;
  for (const PrivacyPolicy& policy : *configuration.privacyPolicies) {
    if (policy.locale == locale) return &policy;
  }
  return nullptr;
}

// The null check lets a template leave out labels: PutTexts can write its whole list without
// knowing which of them exist.
void SetText(engine::TextLabel* label, const std::string& text) {
  if (label) label->text = text;
}

// For buttons and toggles, whose text sits in a separate label that is looked up from the widget's
// object at each call. A widget without such a label is skipped.
void SetCaption(engine::Component* widget, const std::string& text) {
  if (widget == nullptr) return;
  if (engine::TextLabel* caption = screen_text::CaptionOf(&widget->GetGameObject())) caption->text = text;
}

// `what` is the path of the text in the configuration, e.g. "main.accept"; it is passed along with
// the text and is not itself the text to show.
std::string Copy(const std::optional<std::string>& text, const char* what) { return screen_text::Shown(text, what); }

}  // namespace

// Meant to run once per helper: nothing here removes earlier listeners before adding new ones. The
// pointers are raw, so they are good only while the object tree they were found in exists.
void PrivacyPolicyHelper::BindWidgets() {
  engine::GameObject& root = GetGameObject();
  // Used for parts that are only switched on and off or copied; parts whose component is needed go
  // through Find instead.
  auto object = [&root](const char* name) { return screen_text::FindInTree(root, name); };
  panel = object("panel");
  MainScreen = object("MainScreen");
  ATTAcceptMainPanel = object("ATTAcceptMainPanel");
  ATTRejectMainPanel = object("ATTRejectMainPanel");
  MainAcceptButton = Find<engine::Button>(root, "MainAcceptButton");
  MainRejectButton = Find<engine::Button>(root, "MainRejectButton");
  MainSettingsButton = Find<engine::Button>(root, "MainSettingsButton");
  MainDescription = Find<engine::TextLabel>(root, "MainDescription");
  MainTopText = Find<engine::TextLabel>(root, "MainTopText");
  MainProvideGame = Find<engine::TextLabel>(root, "MainProvideGame");
  MainUnderstandHow = Find<engine::TextLabel>(root, "MainUnderstandHow");
  MainPersonalizedContent = Find<engine::TextLabel>(root, "MainPersonalizedContent");
  MainAcceptConcent = Find<engine::TextLabel>(root, "MainAcceptConcent");
  MainNote = Find<engine::TextLabel>(root, "MainNote");
  MainPrivacyPolicy = Find<engine::TextLabel>(root, "MainPrivacyPolicy");
  SettingsScreen = object("SettingsScreen");
  ATTAcceptSettingsPanel = object("ATTAcceptSettingsPanel");
  ATTRejectSettingsPanel = object("ATTRejectSettingsPanel");
  SettingsContinueButton = Find<engine::Button>(root, "SettingsContinueButton");
  SettingsRejectButton = Find<engine::Button>(root, "SettingsRejectButton");
  SettingsPrivacyPolicyButton = Find<engine::Button>(root, "SettingsPrivacyPolicyButton");
  SettingsTitle = Find<engine::TextLabel>(root, "SettingsTitle");
  SettingsContentToggle = Find<engine::Toggle>(root, "SettingsContentToggle");
  SettingsAdsToggle = Find<engine::Toggle>(root, "SettingsAdsToggle");
  SettingsRememberText = Find<engine::TextLabel>(root, "SettingsRememberText");
  SettingsUnderstandText = Find<engine::TextLabel>(root, "SettingsUnderstandText");
  SettingsSocialMediaText = Find<engine::TextLabel>(root, "SettingsSocialMediaText");
  SettingsDescription = Find<engine::TextLabel>(root, "SettingsDescription");
  SettingsLearnMoreButton = Find<engine::Button>(root, "SettingsLearnMoreButton");
  // Both the source of the partner rows and the marker of their place: SpawnPartnerRows puts the
  // copies under this object's parent.
  partnerRowTemplate = object("partnerRowTemplate");
  SettingsCoreFunctionalitiesTitle = Find<engine::TextLabel>(root, "SettingsCoreFunctionalitiesTitle");
  SettingsCoreFunctionalities = Find<engine::TextLabel>(root, "SettingsCoreFunctionalities");
  SettingsAnalyticsTitle = Find<engine::TextLabel>(root, "SettingsAnalyticsTitle");
  SettingsAnalytics = Find<engine::TextLabel>(root, "SettingsAnalytics");
  SettingsPersonalisedContentTitle = Find<engine::TextLabel>(root, "SettingsPersonalisedContentTitle");
  SettingsPersonalisedContent = Find<engine::TextLabel>(root, "SettingsPersonalisedContent");
  SettingsNoteConsent = Find<engine::TextLabel>(root, "SettingsNoteConsent");
  SettingsPersonalData = Find<engine::TextLabel>(root, "SettingsPersonalData");
  InfoScreen = object("InfoScreen");
  InfoDescription = Find<engine::TextLabel>(root, "InfoDescription");
  InfoOkButton = Find<engine::Button>(root, "InfoOkButton");

  // The inner lambda copies `this` and `action`, so it does not depend on this local helper after
  // BindWidgets returns. The action may close the consent object, and with it the helper, so
  // nothing may follow the call inside the listener.
  auto bind = [this](engine::Button* button, void (PrivacyPolicyHelper::*action)()) {
    if (button) button->onClick.AddListener([this, action] { (this->*action)(); });
  };
  bind(MainAcceptButton, &PrivacyPolicyHelper::PrivacyPolicyAccepted);
  bind(MainRejectButton, &PrivacyPolicyHelper::PrivacyPolicyRejectAll);
  bind(SettingsRejectButton, &PrivacyPolicyHelper::PrivacyPolicyRejectAll);
  // Goes through SaveSettings and not straight to acceptance, because the same button serves the
  // first launch and the later settings visits, which `openId` tells apart.
  bind(SettingsContinueButton, &PrivacyPolicyHelper::SaveSettings);
  bind(SettingsPrivacyPolicyButton, &PrivacyPolicyHelper::OpenPrivacyPolicyLink);
  bind(SettingsLearnMoreButton, &PrivacyPolicyHelper::OpenLearnMoreLink);
  bind(InfoOkButton, &PrivacyPolicyHelper::InfoAccepted);
  // Bound by hand because `bind` takes only actions without arguments. `openId` is read at the
  // click, not now, so the value current at that moment is passed on; this overload also sets
  // `openedSettings`, which makes a later save use the switches.
  if (MainSettingsButton) MainSettingsButton->onClick.AddListener([this] { ShowSettingsScreen(openId); });
  if (SettingsContentToggle) {
    // The new state passed to the listener is ignored; the handler reads the toggle again, so the
    // flag follows what the widget holds.
    SettingsContentToggle->onValueChanged.AddListener([this](bool) { OnSettingsPersonalisedContentToggle(); });
  }
  if (SettingsAdsToggle) {
    SettingsAdsToggle->onValueChanged.AddListener([this](bool) { OnSettingsPersonalisedAdsToggle(); });
  }
  // Only the parts needed to walk through the flow are checked. Another missing widget, such as
  // SettingsAdsToggle, just stays null and is skipped wherever it is used, without a message.
  if (!MainScreen || !SettingsScreen || !InfoScreen || !MainAcceptButton || !SettingsContinueButton || !InfoOkButton) {
    engine::Log::Warning("PrivacyPolicyHelper: the consent object \"" + root.Name() +
                         "\" lacks some of its screens or buttons; those parts do nothing");
  }
}

// The steps build on each other: texts are copied from the configuration, put on the labels,
// partner rows are made from the copied list, one screen is switched on, and the layout comes last
// because it measures the result. The configuration is loaded anew on each call.
void PrivacyPolicyHelper::ShowScreen(Screen screen) {
  const std::optional<PrivacyPolicyConfiguration> configuration = ConsentConfiguration::LoadPrivacyPolicy();
  if (!configuration) return;  // the reason is logged; the screens stay as they are
  CopyTexts(screen, *configuration);
  PutTexts();
  // Has to follow CopyTexts, which fills `settingsPartners`, and does so only while `ATTAccepted`
  // is set. The rows are rebuilt each time the settings screen is shown.
  if (screen == Screen::Settings && ATTAccepted) SpawnPartnerRows();
  if (screen == Screen::Settings) {
    // The flags are the source here, so choices not yet saved survive a reopening of the screen.
    // Setting the toggles without notifying keeps their change handlers out of it.
    if (SettingsContentToggle) SettingsContentToggle->SetIsOnWithoutNotify(withPersonalisedContent);
    if (SettingsAdsToggle) SettingsAdsToggle->SetIsOnWithoutNotify(withPersonalisedAds);
  }
  if (panel) panel->SetActive(true);
  // The three comparisons exclude each other, so exactly one of the existing screens ends up
  // active.
  if (MainScreen) MainScreen->SetActive(screen == Screen::Main);
  if (SettingsScreen) SettingsScreen->SetActive(screen == Screen::Settings);
  if (InfoScreen) InfoScreen->SetActive(screen == Screen::Info);
  // Runs after the texts, the rows and the active states are final, since each of them changes the
  // heights being stacked.
  LayoutScreens();
}

void PrivacyPolicyHelper::CopyTexts(Screen screen, const PrivacyPolicyConfiguration& configuration) {
  if (screen == Screen::Info) {
    // The info screen follows the device language: with "de" and no "de" entry the "en" entry is
    // used. The fallback picks a whole entry, not single texts, so a missing text in the entry
    // found is not looked up in English.
    const PrivacyPolicy* policy = FirstWithLocale(configuration, DeviceLanguage::Current());
    if (policy == nullptr) policy = FirstWithLocale(configuration, "en");
    // With no entry, or an entry without an info part, an empty record stands in, and both texts
    // take the same path as absent ones.
    const PrivacyPolicyInfo info = policy && policy->info ? *policy->info : PrivacyPolicyInfo{};
    infoDescription = Copy(info.description, "info.description");
    infoOk = Copy(info.ok, "info.ok");
    return;
  }
  // The main and settings screens are always in English: their texts are
  // the legal wording the consent is given to.
  const PrivacyPolicy* policy = FirstWithLocale(configuration, "EN");
  // Each lookup scans the whole list, so an "EN" entry is preferred even when an "en" entry stands
  // before it.
  if (policy == nullptr) policy = FirstWithLocale(configuration, "en");
  // The caller still runs PutTexts after this return, which writes the strings of the last
  // successful copy again, or empty ones if there was none.
  if (policy == nullptr) {
    engine::Log::Warning("PrivacyPolicyHelper: the configuration has no \"EN\" or \"en\" privacy policy; the texts stay as they were");
    return;
  }
  if (screen == Screen::Main) {
    const PrivacyPolicyMain main = policy->main.value_or(PrivacyPolicyMain{});
    // The two variants fill different strings, matching the accept and reject panels that
    // SetupScreens switches by the same flag. Strings of the variant not chosen keep their earlier
    // content. The button captions below belong to both.
    if (ATTAccepted) {
      mainDescription = Copy(main.description, "main.description");
    } else {
      mainTopText = Copy(main.topText, "main.topText");
      mainProvideGame = Copy(main.provideGame, "main.provideGame");
      mainUnderstandHow = Copy(main.understandHow, "main.understandHow");
      mainPersonalizedContent = Copy(main.personalizedContent, "main.personalizedContent");
      mainAcceptConcent = Copy(main.acceptConsent, "main.acceptConsent");
      mainNote = Copy(main.note, "main.note");
      mainPrivacyPolicy = Copy(main.privacyPolicy, "main.privacyPolicy");
    }
    mainSettings = Copy(main.settings, "main.settings");
    mainAccept = Copy(main.accept, "main.accept");
    mainRejectAll = Copy(main.rejectAll, "main.rejectAll");
    return;
  }
  const PrivacyPolicySettings settings = policy->settings.value_or(PrivacyPolicySettings{});
  // Same split as on the main screen: title, links and partner list for one variant, headed
  // sections for the other. A new text has to go into the branch whose panel shows it, or below
  // both if it is common.
  if (ATTAccepted) {
    settingsTitle = Copy(settings.title, "settings.title");
    settingsRememberText = Copy(settings.rememberSettings, "settings.rememberSettings");
    settingsUnderstandText = Copy(settings.understandHow, "settings.understandHow");
    settingsSocialMediaText = Copy(settings.socialMedia, "settings.socialMedia");
    settingsDescription = Copy(settings.description, "settings.description");
    settingsLearnMore = Copy(settings.learnMore, "settings.learnMore");
    // Addresses are taken as they are, without Copy, because they are opened and not shown.
    settingsLearnMoreUrl = settings.learnMoreUrl.value_or(std::string());
    // Copies the optional itself, so an entry without partners also clears a list kept from an
    // earlier call.
    settingsPartners = settings.partners;
  } else {
    settingsCoreFunctionalitiesTitle = Copy(settings.coreFunctionalitiesTitle, "settings.coreFunctionalitiesTitle");
    settingsCoreFunctionalities = Copy(settings.coreFunctionalities, "settings.coreFunctionalities");
    settingsAnalyticsTitle = Copy(settings.analyticsTitle, "settings.analyticsTitle");
    settingsAnalytics = Copy(settings.analytics, "settings.analytics");
    settingsPersonalisedContentTitle = Copy(settings.personalisedContentTitle, "settings.personalisedContentTitle");
    // Mind the similar names: this section's text comes from `personalContent`, while
    // `personalisedContent` is the caption of the content switch further down.
    settingsPersonalisedContent = Copy(settings.personalContent, "settings.personalContent");
    settingsNoteConsent = Copy(settings.noteConsent, "settings.noteConsent");
    settingsPersonalData = Copy(settings.personalData, "settings.personalData");
  }
  // The two switches are on the screen in both variants, so their captions
  // are too.
  settingsContentToggle = Copy(settings.personalisedContent, "settings.personalisedContent");
  settingsAdsToggle = Copy(settings.personalisedAds, "settings.personalisedAds");
  settingsPrivacyPolicy = Copy(settings.privacyPolicy, "settings.privacyPolicy");
  settingsPrivacyPolicyUrl = settings.privacyPolicyUrl.value_or(std::string());
  settingsSave = Copy(settings.save, "settings.save");
  settingsRejectAll = Copy(settings.rejectAll, "settings.rejectAll");
}

// Writes the texts of all three screens whichever is being shown. That does no harm to the others,
// since their strings still hold what was last copied, so repeated calls give the same result.
void PrivacyPolicyHelper::PutTexts() {
  SetText(MainDescription, mainDescription);
  SetText(MainTopText, mainTopText);
  SetText(MainProvideGame, mainProvideGame);
  SetText(MainUnderstandHow, mainUnderstandHow);
  SetText(MainPersonalizedContent, mainPersonalizedContent);
  SetText(MainAcceptConcent, mainAcceptConcent);
  SetText(MainNote, mainNote);
  SetText(MainPrivacyPolicy, mainPrivacyPolicy);
  SetCaption(MainSettingsButton, mainSettings);
  SetCaption(MainAcceptButton, mainAccept);
  SetCaption(MainRejectButton, mainRejectAll);
  SetText(SettingsTitle, settingsTitle);
  SetCaption(SettingsContentToggle, settingsContentToggle);
  SetCaption(SettingsAdsToggle, settingsAdsToggle);
  SetText(SettingsRememberText, settingsRememberText);
  SetText(SettingsUnderstandText, settingsUnderstandText);
  SetText(SettingsSocialMediaText, settingsSocialMediaText);
  SetText(SettingsDescription, settingsDescription);
  SetCaption(SettingsLearnMoreButton, settingsLearnMore);
  SetText(SettingsCoreFunctionalitiesTitle, settingsCoreFunctionalitiesTitle);
  SetText(SettingsCoreFunctionalities, settingsCoreFunctionalities);
  SetText(SettingsAnalyticsTitle, settingsAnalyticsTitle);
  SetText(SettingsAnalytics, settingsAnalytics);
  SetText(SettingsPersonalisedContentTitle, settingsPersonalisedContentTitle);
  SetText(SettingsPersonalisedContent, settingsPersonalisedContent);
  SetText(SettingsNoteConsent, settingsNoteConsent);
  SetText(SettingsPersonalData, settingsPersonalData);
  SetCaption(SettingsPrivacyPolicyButton, settingsPrivacyPolicy);
  // The configuration calls this text `save`, the widget is the continue button; both mean the
  // button bound to SaveSettings.
  SetCaption(SettingsContinueButton, settingsSave);
  SetCaption(SettingsRejectButton, settingsRejectAll);
  SetText(InfoDescription, infoDescription);
  SetCaption(InfoOkButton, infoOk);
  // A link without a text to show would be an invisible button.
  if (SettingsLearnMoreButton) SettingsLearnMoreButton->GetGameObject().SetActive(!settingsLearnMore.empty());
}

void PrivacyPolicyHelper::SpawnPartnerRows() {
  // The old rows go first, or each reopening of the settings screen would add another set. Rows
  // whose destruction was already requested are not asked a second time.
  for (PartnerContainerView* row : spawnedPartnerContainers) {
    engine::GameObject& object = row->GetGameObject();
    if (!object.IsDestroyRequested()) object.GetScene().Destroy(object);
  }
  // Cleared before the early return below, so no pointers to destroyed rows remain when the new
  // policy has no partners.
  spawnedPartnerContainers.clear();
  if (!settingsPartners || partnerRowTemplate == nullptr) return;
  // The copies become siblings of the template, in the same container, and so take part in its
  // layout.
  engine::GameObject* content = partnerRowTemplate->Parent();
  std::size_t index = 0;
  for (const PrivacyPolicyPartner& partner : *settingsPartners) {
    engine::GameObject& row = GetApp().GetScene().Instantiate(*partnerRowTemplate, content);
    // Numbered from 0 in list order: two partners give "PartnerRow0" and "PartnerRow1".
    row.SetName("PartnerRow" + std::to_string(index++));
    // Switched on explicitly, so the template itself can stay inactive and out of sight.
    row.SetActive(true);
    if (auto* view = row.GetComponent<PartnerContainerView>()) {
      // An absent name or address becomes an empty string; the partner still gets its row.
      view->Setup(partner.name.value_or(std::string()), partner.url.value_or(std::string()));
      spawnedPartnerContainers.push_back(view);
    }
  }
}

void PrivacyPolicyHelper::LayoutScreens() {
  // Objects destroyed this frame (old partner rows) still sit in the tree
  // until the frame ends: leave them out of the layout.
  for (engine::ScrollView* view : GetGameObject().GetComponentsInChildren<engine::ScrollView>(true)) {
    if (engine::GameObject* content = view->Content()) {
      for (engine::GameObject* child : content->Children()) {
        // Switching a dying child off is enough to leave it out, because the stacking counts
        // visible content only. Without this, rebuilt partner rows would start below a gap as tall
        // as the old ones.
        if (child->IsDestroyRequested()) child->SetActive(false);
      }
    }
    consent_widgets::StackContent(*view);
  }
}

}  // namespace orvex
